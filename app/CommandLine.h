// The program's command line, read before any window system is touched:
// "--help" and "--version" answer on standard output and end the program, an
// unknown option or a stray argument is an error on standard error, and the
// options of Qt's own applications (-platform, -display, -style...) pass on
// to the application untouched.
#pragma once

#include <QString>
#include <QStringList>

namespace kadrel {

// Exit status of a command line that cannot be used.
constexpr int UsageErrorStatus = 2;

struct CommandLineRequest {
    bool runGame = true; // false: end at once with exitStatus, after printing
    int exitStatus = 0;
    QString standardOutput;
    QString standardError;
};

// arguments: the whole command line, the program's name first.
CommandLineRequest ReadCommandLine(const QStringList& arguments);

// The texts of --help and --version.
QString UsageText();
QString VersionText();

} // namespace kadrel
