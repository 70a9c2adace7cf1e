// The tests that run the real game in an X server of their own: an Xvfb on a
// free display, and xdotool to send it the player's keys and clicks.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace kadrel::test {

// Starts Xvfb with one screen of `screen` ("640x480x24") on a free display
// and waits until it accepts clients; gives the display's name.
inline std::optional<QString> StartXvfb(QProcess& xvfb, const QString& screen) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int number = 100 + QRandomGenerator::global()->bounded(800);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        QString display = QStringLiteral(":%1").arg(number);
        xvfb.start(QStringLiteral("Xvfb"),
                   {display, QStringLiteral("-screen"), QStringLiteral("0"), screen,
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb.waitForStarted())
            return std::nullopt;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        QDeadlineTimer deadline(20000);
        while (!QFile::exists(socket) && xvfb.state() == QProcess::Running &&
               !deadline.hasExpired())
            xvfb.waitForFinished(50);
        if (QFile::exists(socket) && xvfb.state() == QProcess::Running)
            return display;
    }
    return std::nullopt;
}

// Runs xdotool and gives what it printed.
inline QString Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Keys sent to a window, as xdotool names them ("ctrl+z").
inline void SendKeys(const QString& window, const QStringList& keys) {
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    for (const QString& key : keys)
        Xdotool({QStringLiteral("key"), key});
}

// The real game (KADREL_EXECUTABLE) as a player runs it: a copy of the program
// with its settings file in a folder of its own, on an X server. What still
// runs at the end of the test is killed.
class GameCopy {
public:
    GameCopy() = default;
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;
    ~GameCopy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(20000);
        }
    }

    // Starts the copy on `display` with these settings, and these variables
    // added to the test's environment. False when it could not start.
    bool Start(const QString& display, const QByteArray& settings,
               const QProcessEnvironment& added = {}) {
        const QString program = folder_.filePath(QStringLiteral("kadrel"));
        if (!QFile::copy(qEnvironmentVariable("KADREL_EXECUTABLE"), program))
            return false;
        QFile file(SettingsPath());
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            return false;
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(added);
        process_.setProcessEnvironment(environment);
        process_.start(program, {});
        return process_.waitForStarted();
    }

    QString SettingsPath() const { return folder_.filePath(QStringLiteral("Kadrel.ini")); }
    // A file of that name beside the program, such as one written before the
    // copy starts.
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    // Quits with the menu's shortcut; true when the program ends normally.
    bool Quit(const QString& window) {
        SendKeys(window, {QStringLiteral("ctrl+q")});
        return process_.waitForFinished(20000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

} // namespace kadrel::test
