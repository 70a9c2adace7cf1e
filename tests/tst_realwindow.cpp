// End to end, the way a person plays: the real executable in a real X server
// (an Xvfb this test starts), real mouse clicks and keys through xdotool, and
// a grab of the screen to see the marks where they were clicked.
#include "InkColumns.h"
#include "XServer.h"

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
#include <QTest>

#include <optional>
#include <utility>

using kadrel::test::GameCopy;
using kadrel::test::InkColumns;
using kadrel::test::SendKeys;
using kadrel::test::StartXvfb;
using kadrel::test::Xdotool;

namespace {

const QColor DarkGrey(128, 128, 128);
const QColor LightGrey(192, 192, 192);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
// The coach's corners: a win, a loss.
const QColor WinColour(0, 115, 0);
const QColor LossColour(168, 72, 0);

QString TheDisplay;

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

QByteArray ReadSettings(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// The real game, a copy of the program with its settings file in a folder of
// its own, running in the test's X server until it is quit.
class RunningGame {
public:
    explicit RunningGame(const QByteArray& settings) {
        QVERIFY(copy_.Start(TheDisplay, settings));
        window_ = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                           QStringLiteral("--name"), QStringLiteral("Kadrel 2.2")})
                      .section(QLatin1Char('\n'), 0, 0);
        QVERIFY(!window_.isEmpty());
        // The wait keeps the board it found.
        // NOLINTNEXTLINE(bugprone-assignment-in-if-condition)
        QTRY_VERIFY_WITH_TIMEOUT((board_ = FindBoard(GrabScreen())).has_value(), 20000);
        started_ = true;
    }

    bool Started() const { return started_; }
    QString Window() const { return window_; }
    QPoint Board() const { return *board_; }
    QString SettingsPath() const { return copy_.SettingsPath(); }

    // A click of the button (1 left, 3 right) at the centre of cell (x, y).
    void Click(int x, int y, const char* button = "1") const {
        const QPoint at = *board_ + QPoint(30 * x + 15, 30 * y + 15);
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QString::fromLatin1(button)});
    }
    // Keys sent to the game's window, as xdotool names them ("ctrl+z").
    void Keys(const QStringList& keys) const { SendKeys(window_, keys); }
    QColor CellPixel(int x, int y, QPoint inside) const {
        return GrabScreen().pixelColor(*board_ + QPoint(30 * x, 30 * y) + inside);
    }
    // Closes the box that shows (the end of a game, say) with Return.
    void CloseBox(const QString& titleStart) const {
        const QString box = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                     QStringLiteral("--name"), titleStart})
                                .section(QLatin1Char('\n'), 0, 0);
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
    bool Quit() { return copy_.Quit(window_); }

private:
    GameCopy copy_;
    QString window_;
    std::optional<QPoint> board_;
    bool started_ = false;
};

const QByteArray TwoPlayersByHand = "[Options]\r\nForbidden=Custom\r\nPlayers=2\r\nLevel=3\r\n";

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT

private slots:
    void playsWithTheMouseAndSavesOnQuit();
    void undoesAndAdvisesWithTheKeys();
};

void TestRealWindow::playsWithTheMouseAndSavesOnQuit() {
    RunningGame game(TwoPlayersByHand);
    QVERIFY(game.Started());
    const QPoint board = game.Board();
    // The caption the window manager shows is the window's own, nothing added.
    QCOMPARE(WindowManagerTitle(game.Window()), QStringLiteral("Kadrel 2.2"));

    game.Keys({QStringLiteral("F2")}); // custom mode: forbid by hand
    game.Click(3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(3, 3, {3, 2}), QColor(Qt::black), 10000);

    // The setup's only instruction shows whole in the status bar, under the
    // board's 16-pixel margin: its ink is as wide as the text's.
    const QImage screen = GrabScreen();
    screen.save(QStringLiteral("realwindow-setup.png"));
    const QRect status(board.x() - 16, board.y() - 16 + 153, 153, 19);
    const auto [first, last] = InkColumns(screen, status);
    QFont windowFont(QStringLiteral("Liberation Sans Narrow"));
    windowFont.setPointSize(8);
    const int textWidth = QFontMetrics(windowFont)
                              .tightBoundingRect(QStringLiteral("Clic droit pour cesser interdit"))
                              .width();
    QVERIFY2(first >= 0 && last - first + 1 >= textWidth - 2,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(last - first + 1).arg(textWidth)));
    game.Click(0, 0, "3"); // the right button starts play
    game.Click(0, 0);      // player 1: a cross
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(0, 0, {15, 15}), Blue, 10000);
    game.Click(2, 1); // player 2: a circle
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(2, 1, {3, 14}), Red, 10000);
    QCOMPARE(game.CellPixel(1, 1, {15, 15}), QColor(Qt::white));
    QCOMPARE(game.CellPixel(2, 1, {15, 15}), QColor(Qt::white));

    // A box has its own caption too.
    game.Keys({QStringLiteral("ctrl+a")});
    const QString endBox = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--name"), QStringLiteral("^Partie")})
                               .section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!endBox.isEmpty());
    QCOMPARE(WindowManagerTitle(endBox), QStringLiteral("Partie terminée"));
    game.CloseBox(QStringLiteral("^Partie"));

    QVERIFY(game.Quit());
    QCOMPARE(ReadSettings(game.SettingsPath()), TwoPlayersByHand);
}

void TestRealWindow::undoesAndAdvisesWithTheKeys() {
    RunningGame game(TwoPlayersByHand);
    QVERIFY(game.Started());
    game.Keys({QStringLiteral("F2")});
    game.Click(3, 3);      // one forbidden cell
    game.Click(0, 0, "3"); // play begins
    // Crosses on the top row, circles on the bottom one: player 1 to move,
    // who wins at (2, 0) and must, since player 2 threatens (2, 3).
    for (const QPoint cell : {QPoint(0, 0), QPoint(0, 3), QPoint(1, 0), QPoint(1, 3)})
        game.Click(cell.x(), cell.y());
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(1, 3, {3, 14}), Red, 10000);

    game.Keys({QStringLiteral("ctrl+z")});
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(1, 3, {3, 14}), QColor(Qt::white), 10000);
    game.Keys({QStringLiteral("ctrl+y")});
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(1, 3, {3, 14}), Red, 10000);

    // Conseil: the winning cell lights up.
    game.Keys({QStringLiteral("ctrl+h")});
    QTRY_VERIFY_WITH_TIMEOUT(game.CellPixel(2, 0, {15, 5}) != QColor(Qt::white), 10000);
    QCOMPARE(game.CellPixel(3, 0, {15, 5}), QColor(Qt::white));
    // Afficher l'analyse, through the menu's access letters: a win at (2, 0),
    // a loss everywhere else.
    game.Keys({QStringLiteral("alt+j"), QStringLiteral("f")});
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(3, 0, {3, 3}), LossColour, 10000);
    QCOMPARE(game.CellPixel(2, 0, {3, 3}), WinColour);
    GrabScreen().save(QStringLiteral("realwindow-coach.png"));

    // The winning move ends the game; undo reopens it.
    game.Click(2, 0);
    game.CloseBox(QStringLiteral("^Partie"));
    // The box covered the board: the window repaints once it has closed.
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(2, 0, {15, 15}), Blue, 10000);
    game.Keys({QStringLiteral("ctrl+z")});
    QTRY_COMPARE_WITH_TIMEOUT(game.CellPixel(2, 0, {3, 3}), WinColour, 10000);
    QVERIFY(game.Quit());
    // The coach changes nothing in the settings file.
    QCOMPARE(ReadSettings(game.SettingsPath()), TwoPlayersByHand);
}

int main(int argc, char** argv) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        qCritical("Xvfb, xdotool and xprop are needed: run scripts/install-deps");
        return 1;
    }
    QProcess xvfb;
    const std::optional<QString> display = StartXvfb(xvfb, QStringLiteral("640x480x24"));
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
