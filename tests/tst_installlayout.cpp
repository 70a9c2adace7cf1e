// Where a copy of the game keeps its options and its statistics, and where it
// finds its help page: a copy of one's own beside its program, a copy
// installed for every user in each player's configuration folder, made for
// the player alone when it is missing. The files room alone: the window that
// keeps its files there is tst_settingsfolder's.
#include "InstallLayout.h"
#include "InstallScratch.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace kadrel;
using kadrel::test::InstallScratch;
using kadrel::test::WriteFile;

Q_DECLARE_METATYPE(kadrel::InstallLayout)

namespace {

constexpr auto Own = InstallLayout::ProgramFolder;
constexpr auto System = InstallLayout::System;

const QString Unset = QStringLiteral("<unset>");

bool OwnerOnly(const QString& folder) {
    constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return !(QFileInfo(folder).permissions() & Others);
}

QString HomeOfThisAccount() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QFile::decodeName(account->pw_dir) : QString();
}

} // namespace

class TestInstallLayout : public QObject {
    Q_OBJECT

private slots:
    void settingsFolder_data();
    void settingsFolder();
    void homeFromTheAccount_data();
    void homeFromTheAccount();
    void noFolderForTheFiles_data();
    void noFolderForTheFiles();
    void helpDocument_data();
    void helpDocument();
};

void TestInstallLayout::settingsFolder_data() {
    QTest::addColumn<InstallLayout>("layout");
    QTest::addColumn<QString>("xdgConfigHome"); // {root} is the scratch folder
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("made"); // the folder is there once made

    const QString program = QStringLiteral("{root}/program/");
    const QString homeConfig = QStringLiteral("{root}/home/.config/kadrel/");
    const QString ownConfig = QStringLiteral("{root}/config/kadrel/");

    QTest::newRow("own copy") << Own << Unset << true << program << true;
    QTest::newRow("own copy, XDG_CONFIG_HOME set")
        << Own << "{root}/config" << true << program << true;

    QTest::newRow("system, first run") << System << Unset << false << homeConfig << true;
    QTest::newRow("system, folder there") << System << Unset << true << homeConfig << true;
    QTest::newRow("system, XDG_CONFIG_HOME, first run")
        << System << "{root}/config" << false << ownConfig << true;
    QTest::newRow("system, XDG_CONFIG_HOME, folder there")
        << System << "{root}/config/" << true << ownConfig << true;
    // XDG's rule: an empty or relative value is ignored.
    QTest::newRow("system, XDG_CONFIG_HOME empty") << System << "" << false << homeConfig << true;
    QTest::newRow("system, XDG_CONFIG_HOME relative")
        << System << "config" << false << homeConfig << true;
    // A file where a folder should be: not made, not even by root.
    QTest::newRow("system, folder cannot be made")
        << System << "{root}/blocker/config" << false << "{root}/blocker/config/kadrel/" << false;
}

void TestInstallLayout::settingsFolder() {
    QFETCH(InstallLayout, layout);
    QFETCH(QString, xdgConfigHome);
    QFETCH(bool, folderThere);
    QFETCH(QString, expected);
    QFETCH(bool, made);

    const InstallScratch scratch;
    QVERIFY(scratch.Make());
    const QString& root = scratch.root;
    WriteFile(root + QStringLiteral("/blocker"), "a file, not a folder");
    expected.replace(QStringLiteral("{root}"), root);

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), scratch.home);
    if (xdgConfigHome != Unset)
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           xdgConfigHome.replace(QStringLiteral("{root}"), root));
    const SettingsPlace place = ChooseSettingsPlace(scratch.program, layout, environment);
    QCOMPARE(place.directory, expected);
    QCOMPARE(place.failedSaveTold, layout == System);

    if (folderThere)
        QVERIFY(QDir().mkpath(expected));
    QCOMPARE(MakeSettingsDirectory(place.directory), made);
    QCOMPARE(QFileInfo(expected).isDir(), made);
    if (!folderThere && made) {
        // Made for the player alone, with the missing folders above it.
        QVERIFY(OwnerOnly(expected));
        QVERIFY(OwnerOnly(QFileInfo(QDir::cleanPath(expected)).path()));
    }
    // Nothing is made anywhere else: in the home of a copy of one's own, beside
    // the program of a copy installed for every user.
    if (layout == Own)
        QVERIFY(QDir(scratch.home).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    else
        QVERIFY(
            QDir(scratch.program).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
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
    QVERIFY(!HomeOfThisAccount().isEmpty());
    QCOMPARE(ChooseSettingsPlace(QStringLiteral("/usr/games/"), System, environment).directory,
             QDir::cleanPath(HomeOfThisAccount() + QStringLiteral("/.config/kadrel")) +
                 QLatin1Char('/'));
}

void TestInstallLayout::noFolderForTheFiles_data() {
    QTest::addColumn<QString>("home");        // HOME, {root} the scratch folder
    QTest::addColumn<QString>("accountHome"); // in the user database; "" no entry
    QTest::addColumn<QString>("error");       // told once at start; {root} as above

    const QString noHome = QStringLiteral(
        "Impossible de trouver le dossier personnel (HOME n'est pas défini)\u00a0: les options "
        "et les statistiques ne seront pas enregistrées");
    QTest::newRow("a folder made") << "{root}/home"
                                   << ""
                                   << "";
    QTest::newRow("the account's home") << Unset << "{root}/home"
                                        << "";
    QTest::newRow("neither HOME nor an entry in the user database") << Unset << "" << noHome;
    QTest::newRow("HOME empty, no entry in the user database") << ""
                                                               << "" << noHome;
    QTest::newRow("HOME relative, a relative home in the user database") << "home"
                                                                         << "home" << noHome;
    // A file where a folder should be: not made, not even by root.
    QTest::newRow("a folder that cannot be made")
        << "{root}/blocker"
        << ""
        << QStringLiteral("Impossible de créer le dossier «\u00a0{root}/blocker/.config/kadrel/"
                          "\u00a0»\u00a0: les options et les statistiques ne seront pas "
                          "enregistrées");
}

void TestInstallLayout::noFolderForTheFiles() {
    QFETCH(QString, home);
    QFETCH(QString, accountHome);
    QFETCH(QString, error);
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/home")));
    WriteFile(root + QStringLiteral("/blocker"), "a file, not a folder");
    for (QString* text : {&home, &accountHome, &error})
        text->replace(QStringLiteral("{root}"), root);

    QProcessEnvironment environment;
    if (home != Unset)
        environment.insert(QStringLiteral("HOME"), home);
    SettingsPlace place =
        ChooseSettingsPlace(QStringLiteral("/usr/games/"), System, environment, accountHome);
    const QString chosen = place.directory;
    QCOMPARE(PrepareSettingsFolder(place), error);
    // Without a folder, nothing is kept anywhere: never in "/.config/kadrel/".
    QCOMPARE(place.directory, error.isEmpty() ? chosen : QString());
    QVERIFY(!chosen.startsWith(QStringLiteral("/.config")));
    if (error.isEmpty())
        QVERIFY(QFileInfo(place.directory).isDir());
}

void TestInstallLayout::helpDocument_data() {
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<QString>("secondFolder"); // "" none, "data" or "missing"
    QTest::addColumn<QString>("named");        // the document shown, or named as missing

    QTest::newRow("beside the program") << true << ""
                                        << "program";
    QTest::newRow("beside the program first") << true << "data"
                                              << "program";
    QTest::newRow("in the installed data folder") << false << "data"
                                                  << "data";
    QTest::newRow("nowhere, own copy") << false << ""
                                       << "program";
    QTest::newRow("nowhere, installed copy") << false << "missing"
                                             << "missing";
}

void TestInstallLayout::helpDocument() {
    QFETCH(bool, besideProgram);
    QFETCH(QString, secondFolder);
    QFETCH(QString, named);

    QTemporaryDir scratch;
    const QString root = scratch.path() + QLatin1Char('/');
    QVERIFY(QDir(root).mkpath(QStringLiteral("program")) &&
            QDir(root).mkpath(QStringLiteral("data")));
    if (besideProgram)
        WriteFile(root + QStringLiteral("program/Kadrel.html"), "<p>beside the program</p>");
    WriteFile(root + QStringLiteral("data/Kadrel.html"), "<p>installed</p>");
    const QString document = root + QStringLiteral("program/Kadrel.html");
    QCOMPARE(FindHelpDocument(document, secondFolder.isEmpty() ? QString() : root + secondFolder),
             root + named + QStringLiteral("/Kadrel.html"));
}

QTEST_GUILESS_MAIN(TestInstallLayout)
#include "tst_installlayout.moc"
