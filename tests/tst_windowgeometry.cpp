// The main window's geometry without a window: the client area that grows
// with the board, the sizes on offer for a screen and the steps between them,
// a grown window kept on its screen.
#include "ViewChoices.h"
#include "WindowGeometry.h"

#include <QTest>

using namespace kadrel;

namespace {

// The window's outer size at a zoom, as the game's window has it at scale 1:
// a 20-pixel menu bar and a 19-pixel status bar around the client area, and
// no frame.
QSize FrameAt(int zoom) {
    // The board side is rounded before the margins are added. At 150 %, 181.5 becomes 182, the
    // client area is 230 square and the outer size 230 x 269.
    return ClientAreaAt(zoom, qRound(121 * zoom / 100.0)) + QSize(0, 20 + 19);
}

} // namespace

class TestWindowGeometry : public QObject {
    Q_OBJECT

private slots:
    void clientAreaGrowsWithTheBoard_data();
    void clientAreaGrowsWithTheBoard();
    void offersWhatFits_data();
    void offersWhatFits();
    void stepsBetweenOfferedSizes_data();
    void stepsBetweenOfferedSizes();
    void keepsAGrownWindowInside_data();
    void keepsAGrownWindowInside();
};

// The board side is an input here, while the margin and the client side are the results expected
// for it.
void TestWindowGeometry::clientAreaGrowsWithTheBoard_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("boardSide");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("side");
    // The specified window: 16 + 121 + 16.
    QTest::newRow("100 %") << 100 << 121 << 16 << 153;
    // 121 * 1.5 is 181.5, rounded up to 182; with two margins of 24 that makes 230.
    QTest::newRow("150 %") << 150 << 182 << 24 << 230;
    QTest::newRow("200 %") << 200 << 242 << 32 << 306;
    QTest::newRow("300 %") << 300 << 363 << 48 << 459;
}

void TestWindowGeometry::clientAreaGrowsWithTheBoard() {
    QFETCH(int, zoom);
    QFETCH(int, boardSide);
    QFETCH(int, margin);
    QFETCH(int, side);
    QCOMPARE(BoardMarginAt(zoom), margin);
    QCOMPARE(ClientAreaAt(zoom, boardSide), QSize(side, side));
}

void TestWindowGeometry::offersWhatFits_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QList<int>>("offered");
    // The lists are compared in order, so the offered sizes must come in the order of BoardZooms,
    // smallest first.
    const QList<int> every(BoardZooms.begin(), BoardZooms.end());
    QTest::newRow("a common screen") << QSize(1920, 1040) << every;
    // 300 %: 459 x 498; 200 %: 306 x 345; 150 %: 230 x 269.
    QTest::newRow("exactly 300 %") << QSize(459, 498) << every;
    QTest::newRow("a pixel too narrow for 300 %") << QSize(458, 498) << QList<int>{100, 150, 200};
    QTest::newRow("a pixel too short for 300 %") << QSize(459, 497) << QList<int>{100, 150, 200};
    // Width and height must both fit: 640 is wide enough for 300 %, but 450 is less than the 498
    // it needs in height.
    QTest::newRow("a small screen") << QSize(640, 450) << QList<int>{100, 150, 200};
    QTest::newRow("exactly 150 %") << QSize(230, 269) << QList<int>{100, 150};
    // The height is ample, but 229 is one pixel less than the 230 needed.
    QTest::newRow("too small for 150 %") << QSize(229, 1000) << QList<int>{100};
    // The specified window is always there, even on a screen too small.
    QTest::newRow("smaller than the window") << QSize(100, 100) << QList<int>{100};
}

void TestWindowGeometry::offersWhatFits() {
    QFETCH(QSize, available);
    QFETCH(QList<int>, offered);
    // FrameAt is passed as a function, so OfferedZooms can ask for the outer size at a zoom
    // without knowing about menu or status bars.
    QCOMPARE(OfferedZooms(FrameAt, available), offered);
}

void TestWindowGeometry::stepsBetweenOfferedSizes_data() {
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("larger");  // 0: none
    QTest::addColumn<int>("smaller"); // 0: none
    const QList<int> every(BoardZooms.begin(), BoardZooms.end());
    QTest::newRow("100 % of every size") << every << 100 << 100 << 150 << 0;
    QTest::newRow("150 % of every size") << every << 150 << 150 << 200 << 100;
    QTest::newRow("200 % of every size") << every << 200 << 200 << 300 << 150;
    QTest::newRow("300 % of every size") << every << 300 << 300 << 0 << 200;
    // The chosen 300 is not on offer, so 150 shows. The steps count from there: nothing larger,
    // and 100 below.
    QTest::newRow("300 % on a small screen") << QList<int>{100, 150} << 300 << 150 << 0 << 100;
    QTest::newRow("200 % on the smallest") << QList<int>{100} << 200 << 100 << 0 << 0;
}

void TestWindowGeometry::stepsBetweenOfferedSizes() {
    QFETCH(QList<int>, offered);
    QFETCH(int, chosen);
    QFETCH(int, shown);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ShownZoom(chosen, offered), shown);
    // Steps start from the size shown, not the one chosen: with 300 chosen and 150 shown, a step
    // down must lead to 100. An absent step becomes 0, which is no zoom.
    QCOMPARE(LargerZoom(shown, offered).value_or(0), larger);
    QCOMPARE(SmallerZoom(shown, offered).value_or(0), smaller);
}

void TestWindowGeometry::keepsAGrownWindowInside_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");
    // The area starts at y = 30 and ends before x = 800 and y = 600, so a 300-pixel frame can have
    // its corner at (500, 300) at most.
    const QRect screen(0, 30, 800, 570);
    QTest::newRow("inside") << QRect(100, 100, 300, 300) << screen << QPoint(100, 100);
    QTest::newRow("past the right edge") << QRect(600, 100, 300, 300) << screen << QPoint(500, 100);
    QTest::newRow("past the bottom edge")
        << QRect(100, 400, 300, 300) << screen << QPoint(100, 300);
    QTest::newRow("past both") << QRect(700, 500, 300, 300) << screen << QPoint(500, 300);
    // The top edge counts as well: y moves from 0 down to the area's 30.
    QTest::newRow("above the area") << QRect(100, 0, 300, 300) << screen << QPoint(100, 30);
    // A frame of 900 cannot fit in 800 x 570, so the top left corner takes precedence and the
    // excess runs off to the right and below.
    QTest::newRow("larger than the area") << QRect(50, 50, 900, 900) << screen << QPoint(0, 30);
    // The limits include the area's own origin: 800 + 1024 - 300 gives 1524.
    QTest::newRow("another screen to the right")
        << QRect(1800, 100, 300, 300) << QRect(800, 0, 1024, 768) << QPoint(1524, 100);
}

void TestWindowGeometry::keepsAGrownWindowInside() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    const QRect kept = KeptInside(frame, area);
    QCOMPARE(kept.topLeft(), topLeft);
    // The frame is only moved, never shrunk, even when it is larger than the area.
    QCOMPARE(kept.size(), frame.size());
}

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
