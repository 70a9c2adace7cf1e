// A scratch folder for the tests of where a copy keeps its files: a program
// folder and a home inside it.
#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace kadrel::test {

struct InstallScratch {
    QTemporaryDir dir;
    QString root = dir.path();
    QString program = root + QStringLiteral("/program/"); // with its trailing '/'
    QString home = root + QStringLiteral("/home");

    // Makes the two folders; false when they could not be made.
    bool Make() const { return dir.isValid() && QDir().mkpath(program) && QDir().mkpath(home); }
};

} // namespace kadrel::test
