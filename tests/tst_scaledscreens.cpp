// The real game on scaled screens: the executable in an X server of its own
// with a 1024 x 768 screen, run at the scale factors 1, 1.5 and 2
// (QT_SCALE_FACTOR). Every window it opens (the main window, the end of a
// game's box, the statistics box, the about box and the help window) fits the
// screen, the main window keeps its size, and the checks of the forbidden
// cells stay regular on a grab of the screen. At 200 %, chosen by the
// player, the window grows, fits, and plays where it is clicked.
#include "RegularChecks.h"
#include "XServer.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using kadrel::test::CheckedCells;
using kadrel::test::GameCopy;
using kadrel::test::SendKeys;
using kadrel::test::StartXvfb;
using kadrel::test::Xdotool;

namespace {

const QSize ScreenSize(1024, 768);
const QColor DarkGrey(128, 128, 128);

// The main window's client area at scale 1: the board with its margins, and
// the status bar.
constexpr int ClientWidth = 153;

QString TheDisplay;

// Two players on the diagonal layout: a new game shows two forbidden cells.
const QByteArray TwoPlayersDiagonal = "[Options]\r\nForbidden=Diagonal\r\nPlayers=2\r\nLevel=3\r\n";

QImage GrabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The length of the run of `colour` from `start` on, one step at a time.
int RunLength(const QImage& screen, QPoint start, QPoint step, const QColor& colour) {
    int length = 0;
    for (QPoint at = start; screen.rect().contains(at) && screen.pixelColor(at) == colour;
         at += step)
        ++length;
    return length;
}

// The top-left pixel of the board in an area of the screen: where the top
// and left edges of the first cell's dark bevel meet, each as long as the
// cell (29 or 30 pixels of the picture).
std::optional<QPoint> FindBoard(const QImage& screen, const QRect& area, qreal scale) {
    const int edge = qFloor(29 * scale);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (RunLength(screen, {x, y}, {1, 0}, DarkGrey) >= edge &&
                RunLength(screen, {x, y}, {0, 1}, DarkGrey) >= edge)
                return QPoint(x, y);
    return std::nullopt;
}

// The real game, a copy of the program with its settings file in a folder of
// its own, on the test's X server at a scale factor.
class ScaledGame {
public:
    // view: the content of the view file written beside the settings, if any.
    ScaledGame(qreal scale, const QByteArray& settings, const QByteArray& view = {}) {
        if (!view.isEmpty()) {
            QFile file(copy_.FilePath(QStringLiteral("Kadrel.view")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(view) == view.size());
        }
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        QVERIFY(copy_.Start(TheDisplay, settings, scaled));
        window_ = Window(QStringLiteral("^Kadrel 2.2$"));
        QVERIFY(!window_.isEmpty());
        started_ = true;
    }
    bool Started() const { return started_; }
    QString MainWindow() const { return window_; }

    // The first shown window whose title matches, once it shows.
    static QString Window(const QString& title) {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
            .section(QLatin1Char('\n'), 0, 0);
    }
    // Where a window is on the screen, as the X server has it.
    static QRect Geometry(const QString& window) {
        const QStringList lines =
            Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                .split(QLatin1Char('\n'));
        QMap<QString, int> values;
        for (const QString& line : lines)
            values[line.section(QLatin1Char('='), 0, 0)] =
                line.section(QLatin1Char('='), 1).toInt();
        return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT"))};
    }
    bool Quit() { return copy_.Quit(window_); }
    QByteArray ReadFile(const QString& name) const {
        QFile file(copy_.FilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    GameCopy copy_;
    QString window_;
    bool started_ = false;
};

// Whether a window lies on the screen; says where it is.
bool FitsTheScreen(const char* name, const QString& window) {
    const QRect geometry = ScaledGame::Geometry(window);
    qInfo("%s: %d x %d at (%d, %d)", name, geometry.width(), geometry.height(), geometry.x(),
          geometry.y());
    return QRect(QPoint(0, 0), ScreenSize).contains(geometry);
}

} // namespace

class TestScaledScreens : public QObject {
    Q_OBJECT

private slots:
    void windowsFitAndChecksStayRegular_data();
    void windowsFitAndChecksStayRegular();
    void playsAtTwiceTheSize();
};

void TestScaledScreens::windowsFitAndChecksStayRegular_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestScaledScreens::windowsFitAndChecksStayRegular() {
    QFETCH(qreal, scale);
    ScaledGame game(scale, TwoPlayersDiagonal);
    QVERIFY(game.Started());
    const QString window = game.MainWindow();
    QVERIFY2(FitsTheScreen("main window", window), "main window");
    // The main window is as wide as its client area, scaled.
    const QRect main = ScaledGame::Geometry(window);
    QCOMPARE(main.width(), qCeil(ClientWidth * scale));

    // A new game on the diagonal layout: two forbidden cells, their checks
    // regular along every row and column of the screen's pixels.
    SendKeys(window, {QStringLiteral("F2")});
    bool regular = false;
    const auto showsTwoCheckedCells = [&] {
        const QImage screen = GrabScreen();
        const std::optional<QPoint> board = FindBoard(screen, main, scale);
        return board && CheckedCells(screen, *board, scale, regular).size() == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsTwoCheckedCells(), 20000);
    GrabScreen().save(QStringLiteral("scaledscreens-%1.png").arg(scale));
    QVERIFY2(regular, "the checks of a forbidden cell are uneven");

    // The end of the game's box.
    SendKeys(window, {QStringLiteral("ctrl+a")});
    const QString endBox = ScaledGame::Window(QStringLiteral("^Partie"));
    QVERIFY2(FitsTheScreen("end box", endBox), "end box");
    SendKeys(endBox, {QStringLiteral("Return")});

    // "Statistiques…" in the "Jeu" menu.
    SendKeys(window, {QStringLiteral("alt+j"), QStringLiteral("s")});
    const QString statistics = ScaledGame::Window(QStringLiteral("^Statistiques$"));
    GrabScreen().save(QStringLiteral("scaledscreens-statistics-%1.png").arg(scale));
    QVERIFY2(FitsTheScreen("statistics box", statistics), "statistics box");
    SendKeys(statistics, {QStringLiteral("Escape")});

    // "A propos", the last item of the "Aide" menu.
    SendKeys(window, {QStringLiteral("alt+a"), QStringLiteral("Up"), QStringLiteral("Return")});
    const QString about = ScaledGame::Window(QStringLiteral("^A propos$"));
    QVERIFY2(FitsTheScreen("about box", about), "about box");
    SendKeys(about, {QStringLiteral("Escape")});

    // The help window (F1).
    SendKeys(window, {QStringLiteral("F1")});
    const QString help = ScaledGame::Window(QStringLiteral("^Aide de Kadrel$"));
    QVERIFY2(FitsTheScreen("help window", help), "help window");

    QVERIFY(game.Quit());
}

void TestScaledScreens::playsAtTwiceTheSize() {
    // A player who chose 200 % and the marks of play, on a screen of plain
    // pixels.
    ScaledGame game(1, TwoPlayersDiagonal, "KadrelView 1\nZoom 200\nMarkPlay 1\nShowAnalysis 0\n");
    QVERIFY(game.Started());
    const QString window = game.MainWindow();
    QVERIFY2(FitsTheScreen("main window at 200 %", window), "main window");
    QCOMPARE(ScaledGame::Geometry(window).width(), 2 * ClientWidth);

    SendKeys(window, {QStringLiteral("F2")});
    bool regular = false;
    std::optional<QPoint> board;
    const auto showsTwoCheckedCells = [&] {
        const QImage screen = GrabScreen();
        board = FindBoard(screen, ScaledGame::Geometry(window), 2);
        return board && CheckedCells(screen, *board, 2, regular).size() == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsTwoCheckedCells(), 20000);
    QVERIFY2(regular, "the checks of a forbidden cell are uneven");

    // A click on the last pixel of cell (3, 0), 60 pixels wide: a cross
    // there, outlined as the last move.
    const QPoint lastPixel = *board + QPoint(4 * 60 - 1, 60 - 1);
    Xdotool({QStringLiteral("mousemove"), QString::number(lastPixel.x()),
             QString::number(lastPixel.y()), QStringLiteral("click"), QStringLiteral("1")});
    const auto pixel = [&](QPoint at) { return GrabScreen().pixelColor(*board + at); };
    QTRY_COMPARE_WITH_TIMEOUT(pixel({3 * 60 + 30, 30}), QColor(0, 0, 255), 10000);
    QCOMPARE(pixel({3 * 60 + 1, 1}), QColor(Qt::black));
    QCOMPARE(pixel({2 * 60 + 1, 1}), DarkGrey);
    GrabScreen().save(QStringLiteral("scaledscreens-zoom-200.png"));

    // Ctrl+- makes it smaller, Ctrl+0 takes it back to its specified size.
    SendKeys(window, {QStringLiteral("ctrl+minus")});
    QTRY_COMPARE_WITH_TIMEOUT(ScaledGame::Geometry(window).width(), 230, 10000);
    SendKeys(window, {QStringLiteral("ctrl+0")});
    QTRY_COMPARE_WITH_TIMEOUT(ScaledGame::Geometry(window).width(), ClientWidth, 10000);
    QVERIFY(game.Quit());
    QCOMPARE(game.ReadFile(QStringLiteral("Kadrel.ini")), TwoPlayersDiagonal);
    QCOMPARE(game.ReadFile(QStringLiteral("Kadrel.view")),
             QByteArray("KadrelView 1\nZoom 100\nMarkPlay 1\nShowAnalysis 0\n"));
}

int main(int argc, char** argv) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        qCritical("Xvfb and xdotool are needed: run scripts/install-deps");
        return 1;
    }
    QProcess xvfb;
    const std::optional<QString> display = StartXvfb(
        xvfb, QStringLiteral("%1x%2x24").arg(ScreenSize.width()).arg(ScreenSize.height()));
    if (!display) {
        qCritical("Xvfb did not start");
        return 1;
    }
    TheDisplay = *display;
    qputenv("DISPLAY", TheDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The test grabs the screen pixel for pixel: only the game is scaled.
    qunsetenv("QT_SCALE_FACTOR");
    int result;
    {
        QGuiApplication app(argc, argv);
        TestScaledScreens test;
        result = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return result;
}

#include "tst_scaledscreens.moc"
