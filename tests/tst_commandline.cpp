// The command line: what each one asks for, and the real program answering
// --help and --version without a display, refusing unknown options, passing
// Qt's own options on to Qt, and saying in one line which display or which
// platform could not be opened.
#include "CommandLine.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>

using namespace kadrel;

namespace {

// A default Run stands for a program that never finished: RunProgram returns it untouched when the
// wait fails, and CrashExit with -1 then fails the tests' checks for NormalExit.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString standardOutput, standardError;
};

// Runs the real program with no display at all: a program that tried to open
// a window would fail to connect to the X server. variables: changes to that
// environment, "NAME=value" to set one and "NAME" to remove it.
Run RunProgram(const QStringList& arguments, const QStringList& variables = {}) {
    // Destroying a QProcess kills a child that is still running, so the early return below leaves
    // no process behind.
    QProcess program;
    // This is a copy, so the changes below reach the child alone, while it keeps everything else
    // it needs from the test's surroundings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The platform is fixed because a value inherited from the caller, such as offscreen, would
    // let the program open its window without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The caller's changes come after the defaults above, so a test can put DISPLAY back or take
    // QT_QPA_PLATFORM away again.
    for (const QString& variable : variables) {
        // Only the first "=" separates name and value, as the second section runs to the end:
        // "DISPLAY=:4000" sets DISPLAY to ":4000", and a value may itself contain "=".
        if (variable.contains(QLatin1Char('=')))
            environment.insert(variable.section(QLatin1Char('='), 0, 0),
                               variable.section(QLatin1Char('='), 1));
        else
            environment.remove(variable);
    }
    // The environment and the modifier take effect when the process starts, so both must be set
    // before start().
    program.setProcessEnvironment(environment);
    // A program that Qt stops on purpose leaves no core file behind.
    program.setChildProcessModifier([] {
        // The modifier runs in the child after the fork and before the program is loaded, so the
        // limit does not touch the test itself. Both the soft and the hard limit are zero.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    });
    // initTestCase has already checked this path. If the start fails all the same, waitForFinished
    // returns false and the default Run comes back.
    program.start(QString::fromLocal8Bit(qgetenv("KADREL_EXECUTABLE")), arguments);
    Run run;
    // The wait is at most 60 seconds; a program that hangs, for instance with a window open, is
    // reported as a failed run instead of blocking the suite.
    if (!program.waitForFinished(60000))
        return run;
    run.exitCode = program.exitCode();
    run.exitStatus = program.exitStatus();
    // Both streams are read once the program has ended, so they are complete. They are decoded as
    // UTF-8 because the French texts hold accents, guillemets and no-break spaces.
    run.standardOutput = QString::fromUtf8(program.readAllStandardOutput());
    run.standardError = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// A display that no X server serves: the first number from 4000 on that no
// server has locked.
QString UnservedDisplay() {
    // An X server holds a lock file named after its display number. If /tmp/.X4000-lock exists and
    // /tmp/.X4001-lock does not, the result is ":4001".
    int number = 4000;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

} // namespace

// The tests work at two levels: some call the command line functions inside the test process,
// while those whose names begin with "program" start the executable through RunProgram. Qt Test
// runs the slots in the order of declaration and feeds each one the rows of the slot with the same
// name plus "_data".
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name before all the tests, and a failure in it keeps them
    // from running.
    void initTestCase();
    void requests_data();
    void requests();
    void qtGetsOptionsInItsOwnForm_data();
    void qtGetsOptionsInItsOwnForm();
    void aSavedGameToOpen_data();
    void aSavedGameToOpen();
    void textsAreFrench();
    void programAnswersWithoutADisplay_data();
    void programAnswersWithoutADisplay();
    void programRefusesAnUnknownOption();
    void whatTheStartTries_data();
    void whatTheStartTries();
    void programSaysWhatFailedToOpen_data();
    void programSaysWhatFailedToOpen();
};

void TestCommandLine::initTestCase() {
    const QString program = QString::fromLocal8Bit(qgetenv("KADREL_EXECUTABLE"));
    QVERIFY2(QFileInfo(program).isExecutable(),
             "KADREL_EXECUTABLE names no program (run by ctest)");
}

void TestCommandLine::requests_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("runGame");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error"); // the first line
    // The expected texts come from the same functions as the game's, so these rows check which
    // text is chosen; the wording itself is checked in textsAreFrench.
    const QString usage = UsageText();
    const QString version = VersionText();

    // The list starts with the program's name, as argv does; it is not read as an argument of the
    // player.
    QTest::newRow("nothing") << QStringList{"kadrel"} << true << 0 << ""
                             << "";
    QTest::newRow("--help") << QStringList{"kadrel", "--help"} << false << 0 << usage << "";
    QTest::newRow("-h") << QStringList{"kadrel", "-h"} << false << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"kadrel", "--version"} << false << 0 << version << "";
    QTest::newRow("-v") << QStringList{"kadrel", "-v"} << false << 0 << version << "";
    // The request for the version still counts after Qt options, which do not turn it into a game
    // to run.
    QTest::newRow("Qt options and --version")
        << QStringList{"kadrel", "-platform", "offscreen", "-style=fusion", "--version"} << false
        << 0 << version << "";

    // Qt's own options, with one dash or two, with or without "=".
    const QStringList qtOptions[] = {
        {"-platform", "offscreen"},
        {"--platform", "xcb"},
        {"-display", ":1"},
        {"-style", "fusion"},
        {"-style=fusion"},
        {"-platform=offscreen"},
        {"--platform=offscreen"},
        {"-stylesheet", "a.qss"},
        {"-reverse"},
        {"-qwindowgeometry", "100x100+0+0"},
        {"-geometry", "100x100"},
        {"-qwindowtitle", "K"},
        {"-title", "K"},
        {"-platformtheme", "gtk3"},
        {"-plugin", "evdevkeyboard"},
        {"-session", "1234_5"},
        {"-name", "kadrel"},
        {"-widgetcount"},
        {"-nograb"},
    };
    // Each of these forms must be accepted silently and leave the game to run. The row is named
    // after its arguments, as in "Qt: -platform offscreen".
    for (const QStringList& options : qtOptions)
        QTest::addRow("Qt: %s", qPrintable(options.join(' ')))
            << QStringList{"kadrel"} + options << true << 0 << ""
            << "";

    // The column holds only the first line of the error; requests() adds the usage before
    // comparing the whole text.
    QTest::newRow("unknown option")
        << QStringList{"kadrel", "--bogus"} << false << UsageErrorStatus << ""
        << "kadrel\u00a0: option inconnue «\u00a0--bogus\u00a0»";
    // The message names the option without its value: "-x=3" is reported as "-x".
    QTest::newRow("unknown option with a value")
        << QStringList{"kadrel", "-x=3"} << false << UsageErrorStatus << ""
        << "kadrel\u00a0: option inconnue «\u00a0-x\u00a0»";
    // Short options are not combined: "-hv" is one unknown option and not -h followed by -v.
    QTest::newRow("letters together")
        << QStringList{"kadrel", "-hv"} << false << UsageErrorStatus << ""
        << "kadrel\u00a0: option inconnue «\u00a0-hv\u00a0»";
    // A Qt option that takes a value is refused here when it is the last argument, so the error is
    // found before Qt sees the list.
    QTest::newRow("missing value")
        << QStringList{"kadrel", "-platform"} << false << UsageErrorStatus << ""
        << "kadrel\u00a0: il manque une valeur après «\u00a0-platform\u00a0»";
    // A known flag given a value is an error of its own: the help is not shown, and the message
    // leaves out "=all".
    QTest::newRow("value of a flag")
        << QStringList{"kadrel", "--help=all"} << false << UsageErrorStatus << ""
        << "kadrel\u00a0: l'option «\u00a0--help\u00a0» ne prend pas de valeur";
    // One file is allowed, so the first argument passes as the saved game and the error names the
    // second.
    QTest::newRow("stray argument")
        << QStringList{"kadrel", "partie.kadrel", "partie.txt"} << false << UsageErrorStatus << ""
        << "kadrel\u00a0: argument inattendu «\u00a0partie.txt\u00a0»";
    QTest::newRow("a saved game") << QStringList{"kadrel", "partie.kadrel"} << true << 0 << ""
                                  << "";
}

void TestCommandLine::requests() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, runGame);
    QFETCH(int, exitStatus);
    QFETCH(QString, output);
    QFETCH(QString, error);
    // The request is plain data, so the outcome can be checked here without starting the game or
    // printing anything.
    const CommandLineRequest request = ReadCommandLine(arguments);
    QCOMPARE(request.runGame, runGame);
    QCOMPARE(request.exitStatus, exitStatus);
    QCOMPARE(request.standardOutput, output);
    // Sections 0 to 0 give the text before the first line break, which must be empty in the rows
    // that expect no error.
    QCOMPARE(request.standardError.section(QLatin1Char('\n'), 0, 0), error);
    // An error is one line, then the usage.
    if (!error.isEmpty())
        QCOMPARE(request.standardError, error + QLatin1Char('\n') + UsageText());
}

void TestCommandLine::qtGetsOptionsInItsOwnForm_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("forQt");
    QTest::newRow("nothing") << QStringList{"kadrel"} << QStringList{"kadrel"};
    QTest::newRow("-platform offscreen") << QStringList{"kadrel", "-platform", "offscreen"}
                                         << QStringList{"kadrel", "-platform", "offscreen"};
    // A value joined with "=" is split into two arguments, while the dashes stay as they were
    // typed: one here, two in the next row.
    QTest::newRow("-platform=offscreen") << QStringList{"kadrel", "-platform=offscreen"}
                                         << QStringList{"kadrel", "-platform", "offscreen"};
    QTest::newRow("--platform=offscreen") << QStringList{"kadrel", "--platform=offscreen"}
                                          << QStringList{"kadrel", "--platform", "offscreen"};
    // The split is made at the first "=" only, so the rest of the value keeps its own "=" signs.
    QTest::newRow("a value with =")
        << QStringList{"kadrel", "-platform=offscreen:fontengine=freetype"}
        << QStringList{"kadrel", "-platform", "offscreen:fontengine=freetype"};
    // A flag without a value stays a single argument, and each joined option is split in its
    // place, so three arguments after the name become five in the same order.
    QTest::newRow("a flag, then -display=")
        << QStringList{"kadrel", "-reverse", "-display=:1", "-style=fusion"}
        << QStringList{"kadrel", "-reverse", "-display", ":1", "-style", "fusion"};
}

void TestCommandLine::qtGetsOptionsInItsOwnForm() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, forQt);
    const CommandLineRequest request = ReadCommandLine(arguments);
    QVERIFY(request.runGame);
    QCOMPARE(request.qtArguments, forQt);
}

// The saved game to open, wherever it stands among Qt's options, which
// Qt gets without it.
void TestCommandLine::aSavedGameToOpen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("forQt");
    // An empty file name means that no saved game was asked for.
    QTest::newRow("none") << QStringList{"kadrel"} << "" << QStringList{"kadrel"};
    QTest::newRow("alone") << QStringList{"kadrel", "/tmp/p.kadrel"} << "/tmp/p.kadrel"
                           << QStringList{"kadrel"};
    QTest::newRow("after an option")
        << QStringList{"kadrel", "-platform", "offscreen", "p.kadrel"} << "p.kadrel"
        << QStringList{"kadrel", "-platform", "offscreen"};
    QTest::newRow("before an option") << QStringList{"kadrel", "p.kadrel", "-style=fusion"}
                                      << "p.kadrel" << QStringList{"kadrel", "-style", "fusion"};
    // The first "x" is the title and the second is the file. The file must therefore be taken out
    // by its position: removing by text would also take the title from Qt's list.
    QTest::newRow("named as an option's value too")
        << QStringList{"kadrel", "-title", "x", "x"} << "x" << QStringList{"kadrel", "-title", "x"};
    // After "--" an argument that begins with a dash is a file name and not an option. The "--"
    // itself stays in the list for Qt.
    QTest::newRow("after --") << QStringList{"kadrel", "--", "-p.kadrel"} << "-p.kadrel"
                              << QStringList{"kadrel", "--"};
}

void TestCommandLine::aSavedGameToOpen() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QStringList, forQt);
    const CommandLineRequest request = ReadCommandLine(arguments);
    QVERIFY(request.runGame);
    QCOMPARE(request.gameFile, file);
    QCOMPARE(request.qtArguments, forQt);
}

void TestCommandLine::textsAreFrench() {
    // The version is written out here, so this line has to change together with the version of the
    // program.
    QCOMPARE(VersionText(), QStringLiteral("Kadrel 2.2\n"));
    // An empty display name selects the sentence about DISPLAY not being defined; any other name
    // is quoted in the message, as in the next check.
    QCOMPARE(
        NoDisplayText(QString()),
        QStringLiteral("kadrel\u00a0: aucun affichage disponible (DISPLAY n'est pas défini)\n"));
    QCOMPARE(NoDisplayText(QStringLiteral(":7")),
             QStringLiteral("kadrel\u00a0: impossible d'ouvrir l'affichage «\u00a0:7\u00a0»\n"));
    QCOMPARE(NoPlatformText(QStringLiteral("nosuch")),
             QString::fromUtf8("kadrel\u00a0: impossible de charger la plateforme graphique "
                               "«\u00a0nosuch\u00a0»\n"));
    // Without a name to quote, the message says that no platform at all could be loaded.
    QCOMPARE(NoPlatformText(QString()),
             QString::fromUtf8("kadrel\u00a0: aucune plateforme graphique n'a pu être chargée\n"));
    const QString usage = UsageText();
    QVERIFY(usage.startsWith(QStringLiteral("Utilisation\u00a0: kadrel [OPTION]... [FICHIER]\n")));
    QVERIFY(usage.contains(QStringLiteral("-h, --help      affiche cette aide et quitte")));
    QVERIFY(usage.contains(QStringLiteral("-v, --version   affiche la version et quitte")));
    // No line may exceed 79 characters, which fits a terminal of 80 columns; a line that is too
    // long is shown in the failure.
    for (const QString& line : usage.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

void TestCommandLine::programAnswersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    // The program's name is left out here, unlike in the lists for ReadCommandLine, because
    // QProcess supplies it.
    QTest::newRow("--help") << QStringList{"--help"} << UsageText();
    QTest::newRow("--version") << QStringList{"--version"} << VersionText();
    // With no display, opening xcb would fail, so a normal answer shows that the version is
    // printed before the platform is opened.
    QTest::newRow("-platform xcb --version")
        << QStringList{"-platform", "xcb", "--version"} << VersionText();
}

void TestCommandLine::programAnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const Run run = RunProgram(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // QCOMPARE leaves the test at the first mismatch, so checking the error text before the exit
    // code makes a failure show what the program said. Even a warning from Qt would fail here.
    QCOMPARE(run.standardError, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardOutput, output);
}

void TestCommandLine::programRefusesAnUnknownOption() {
    const Run run = RunProgram({QStringLiteral("--bogus")});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, UsageErrorStatus);
    QCOMPARE(run.standardOutput, QString());
    // This covers the same error as the "--bogus" row of requests, but through the real program:
    // the text must reach standard error whole, with nothing on standard output.
    QCOMPARE(run.standardError,
             QStringLiteral("kadrel\u00a0: option inconnue «\u00a0--bogus\u00a0»\n") + UsageText());
}

void TestCommandLine::whatTheStartTries_data() {
    QTest::addColumn<QStringList>("arguments"); // as Qt gets them
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    // This text is passed as the fallback and expected back whenever the arguments settle nothing.
    // whatTheStartTries holds the same literal, and the two must stay equal.
    const QString variable = QStringLiteral("from the environment");
    QTest::newRow("nothing") << QStringList{"kadrel"} << variable << variable;
    QTest::newRow("-display") << QStringList{"kadrel", "-display", ":9"} << ":9" << variable;
    QTest::newRow("--display") << QStringList{"kadrel", "--display", ":9"} << ":9" << variable;
    // The last value wins whichever number of dashes is used: "--display :9" replaces "-display
    // :8", and platform "b" replaces "a".
    QTest::newRow("the last one") << QStringList{"kadrel",    "-display",  ":8",
                                                 "-platform", "a",         "--display",
                                                 ":9",        "-platform", "b"}
                                  << ":9"
                                  << "b";
    QTest::newRow("-platform") << QStringList{"kadrel", "-platform", "nosuch"} << variable
                               << "nosuch";
    // The value is returned whole, with what follows the colon, and not cut down to the platform's
    // name.
    QTest::newRow("--platform with arguments")
        << QStringList{"kadrel", "--platform", "xcb:a=1"} << variable << "xcb:a=1";
    // An option that ends the list has no value to read, so the fallback stands.
    QTest::newRow("a value missing") << QStringList{"kadrel", "-display"} << variable << variable;
    QTest::newRow("the option's name as another's value")
        << QStringList{"kadrel", "-title", "-display"} << variable << variable;
}

void TestCommandLine::whatTheStartTries() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, platform);
    const QString variable = QStringLiteral("from the environment");
    QCOMPARE(DisplayTried(arguments, variable), display);
    QCOMPARE(PlatformTried(arguments, variable), platform);
}

void TestCommandLine::programSaysWhatFailedToOpen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("line");
    const QString noDisplay = NoDisplayText(QString());
    QTest::newRow("no DISPLAY") << QStringList{} << QStringList{} << noDisplay;
    // A name without "=" removes the variable, so this run has neither a display nor a platform
    // fixed by RunProgram.
    QTest::newRow("no DISPLAY, Qt's own choice of platform")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM"} << noDisplay;
    const QString unserved = UnservedDisplay();
    // The same unserved display with a screen number, such as ":4000.0" for ":4000". Neither can
    // be opened, but the texts differ, so the message tells which of the two names was used.
    const QString alsoUnserved = QStringLiteral("%1.0").arg(unserved);
    QTest::newRow("a display that no server serves")
        << QStringList{} << QStringList{QStringLiteral("DISPLAY=") + unserved}
        << NoDisplayText(unserved);
    // The display that failed is the one named on the command line.
    QTest::newRow("-display, no DISPLAY")
        << QStringList{"-display", unserved} << QStringList{} << NoDisplayText(unserved);
    // The option must win over the variable: with ":4000" as the option and ":4000.0" in DISPLAY,
    // the line has to quote ":4000".
    QTest::newRow("--display=, another DISPLAY")
        << QStringList{"--display=" + unserved}
        << QStringList{QStringLiteral("DISPLAY=") + alsoUnserved} << NoDisplayText(unserved);
    // Qt itself reads the platform's name, in every form the game passes on:
    // one that does not exist is said, not aborted on.
    const QString noSuch = NoPlatformText(QStringLiteral("nonexistent"));
    // DISPLAY names an unserved display in these rows, and the line must still speak of the
    // platform and not of the display.
    for (const QStringList& arguments :
         {QStringList{"-platform", "nonexistent"}, QStringList{"--platform", "nonexistent"},
          QStringList{"-platform=nonexistent"}, QStringList{"--platform=nonexistent"}})
        QTest::addRow("%s", qPrintable(arguments.join(' ')))
            << arguments << QStringList{QStringLiteral("DISPLAY=") + unserved} << noSuch;
    // There is no DISPLAY here, yet the unknown platform is what must be reported.
    QTest::newRow("QT_QPA_PLATFORM")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonexistent"} << noSuch;
}

void TestCommandLine::programSaysWhatFailedToOpen() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(QString, line);
    const Run run = RunProgram(arguments, variables);
    // The whole of standard error is compared, so the program's single line must stand alone,
    // without messages from Qt beside it.
    QCOMPARE(run.standardError, line);
    // An abort inside Qt would end the program by a signal and show as CrashExit, so this check
    // tells a reported failure from an aborted one.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // A display and a platform that cannot be opened share this exit status; only the text tells
    // them apart.
    QCOMPARE(run.exitCode, NoDisplayStatus);
    QCOMPARE(run.standardOutput, QString());
}

// The guiless main creates a QCoreApplication, so the test process needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
