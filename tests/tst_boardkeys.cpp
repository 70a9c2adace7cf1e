// The keys of the board: which keys and modifiers the board takes, and the
// moves of the focused cell with their wrap-around at the edges.
#include "BoardKeys.h"

#include <QTest>

using namespace kadrel;

class TestBoardKeys : public QObject {
    Q_OBJECT

private slots:
    void keysOfTheBoard_data();
    void keysOfTheBoard();
    void movesWrapAroundTheEdges_data();
    void movesWrapAroundTheEdges();
    void fourStepsOneWayComeBack();
};

void TestBoardKeys::keysOfTheBoard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("known");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The board's own keys, with and without the keypad's flag: each row is
    // looked up both ways. (What each key does, the view's test drives.)
    QTest::newRow("Down") << int(Qt::Key_Down) << none << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << none << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << ctrl << true;
    // Other keys and other modifiers are left to the window: shortcuts, menus.
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << ctrl << false;
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                                << false;
    QTest::newRow("F2") << int(Qt::Key_F2) << none << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << false;
}

void TestBoardKeys::keysOfTheBoard() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, known);
    const BoardKey* boardKey = FindBoardKey(key, modifiers);
    QCOMPARE(boardKey != nullptr, known);
    // The keypad's keys act as the others do.
    QCOMPARE(FindBoardKey(key, modifiers | Qt::KeypadModifier), boardKey);
}

void TestBoardKeys::movesWrapAroundTheEdges_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QPoint>("to");
    const QPoint left(-1, 0), right(1, 0), up(0, -1), down(0, 1);
    QTest::newRow("right inside") << QPoint(0, 0) << right << QPoint(1, 0);
    QTest::newRow("right from column 4") << QPoint(3, 2) << right << QPoint(0, 2);
    QTest::newRow("left from column 1") << QPoint(0, 1) << left << QPoint(3, 1);
    QTest::newRow("left inside") << QPoint(2, 3) << left << QPoint(1, 3);
    QTest::newRow("down from row 4") << QPoint(1, 3) << down << QPoint(1, 0);
    QTest::newRow("down inside") << QPoint(0, 0) << down << QPoint(0, 1);
    QTest::newRow("up from row 1") << QPoint(2, 0) << up << QPoint(2, 3);
    QTest::newRow("up inside") << QPoint(3, 3) << up << QPoint(3, 2);
}

void TestBoardKeys::movesWrapAroundTheEdges() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, step);
    QFETCH(QPoint, to);
    QCOMPARE(SteppedCell(from, step), to);
}

void TestBoardKeys::fourStepsOneWayComeBack() {
    for (const BoardKey& key : BoardKeys) {
        if (key.step.isNull())
            continue;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                QPoint cell(x, y);
                QList<QPoint> visited;
                for (int i = 0; i < 4; ++i) {
                    cell = SteppedCell(cell, key.step);
                    QVERIFY(cell.x() >= 0 && cell.x() < 4 && cell.y() >= 0 && cell.y() < 4);
                    QVERIFY(!visited.contains(cell));
                    visited.append(cell);
                }
                QCOMPARE(cell, QPoint(x, y));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestBoardKeys)
#include "tst_boardkeys.moc"
