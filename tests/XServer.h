// The tests that run the real game in an X server of their own: an Xvfb on a
// free display, and xdotool to send it the player's keys and clicks.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>

namespace kadrel::test {

// Starts Xvfb with one screen of `screen` ("640x480x24") on a free display
// and waits until it accepts clients; gives the display's name.
inline std::optional<QString> StartXvfb(QProcess& xvfb, const QString& screen) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int number = 100 + QRandomGenerator::global()->bounded(800);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        const QString display = QStringLiteral(":%1").arg(number);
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

} // namespace kadrel::test
