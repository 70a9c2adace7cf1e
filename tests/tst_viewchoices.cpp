// How the player likes to see the board, without a window: the text of the
// view file, read leniently; a change merged choice by choice; the file on
// disk.
#include "TestFiles.h"
#include "ViewFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

// QTest keeps row values by meta-type, so this declaration is what lets ViewChoices be a column in
// addColumn and come back through QFETCH.
Q_DECLARE_METATYPE(kadrel::ViewChoices)

namespace {

// The arguments fill the fields by position: size, marks, analysis. The two flags have the same
// type, so swapping them would still compile.
ViewChoices Choices(int zoom, bool markPlay, bool showAnalysis) {
    return {zoom, markPlay, showAnalysis};
}

} // namespace

// QTest pairs each slot with its "_data" twin: the twin fills the table once, then the test runs
// once per row. fileKeepsTheChoices has no twin and runs a single time.
class TestViewChoices : public QObject {
    Q_OBJECT

private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void readsLeniently_data();
    void readsLeniently();
    void changeMergesChoiceByChoice_data();
    void changeMergesChoiceByChoice();
    void fileKeepsTheChoices();
    void unusableFilesGiveTheDefaults_data();
    void unusableFilesGiveTheDefaults();
};

void TestViewChoices::textRoundTrip_data() {
    QTest::addColumn<ViewChoices>("choices");
    QTest::newRow("defaults") << ViewChoices{};
    // Looping over BoardZooms means a size added to that list gets its own row without a change
    // here.
    for (const int zoom : BoardZooms)
        QTest::addRow("%d %% marked", zoom) << Choices(zoom, true, false);
    QTest::newRow("analysis") << Choices(150, false, true);
    QTest::newRow("everything") << Choices(300, true, true);
}

void TestViewChoices::textRoundTrip() {
    QFETCH(ViewChoices, choices);
    // This shows only that writer and reader agree with each other; the exact bytes are checked in
    // fileKeepsTheChoices.
    QCOMPARE(ReadViewChoicesText(ViewChoicesText(choices)), choices);
}

void TestViewChoices::readsLeniently_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ViewChoices>("expected");
    const ViewChoices defaults;
    QTest::newRow("as written") << QByteArray(
                                       "KadrelView 1\nZoom 200\nMarkPlay 1\nShowAnalysis 1\n")
                                << Choices(200, true, true);
    QTest::newRow("empty") << QByteArray() << defaults;
    // Without a header the lines that follow count for nothing, even where they are well formed.
    QTest::newRow("no header") << QByteArray("Zoom 200\nMarkPlay 1\n") << defaults;
    QTest::newRow("another format") << QByteArray("KadrelStatistics 1\nZoom 200\n") << defaults;
    QTest::newRow("version 0") << QByteArray("KadrelView 0\nZoom 200\n") << defaults;
    // A higher version is still read: the lines that are known apply, and the unknown one is
    // skipped without spoiling the rest.
    QTest::newRow("later version")
        << QByteArray("KadrelView 3\nZoom 300\nSomething new 4\n") << Choices(300, false, false);
    QTest::newRow("carriage returns, comments, spaces")
        << QByteArray("# choices\r\nKadrelView   1\r\n\r\n  Zoom\t150\r\nMarkPlay 1\r\n")
        << Choices(150, true, false);
    // A bad value costs only its own choice: 250 falls back to 100, while MarkPlay is still taken.
    QTest::newRow("a size not on offer")
        << QByteArray("KadrelView 1\nZoom 250\nMarkPlay 1\n") << Choices(100, true, false);
    // Twenty digits overflow even 64 bits, and the result must not wrap round to a size on offer.
    QTest::newRow("a huge size") << QByteArray("KadrelView 1\nZoom 99999999999999999999\n")
                                 << defaults;
    // A flag is 0 or 1; 2 is refused rather than taken as true, and the next line still applies.
    QTest::newRow("a flag of 2") << QByteArray("KadrelView 1\nMarkPlay 2\nShowAnalysis 1\n")
                                 << Choices(100, false, true);
    QTest::newRow("not a number") << QByteArray("KadrelView 1\nZoom deux\nShowAnalysis oui\n")
                                  << defaults;
    QTest::newRow("a negative number") << QByteArray("KadrelView 1\nZoom -200\n") << defaults;
    // A name alone has no value, and the line below must not be taken for it.
    QTest::newRow("no value") << QByteArray("KadrelView 1\nZoom\nMarkPlay 1\n")
                              << Choices(100, true, false);
    // When a name is repeated neither value wins: the size is 100, not 200 or 150.
    QTest::newRow("a repeated line") << QByteArray("KadrelView 1\nZoom 200\nZoom 150\nMarkPlay 1\n")
                                     << Choices(100, true, false);
    // The length is passed because the text begins with a zero byte, where the plain constructor
    // would stop and leave an empty text.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe KadrelView 1\nZoom 200\n", 22) << defaults;
}

void TestViewChoices::readsLeniently() {
    QFETCH(QByteArray, text);
    QFETCH(ViewChoices, expected);
    QCOMPARE(ReadViewChoicesText(text), expected);
}

void TestViewChoices::changeMergesChoiceByChoice_data() {
    QTest::addColumn<ViewChoices>("kept"); // by another copy since this one read them
    QTest::addColumn<ViewChoices>("before");
    QTest::addColumn<ViewChoices>("after");
    QTest::addColumn<ViewChoices>("merged");
    const ViewChoices defaults;
    QTest::newRow("nothing kept since")
        << defaults << defaults << Choices(200, false, false) << Choices(200, false, false);
    // The size is 100 both before and after, so the kept 300 stays; only the mark changed, so only
    // the mark is taken from "after".
    QTest::newRow("another size kept, a mark chosen")
        << Choices(300, false, false) << defaults << Choices(100, true, false)
        << Choices(300, true, false);
    QTest::newRow("marks kept, a size chosen")
        << Choices(100, true, true) << defaults << Choices(150, false, false)
        << Choices(150, true, true);
    // Only the analysis differs between before and after, so it is switched off in the result,
    // though "after" equals the defaults. The kept 200 and mark remain.
    QTest::newRow("a choice turned back off")
        << Choices(200, true, true) << Choices(100, false, true) << defaults
        << Choices(200, true, false);
    // Going from 300 to 100 is a change like another, so the default size replaces the kept 200.
    QTest::newRow("back to 100 %") << Choices(200, true, false) << Choices(300, false, false)
                                   << defaults << Choices(100, true, false);
    QTest::newRow("the same choice made by both")
        << Choices(200, true, false) << defaults << Choices(200, false, false)
        << Choices(200, true, false);
    QTest::newRow("several choices at once")
        << Choices(150, false, true) << defaults << Choices(300, true, false)
        << Choices(300, true, true);
    // With before and after equal, the kept choices come back whole, even where they differ from
    // both.
    QTest::newRow("no change") << Choices(300, true, true) << Choices(150, false, false)
                               << Choices(150, false, false) << Choices(300, true, true);
}

void TestViewChoices::changeMergesChoiceByChoice() {
    QFETCH(ViewChoices, kept);
    QFETCH(ViewChoices, before);
    QFETCH(ViewChoices, after);
    QFETCH(ViewChoices, merged);
    QCOMPARE(WithChange(kept, before, after), merged);
}

void TestViewChoices::fileKeepsTheChoices() {
    QTemporaryDir folder;
    const QString path = ViewFilePath(folder.path() + QLatin1Char('/'));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kadrel.view"));
    // Nothing has been written yet: a missing file reads as the defaults.
    QCOMPARE(LoadViewChoices(path), ViewChoices{});
    const ViewChoices choices = Choices(200, true, true);
    // The empty braces are the choices before the change, that is the defaults. All three differ
    // from the new ones, so all three reach the file.
    QVERIFY(KeepViewChange(path, {}, choices));
    QCOMPARE(ReadFile(path), QByteArray("KadrelView 1\nZoom 200\nMarkPlay 1\nShowAnalysis 1\n"));
    QCOMPARE(LoadViewChoices(path), choices);
    // The lock is there only while a save or a read holds it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Kadrel.view"});
}

void TestViewChoices::unusableFilesGiveTheDefaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("too large") << "too large";
    QTest::newRow("a folder") << "a folder";
}

void TestViewChoices::unusableFilesGiveTheDefaults() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = ViewFilePath(folder.path() + QLatin1Char('/'));
    const QByteArray good = ViewChoicesText(Choices(300, true, true));
    // The three kinds fail in different ways: the content has no header, the size is over the
    // limit, or the path cannot be opened as a file.
    if (kind == "damaged")
        WriteFile(path, "\x89PNG garbage\n");
    else if (kind == "too large")
        WriteFile(path, good + QByteArray(MaxViewFileSize, '#'));
    else
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Kadrel.view")));
    QCOMPARE(LoadViewChoices(path), ViewChoices{});
    // A folder of that name is never written over; a damaged file is.
    QCOMPARE(KeepViewChange(path, {}, Choices(150, false, false)), kind != "a folder");
    // For the file that was too large, this also shows that its 300 and its flags were not merged
    // into the new choices.
    QCOMPARE(LoadViewChoices(path),
             kind == "a folder" ? ViewChoices{} : Choices(150, false, false));
}

QTEST_GUILESS_MAIN(TestViewChoices)
#include "tst_viewchoices.moc"
