// The program's command line, read before any window system is touched:
// "--help" and "--version" answer on standard output and end the program, one
// argument that is no option names a saved game to open in the review, an
// unknown option or a second file is an error on standard error, and the
// options of Qt's own applications (-platform, -display, -style...) pass on
// to the application, in the form Qt reads them.
#pragma once

#include <QString>
#include <QStringList>

namespace kadrel {

// Exit status of a command line that cannot be used.
constexpr int UsageErrorStatus = 2;
// Exit status of a game that could not open its window: no display, or a
// window system platform that Qt could not load.
constexpr int NoDisplayStatus = 1;

struct CommandLineRequest {
    bool runGame = true; // false: end at once with exitStatus, after printing
    int exitStatus = 0;
    QString standardOutput;
    QString standardError;
    // The command line that the application object gets when the game runs:
    // Qt's options, each value after its option ("-platform=offscreen",
    // which Qt would not see, becomes "-platform", "offscreen").
    QStringList qtArguments;
    // The saved game to open in the review as the window opens, if any.
    QString gameFile;
};

// arguments: the whole command line, the program's name first.
CommandLineRequest ReadCommandLine(const QStringList& arguments);

// The texts of --help and --version.
QString UsageText();
QString VersionText();
// What the window system's start tries, read as Qt reads it from its
// command line (ReadCommandLine's qtArguments) and from the environment: the
// display, from the last -display or --display, else the DISPLAY variable;
// the platform, from the last -platform or --platform, else the
// QT_QPA_PLATFORM variable (empty: Qt's own choice).
QString DisplayTried(const QStringList& qtArguments, const QString& displayVariable);
QString PlatformTried(const QStringList& qtArguments, const QString& platformVariable);

// The line on standard error when no display can be opened; display: the
// display tried, empty when none was named.
QString NoDisplayText(const QString& display);
// The line on standard error when Qt cannot load the platform; platform: the
// platform tried, empty when none was named.
QString NoPlatformText(const QString& platform);

} // namespace kadrel
