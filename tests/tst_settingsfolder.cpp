// The real window on the folder its copy keeps its files in (see
// tst_installlayout for the choice of that folder): it reads the options
// there, writes them back at exit with the statistics beside them, tells the
// player, or not, when the options cannot be saved, and writes nothing
// anywhere else; and the help window shows the page that the install layout
// finds.
#include "GameWindowFixture.h"
#include "HelpViewer.h"
#include "InstallLayout.h"
#include "InstallScratch.h"
#include "KadrelApplication.h"
#include "StatisticsFile.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;
using kadrel::test::GameWindowFixture;
using kadrel::test::InstallScratch;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

Q_DECLARE_METATYPE(kadrel::InstallLayout)

namespace {

constexpr auto Own = InstallLayout::ProgramFolder;
constexpr auto System = InstallLayout::System;

enum class Save : std::uint8_t {
    Done,     // Kadrel.ini written in the folder
    Fails,    // the folder is there, but the file cannot be written
    NoFolder, // the folder cannot be made
};

const QByteArray OldSettings = "[Options]\r\nForbidden=Border\r\n";
// The options the case chooses in the menu, as written at exit.
const QByteArray ChosenSettings = "[Options]\r\nForbidden=Custom\r\nPlayers=2\r\nLevel=4\r\n";

QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

Q_DECLARE_METATYPE(Save)

class TestSettingsFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowKeepsItsFilesThere_data();
    void windowKeepsItsFilesThere();
    void noFolderKeepsNothing();
    void helpWindowShowsTheDocumentFound_data();
    void helpWindowShowsTheDocumentFound();
};

void TestSettingsFolder::initTestCase() {
    // The title of the error box, as the program names itself.
    QApplication::setApplicationName(QStringLiteral("Kadrel"));
}

void TestSettingsFolder::windowKeepsItsFilesThere_data() {
    QTest::addColumn<InstallLayout>("layout");
    QTest::addColumn<bool>("folderThere"); // with an old Kadrel.ini in it
    QTest::addColumn<Save>("save");

    QTest::newRow("own copy") << Own << true << Save::Done;
    QTest::newRow("own copy, save fails") << Own << true << Save::Fails;
    QTest::newRow("system, first run") << System << false << Save::Done;
    QTest::newRow("system, folder there") << System << true << Save::Done;
    QTest::newRow("system, save fails") << System << true << Save::Fails;
    QTest::newRow("system, folder cannot be made") << System << false << Save::NoFolder;
}

void TestSettingsFolder::windowKeepsItsFilesThere() {
    QFETCH(InstallLayout, layout);
    QFETCH(bool, folderThere);
    QFETCH(Save, save);

    const InstallScratch scratch;
    QVERIFY(scratch.Make());
    const QString& root = scratch.root;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), scratch.home);
    if (save == Save::NoFolder) {
        // A file where a folder should be: not made, not even by root.
        WriteFile(root + QStringLiteral("/blocker"), "a file, not a folder");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/blocker"));
    }
    const SettingsPlace place = ChooseSettingsPlace(scratch.program, layout, environment);
    const QString settingsFile = place.directory + QStringLiteral("Kadrel.ini");
    const QString statisticsFile = place.directory + QStringLiteral("Kadrel.stats");
    if (folderThere) {
        QVERIFY(QDir().mkpath(place.directory));
        WriteFile(settingsFile, OldSettings);
    }
    if (save == Save::Fails) {
        // A folder in the file's place: no save gets through, not even root's.
        QFile::remove(settingsFile);
        QVERIFY(QDir().mkpath(settingsFile));
    }
    QCOMPARE(MakeSettingsDirectory(place.directory), save != Save::NoFolder);

    // The window reads the options there, and they change in the menu; a
    // game left before its end is counted there too.
    GameWindowFixture game;
    game.window = std::make_unique<TFormMain>(place.directory);
    game.window->SetFailedSaveTold(place.failedSaveTold);
    QCOMPARE(game.Action("BorderMode")->isChecked(), folderThere && save != Save::Fails);
    for (const char* option : {"CustomMode", "TwoPlayers", "Level4"})
        game.Choose(option);
    game.window->MenuNewGameClick();
    game.PressCell(0, 0, Qt::RightButton); // no blocked cell: play
    game.PressCell(1, 1);
    game.window->TerminateGameExecute();
    const QByteArray statistics = StatisticsText(game.window->Statistics().Table());
    game.boxes.clear(); // the end of the game; then the boxes shown at exit
    game.window.reset();

    switch (save) {
    case Save::Done:
        QCOMPARE(ReadFile(settingsFile), ChosenSettings);
        QVERIFY(game.boxes.empty());
        break;
    case Save::Fails:
    case Save::NoFolder:
        QVERIFY(!QFileInfo(settingsFile).isFile());
        if (layout == System) {
            QCOMPARE(game.boxes.size(), std::size_t(1));
            QCOMPARE(game.boxes[0].title, QStringLiteral("Kadrel"));
            QCOMPARE(game.boxes[0].text, ErrorBoxText(SettingsNotSavedText(settingsFile)));
            QCOMPARE(game.boxes[0].flags, tovk::MB_ICONERROR | tovk::MB_OK);
        } else {
            QVERIFY(game.boxes.empty()); // a copy of one's own saves silently
        }
        break;
    }
    if (save != Save::NoFolder)
        QCOMPARE(ReadFile(statisticsFile), statistics);

    // Nothing is written anywhere else: beside the program of a system-wide
    // copy, in the home of one's own copy.
    const QStringList programFiles = EntriesOf(scratch.program);
    if (layout == System)
        QCOMPARE(programFiles, QStringList());
    else
        QVERIFY(programFiles.contains(QStringLiteral("Kadrel.stats")));
    if (layout == Own)
        QCOMPARE(EntriesOf(scratch.home), QStringList());
}

void TestSettingsFolder::noFolderKeepsNothing() {
    // No folder for the files (the player was told at start): the game plays,
    // and nothing is read, written or told, not even in the current folder.
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch.path()));
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    WriteFile(QStringLiteral("Kadrel.ini"), OldSettings);

    GameWindowFixture game;
    game.window = std::make_unique<TFormMain>(QString());
    game.window->SetFailedSaveTold(true);
    QVERIFY(!game.Action("BorderMode")->isChecked());
    QCOMPARE(game.window->StatusText(), QStringLiteral("Aucune partie en cours"));
    for (const char* option : {"CustomMode", "TwoPlayers"})
        game.Choose(option);
    game.window->MenuNewGameClick();
    game.PressCell(0, 0, Qt::RightButton);
    game.PressCell(1, 1);
    game.window->TerminateGameExecute();
    // Counted, in memory only.
    QCOMPARE(game.window->Statistics().Table().At(TwoPlayersKind, Abandoned), ResultCount(1));
    QCOMPARE(game.window->StatusText(), QStringLiteral("Partie annulée"));
    game.boxes.clear(); // the end of the game; then the boxes shown at exit
    game.window.reset();
    QVERIFY(game.boxes.empty());
    QCOMPARE(EntriesOf(scratch.path()), QStringList{QStringLiteral("Kadrel.ini")});
    QCOMPARE(ReadFile(QStringLiteral("Kadrel.ini")), OldSettings);
}

void TestSettingsFolder::helpWindowShowsTheDocumentFound_data() {
    QTest::addColumn<bool>("installed"); // in the installed data folder, or nowhere
    QTest::newRow("in the installed data folder") << true;
    QTest::newRow("nowhere") << false;
}

void TestSettingsFolder::helpWindowShowsTheDocumentFound() {
    QFETCH(bool, installed);
    QTemporaryDir scratch;
    const QString root = scratch.path() + QLatin1Char('/');
    QVERIFY(QDir(root).mkpath(QStringLiteral("program")) &&
            QDir(root).mkpath(QStringLiteral("data")));
    const QString document = root + QStringLiteral("data/Kadrel.html");
    if (installed)
        WriteFile(document, "<p id=\"topic1\">La page installée</p>");
    HelpViewer::SetSecondFolder(root + QStringLiteral("data"));
    HelpViewer::ShowContext(root + QStringLiteral("program/Kadrel.hlp"), 1);
    HelpViewer::SetSecondFolder({});
    HelpViewer* viewer = HelpViewer::Instance();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->DocumentPath(), document);
    const QString text = viewer->toPlainText();
    delete viewer;
    QCOMPARE(text, installed
                       ? QStringLiteral("La page installée")
                       : QStringLiteral("Le fichier d'aide %1 est introuvable.").arg(document));
}

QTEST_MAIN(TestSettingsFolder)
#include "tst_settingsfolder.moc"
