// Saved games as files: many random games saved and opened again are the
// same games; every kind of bad file is refused with its French reason; a
// save that cannot be made says why and leaves no file behind.
#include "GameRecordFile.h"
#include "GameRecordFormat.h"
#include "RandomGames.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;

namespace {

// Seeds each generator of this file, so that they start from the same state in each run and a
// failure can be looked at again.
constexpr std::uint64_t FileSeed = 1848;
constexpr int SavedGames = 200;

// Seeds a generator of its own on each call, then draws games until one has at least four moves,
// so the tests that use it have a real game to save, cut short or alter.
GameRecord SomeGame() {
    std::mt19937_64 random(FileSeed);
    GameRecord record;
    while (record.moves.size() < 4)
        record = test::RandomGame(random);
    return record;
}

} // namespace

class TestGameRecordFile : public QObject {
    Q_OBJECT

private slots:
    void savedGamesOpenAgain();
    void badFiles_data();
    void badFiles();
    void failedSaves_data();
    void failedSaves();
    void aSaveReplacesTheOldGameWhole();
    void names_data();
    void names();

private:
    // Shared by savedGamesOpenAgain and badFiles, and removed with the test object. The tests that
    // list what a save leaves behind make a folder of their own instead, since files of other
    // tests here would spoil the list.
    QTemporaryDir folder_;
};

void TestGameRecordFile::savedGamesOpenAgain() {
    std::mt19937_64 random(FileSeed);
    const QString path = folder_.filePath(QStringLiteral("round.kadrel"));
    for (int game = 0; game < SavedGames; ++game) {
        const GameRecord record = test::RandomGame(random);
        // An empty optional means the save succeeded; otherwise it holds the reason. The path is
        // the same in each round, so from the second game on a save also has to replace the file
        // before it.
        QCOMPARE(SaveGameFile(path, record), std::nullopt);
        const OpenedGame opened = OpenGameFile(path);
        QCOMPARE(opened.error, QString());
        // Must come before the dereference below: when it fails, QVERIFY leaves the test function,
        // so an empty optional is not read.
        QVERIFY(opened.record);
        QCOMPARE(*opened.record, record);
    }
}

void TestGameRecordFile::badFiles_data() {
    QTest::addColumn<QByteArray>("content"); // "<folder>", "<none>": no file
    QTest::addColumn<QString>("reason");
    const QByteArray game = GameRecordText(SomeGame());
    QTest::newRow("no game") << QByteArray("Bonjour\n")
                             << "Le fichier n'est pas une partie de Kadrel.";
    QTest::newRow("empty") << QByteArray() << "Le fichier est vide.";
    QTest::newRow("truncated") << game.left(game.size() - 3)
                               << QString::fromUtf8(
                                      "Le fichier est tronqué\u00a0: la fin de la partie manque.");
    // The spaces alone are one byte over the limit, so the file is too large whatever the length
    // of the game after them.
    QTest::newRow("too large") << QByteArray(MaxRecordTextSize + 1, ' ') + game
                               << "Le fichier est trop grand pour être une partie de Kadrel.";
    // Works on a copy, because replace() changes the array in place. In UTF-8 the byte E9 opens a
    // three-byte sequence, and the "u" after it cannot continue one. The row needs "Joueur 1" to
    // be in the game's text: without it nothing would be replaced.
    QTest::newRow("not UTF-8") << QByteArray(game).replace("Joueur 1", "Jou\xe9ur 1")
                               << "Le fichier n'est pas un texte en UTF-8.";
    // Both moves name the cell aa. The reason counts moves from 1, so the second one, W[aa], is
    // "Le coup 2".
    QTest::newRow("a move on a taken cell")
        << QByteArray("(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]PLAYERS[2]PL[B];B[aa];W[aa])\n")
        << QString::fromUtf8("Le coup 2 est joué sur une case déjà prise.");
    QTest::newRow("missing") << QByteArray("<none>") << "Le fichier n'existe pas.";
    QTest::newRow("a folder") << QByteArray("<folder>") << "Ce n'est pas un fichier.";
}

void TestGameRecordFile::badFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // The row's name serves as the file name, so each row has its own path and "missing" does not
    // find a file written by another row.
    const QString path = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else if (content != "<none>")
        test::WriteFile(path, content);
    const OpenedGame opened = OpenGameFile(path);
    QVERIFY(!opened.record);
    QCOMPARE(opened.error, reason);
}

void TestGameRecordFile::failedSaves_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("in a folder that does not exist")
        << "absent/partie.kadrel"
        << QString::fromUtf8("Le fichier ne peut pas être créé à cet endroit.");
    QTest::newRow("over a folder")
        << "dossier.kadrel" << QString::fromUtf8("Un dossier porte déjà ce nom.");
}

void TestGameRecordFile::failedSaves() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir own;
    QVERIFY(QDir(own.path()).mkpath(QStringLiteral("dossier.kadrel")));
    const QString path = own.filePath(name);
    // value_or turns an unexpected success into the word "saved", which the failure message then
    // shows beside the expected reason.
    QCOMPARE(SaveGameFile(path, SomeGame()).value_or(QStringLiteral("saved")), reason);
    // Asks for a file, not for mere existence: in the "over a folder" row the path does exist, as
    // the folder made above.
    QVERIFY(!QFileInfo(path).isFile());
    // No temporary file is left behind either.
    const QStringList left = QDir(own.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestGameRecordFile::aSaveReplacesTheOldGameWhole() {
    QTemporaryDir own;
    const QString path = own.filePath(QStringLiteral("partie.kadrel"));
    // Old content that is no game, 5000 bytes long: if the new text is shorter and the old bytes
    // were not cut off, the comparison of the whole file below would find them.
    test::WriteFile(path, QByteArray(5000, 'x'));
    const GameRecord record = SomeGame();
    QCOMPARE(SaveGameFile(path, record), std::nullopt);
    QCOMPARE(test::ReadFile(path), GameRecordText(record));
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("partie.kadrel")});
}

void TestGameRecordFile::names_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/tmp/ma partie"
                                  << "/tmp/ma partie.kadrel";
    QTest::newRow("its extension") << "/tmp/a.kadrel"
                                   << "/tmp/a.kadrel";
    // The extension is recognised whatever its case, and the name stays as typed: neither lowered
    // nor given a second extension.
    QTest::newRow("in capitals") << "/tmp/a.KADREL"
                                 << "/tmp/a.KADREL";
    QTest::newRow("another extension") << "/tmp/a.txt"
                                       << "/tmp/a.txt.kadrel";
}

void TestGameRecordFile::names() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(WithGameExtension(typed), saved);
    // This check and the next do not depend on the row; they simply run again with each one.
    QCOMPARE(SuggestedGameFileName(QDate(2026, 12, 17)),
             QStringLiteral("Partie du 2026-12-17.kadrel"));
    QCOMPARE(OpenFailureText(QStringLiteral("/x/y/p.kadrel"), QStringLiteral("Raison.")),
             QString::fromUtf8("Impossible d'ouvrir «\u00a0p.kadrel\u00a0».\n\nRaison."));
}

QTEST_GUILESS_MAIN(TestGameRecordFile)
#include "tst_gamerecordfile.moc"
