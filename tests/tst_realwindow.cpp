// End to end, the way a person plays: the real executable in a real X server
// (an Xvfb this test starts), real mouse clicks and keys through xdotool, and
// a grab of the screen to see the marks where they were clicked.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <utility>

namespace {

const QColor DarkGrey(128, 128, 128);
const QColor LightGrey(192, 192, 192);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

QString TheDisplay;

// Starts Xvfb on a free display and waits until it accepts clients.
std::optional<QString> StartXvfb(QProcess& xvfb) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int number = 100 + QRandomGenerator::global()->bounded(800);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        const QString display = QStringLiteral(":%1").arg(number);
        xvfb.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("640x480x24"),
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

QString Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The top-left pixel of the board: the first place on the screen where an
// empty cell picture starts (dark bevel, then white inside, light bevel).
std::optional<QPoint> FindBoard(const QImage& screen) {
    for (int y = 0; y + 120 < screen.height(); ++y)
        for (int x = 0; x + 120 < screen.width(); ++x)
            if (screen.pixelColor(x, y) == DarkGrey &&
                screen.pixelColor(x + 1, y + 1) == DarkGrey &&
                screen.pixelColor(x + 2, y + 2) == Qt::white &&
                screen.pixelColor(x + 29, y + 29) == LightGrey &&
                screen.pixelColor(x + 28, y + 28) == LightGrey &&
                screen.pixelColor(x + 30, y + 30) == DarkGrey &&
                screen.pixelColor(x + 120, y + 120) == Qt::white)
                return QPoint(x, y);
    return std::nullopt;
}

QImage GrabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The title the window manager receives for a window (its _NET_WM_NAME).
QString WindowManagerTitle(const QString& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    xprop.waitForFinished(20000);
    // _NET_WM_NAME(UTF8_STRING) = "Kadrel 2.2"
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = line.indexOf(QLatin1Char('"'));
    return quote < 0 ? line : line.mid(quote + 1).chopped(1);
}

// The first and last columns of dark ink in a part of the screen.
std::pair<int, int> InkColumns(const QImage& screen, const QRect& area) {
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(screen.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT

private slots:
    void playsWithTheMouseAndSavesOnQuit();
};

void TestRealWindow::playsWithTheMouseAndSavesOnQuit() {
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("kadrel"));
    QVERIFY(QFile::copy(QString::fromLocal8Bit(qgetenv("KADREL_EXECUTABLE")), program));
    QFile settings(folder.filePath(QStringLiteral("Kadrel.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Options]\r\nForbidden=Custom\r\nPlayers=2\r\nLevel=3\r\n");
    settings.close();

    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), TheDisplay);
    game.setProcessEnvironment(environment);
    game.start(program, {});
    QVERIFY(game.waitForStarted());

    const QString window = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--name"), QStringLiteral("Kadrel 2.2")})
                               .section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!window.isEmpty());
    std::optional<QPoint> board;
    QTRY_VERIFY_WITH_TIMEOUT((board = FindBoard(GrabScreen())).has_value(), 20000);

    auto click = [&](int x, int y, const char* button = "1") {
        const QPoint at = *board + QPoint(30 * x + 15, 30 * y + 15);
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QString::fromLatin1(button)});
    };
    auto cellPixel = [&](int x, int y, QPoint inside) {
        return GrabScreen().pixelColor(*board + QPoint(30 * x, 30 * y) + inside);
    };
    // The caption the window manager shows is the window's own, nothing added.
    QCOMPARE(WindowManagerTitle(window), QStringLiteral("Kadrel 2.2"));

    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Xdotool({QStringLiteral("key"), QStringLiteral("F2")}); // custom mode: forbid by hand
    click(3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(cellPixel(3, 3, {3, 2}), QColor(Qt::black), 10000);

    // The setup's only instruction shows whole in the status bar, under the
    // board's 16-pixel margin: its ink is as wide as the text's.
    const QImage screen = GrabScreen();
    screen.save(QStringLiteral("realwindow-setup.png"));
    const QRect status(board->x() - 16, board->y() - 16 + 153, 153, 19);
    const auto [first, last] = InkColumns(screen, status);
    QFont windowFont(QStringLiteral("Liberation Sans Narrow"));
    windowFont.setPointSize(8);
    const int textWidth = QFontMetrics(windowFont)
                              .tightBoundingRect(QStringLiteral("Clic droit pour cesser interdit"))
                              .width();
    QVERIFY2(first >= 0 && last - first + 1 >= textWidth - 2,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(last - first + 1).arg(textWidth)));
    click(0, 0, "3"); // the right button starts play
    click(0, 0);      // player 1: a cross
    QTRY_COMPARE_WITH_TIMEOUT(cellPixel(0, 0, {15, 15}), Blue, 10000);
    click(2, 1); // player 2: a circle
    QTRY_COMPARE_WITH_TIMEOUT(cellPixel(2, 1, {3, 14}), Red, 10000);
    QCOMPARE(cellPixel(1, 1, {15, 15}), QColor(Qt::white));
    QCOMPARE(cellPixel(2, 1, {15, 15}), QColor(Qt::white));

    // A box has its own caption too.
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    const QString endBox = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--name"), QStringLiteral("^Partie")})
                               .section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!endBox.isEmpty());
    QCOMPARE(WindowManagerTitle(endBox), QStringLiteral("Partie terminée"));
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), endBox});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    QVERIFY(game.waitForFinished(20000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(),
             QByteArray("[Options]\r\nForbidden=Custom\r\nPlayers=2\r\nLevel=3\r\n"));
}

int main(int argc, char** argv) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        qCritical("Xvfb, xdotool and xprop are needed: run scripts/install-deps");
        return 1;
    }
    QProcess xvfb;
    const std::optional<QString> display = StartXvfb(xvfb);
    if (!display) {
        qCritical("Xvfb did not start");
        return 1;
    }
    TheDisplay = *display;
    qputenv("DISPLAY", TheDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result;
    {
        QGuiApplication app(argc, argv);
        TestRealWindow test;
        result = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return result;
}

#include "tst_realwindow.moc"
