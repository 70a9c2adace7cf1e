// Where a copy of the game keeps its options and its statistics, and where it
// finds its help page: a copy of one's own beside its program, a copy
// installed for every user in each player's configuration folder. Each case
// runs the real window on the chosen folder: it reads the options there,
// writes them back at exit with the statistics beside them, and tells the
// player, or not, when the options cannot be saved.
#include "GameWindowFixture.h"
#include "HelpViewer.h"
#include "InstallLayout.h"
#include "StatisticsFile.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace kadrel;
using kadrel::test::GameWindowFixture;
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
const QString Unset = QStringLiteral("<unset>");

QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

bool OwnerOnly(const QString& folder) {
    constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return !(QFileInfo(folder).permissions() & Others);
}

QString AccountHome() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QFile::decodeName(account->pw_dir) : QString();
}

} // namespace

Q_DECLARE_METATYPE(Save)

class TestInstallLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsFolder_data();
    void settingsFolder();
    void homeFromTheAccount_data();
    void homeFromTheAccount();
    void helpDocument_data();
    void helpDocument();
};

void TestInstallLayout::initTestCase() {
    // The title of the error box, as the program names itself.
    QApplication::setApplicationName(QStringLiteral("Kadrel"));
}

void TestInstallLayout::settingsFolder_data() {
    QTest::addColumn<InstallLayout>("layout");
    QTest::addColumn<QString>("xdgConfigHome"); // {root} is the scratch folder
    QTest::addColumn<bool>("folderThere");      // with an old Kadrel.ini in it
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Save>("save");

    const QString program = QStringLiteral("{root}/program/");
    const QString homeConfig = QStringLiteral("{root}/home/.config/kadrel/");
    const QString ownConfig = QStringLiteral("{root}/config/kadrel/");

    QTest::newRow("own copy") << Own << Unset << true << program << Save::Done;
    QTest::newRow("own copy, XDG_CONFIG_HOME set")
        << Own << "{root}/config" << true << program << Save::Done;
    QTest::newRow("own copy, save fails") << Own << Unset << true << program << Save::Fails;

    QTest::newRow("system, first run") << System << Unset << false << homeConfig << Save::Done;
    QTest::newRow("system, folder there") << System << Unset << true << homeConfig << Save::Done;
    QTest::newRow("system, XDG_CONFIG_HOME, first run")
        << System << "{root}/config" << false << ownConfig << Save::Done;
    QTest::newRow("system, XDG_CONFIG_HOME, folder there")
        << System << "{root}/config/" << true << ownConfig << Save::Done;
    // XDG's rule: an empty or relative value is ignored.
    QTest::newRow("system, XDG_CONFIG_HOME empty")
        << System << "" << false << homeConfig << Save::Done;
    QTest::newRow("system, XDG_CONFIG_HOME relative")
        << System << "config" << false << homeConfig << Save::Done;
    QTest::newRow("system, save fails") << System << Unset << true << homeConfig << Save::Fails;
    QTest::newRow("system, folder cannot be made")
        << System << "{root}/blocker/config" << false << "{root}/blocker/config/kadrel/"
        << Save::NoFolder;
}

void TestInstallLayout::settingsFolder() {
    QFETCH(InstallLayout, layout);
    QFETCH(QString, xdgConfigHome);
    QFETCH(bool, folderThere);
    QFETCH(QString, expected);
    QFETCH(Save, save);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString root = scratch.path();
    const QString program = root + QStringLiteral("/program/");
    const QString home = root + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(home));
    WriteFile(root + QStringLiteral("/blocker"), "a file, not a folder");
    expected.replace(QStringLiteral("{root}"), root);

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home);
    if (xdgConfigHome != Unset)
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           xdgConfigHome.replace(QStringLiteral("{root}"), root));
    const SettingsPlace place = ChooseSettingsPlace(program, layout, environment);
    QCOMPARE(place.directory, expected);
    QCOMPARE(place.failedSaveTold, layout == System);

    if (folderThere) {
        QVERIFY(QDir().mkpath(expected));
        WriteFile(expected + QStringLiteral("Kadrel.ini"), OldSettings);
    }
    if (save == Save::Fails) {
        // A folder in the file's place: no save gets through, not even root's.
        QFile::remove(expected + QStringLiteral("Kadrel.ini"));
        QVERIFY(QDir().mkpath(expected + QStringLiteral("Kadrel.ini")));
    }
    QCOMPARE(MakeSettingsDirectory(place.directory), save != Save::NoFolder);
    if (!folderThere && save != Save::NoFolder) {
        // Made for the player alone, with the missing folders above it.
        QVERIFY(OwnerOnly(expected));
        QVERIFY(OwnerOnly(QFileInfo(QDir::cleanPath(expected)).path()));
    }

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

    const QString settingsFile = expected + QStringLiteral("Kadrel.ini");
    const QString statisticsFile = expected + QStringLiteral("Kadrel.stats");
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
            QCOMPARE(game.boxes[0].text, QStringLiteral("Impossible d'enregistrer les options "
                                                        "dans « %1 ».")
                                             .arg(settingsFile));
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
    const QStringList programFiles = EntriesOf(program);
    if (layout == System)
        QCOMPARE(programFiles, QStringList());
    else
        QVERIFY(programFiles.contains(QStringLiteral("Kadrel.stats")));
    if (layout == Own)
        QCOMPARE(EntriesOf(home), QStringList());
}

void TestInstallLayout::homeFromTheAccount_data() {
    QTest::addColumn<QString>("home");
    QTest::newRow("HOME unset") << Unset;
    QTest::newRow("HOME empty") << "";
    QTest::newRow("HOME relative") << "home";
}

void TestInstallLayout::homeFromTheAccount() {
    // Never "/.config/kadrel/": without a usable HOME, the account's own home.
    QFETCH(QString, home);
    QProcessEnvironment environment;
    if (home != Unset)
        environment.insert(QStringLiteral("HOME"), home);
    QVERIFY(!AccountHome().isEmpty());
    QCOMPARE(ChooseSettingsPlace(QStringLiteral("/usr/games/"), System, environment).directory,
             QDir::cleanPath(AccountHome() + QStringLiteral("/.config/kadrel")) + QLatin1Char('/'));
}

void TestInstallLayout::helpDocument_data() {
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<QString>("secondFolder"); // "" none, "data" or "missing"
    QTest::addColumn<QString>("shown");        // which document, "" none

    QTest::newRow("beside the program") << true << ""
                                        << "program";
    QTest::newRow("beside the program first") << true << "data"
                                              << "program";
    QTest::newRow("in the installed data folder") << false << "data"
                                                  << "data";
    QTest::newRow("nowhere, own copy") << false << ""
                                       << "";
    QTest::newRow("nowhere, installed copy") << false << "missing"
                                             << "";
}

void TestInstallLayout::helpDocument() {
    QFETCH(bool, besideProgram);
    QFETCH(QString, secondFolder);
    QFETCH(QString, shown);

    QTemporaryDir scratch;
    const QString root = scratch.path() + QLatin1Char('/');
    const auto writePage = [&root](const QString& folder) {
        QVERIFY(QDir(root).mkpath(folder));
        WriteFile(root + folder + QStringLiteral("/Kadrel.html"),
                  "<p id=\"topic1\">La page du dossier " + folder.toUtf8() + "</p>");
    };
    QVERIFY(QDir(root).mkdir(QStringLiteral("program")));
    if (besideProgram)
        writePage(QStringLiteral("program"));
    writePage(QStringLiteral("data"));
    HelpViewer::SetSecondFolder(secondFolder.isEmpty() ? QString() : root + secondFolder);
    HelpViewer::ShowContext(root + QStringLiteral("program/Kadrel.hlp"), 1);
    HelpViewer::SetSecondFolder({});
    HelpViewer* viewer = HelpViewer::Instance();
    QVERIFY(viewer && viewer->isVisible());

    // The one the player is shown, or told to look for.
    const QString named =
        secondFolder.isEmpty() || besideProgram ? QStringLiteral("program") : secondFolder;
    const QString document = root + named + QStringLiteral("/Kadrel.html");
    QCOMPARE(viewer->DocumentPath(), document);
    const QString text = viewer->toPlainText();
    delete viewer;
    if (shown.isEmpty())
        QCOMPARE(text, QStringLiteral("Le fichier d'aide %1 est introuvable.").arg(document));
    else
        QCOMPARE(text, QStringLiteral("La page du dossier ") + shown);
}

QTEST_MAIN(TestInstallLayout)
#include "tst_installlayout.moc"
