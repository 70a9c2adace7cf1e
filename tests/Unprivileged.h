// A copy of this test program run as a user whom permission bits stop: this
// user, or "nobody" when the tests run as root (whom they do not stop),
// through runuser. The copy lives in a scratch folder that nobody can reach
// whatever the folders above the build tree allow.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace kadrel::test {

class UnprivilegedCopy {
public:
    static bool IsRoot() { return ::geteuid() == 0; }

    // Makes the copy (for root: in this process, the program itself serves
    // otherwise); false when it could not be made.
    bool Prepare() {
        if (!IsRoot())
            return true;
        constexpr QFile::Permissions ReadAndRun = QFile::ReadOwner | QFile::ReadGroup |
                                                  QFile::ReadOther | QFile::ExeOwner |
                                                  QFile::ExeGroup | QFile::ExeOther;
        program_ = folder_.filePath(QStringLiteral("unprivileged"));
        return folder_.isValid() &&
               QFile::setPermissions(folder_.path(), ReadAndRun | QFile::WriteOwner) &&
               QFile::copy(QCoreApplication::applicationFilePath(), program_) &&
               QFile::setPermissions(program_, ReadAndRun);
    }

    // Runs the copy with these arguments until it ends; its exit code, or -1
    // when it did not end normally. Its standard output goes to `output`.
    int Run(const QStringList& arguments, QByteArray* output = nullptr) const {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (IsRoot())
            process.start(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                      QStringLiteral("--"), program_} +
                              arguments);
        else
            process.start(QCoreApplication::applicationFilePath(), arguments);
        const bool ended = process.waitForFinished(60000);
        if (output)
            *output = process.readAllStandardOutput();
        return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private:
    QTemporaryDir folder_;
    QString program_;
};

} // namespace kadrel::test
