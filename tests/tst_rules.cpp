/*
 * Checks the game's rules on small drawn boards, and the random draws against repeats from the
 * same seed. The board tests are mostly tables: a _data slot draws positions with BoardFromRows,
 * top row first, X for a cross, O for a circle, # for a forbidden cell and a dot for an empty one,
 * and its partner passes each to the function under test. The random generator, Board and
 * CellOutcome are shared by the whole program, so a test that compares the generator's draws seeds
 * it first, and the one that writes the shared board does so under a guard.
 */
#include "BoardText.h"
#include "KadrelTypes.h"
#include "ProgramState.h"

#include <QPoint>
#include <QTest>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

using namespace kadrel;
using kadrel::test::BoardFromRows;

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void winner_data();
    void winner();
    void winningLine_data();
    void winningLine();
    void circleLineFollowsTheGameOutcome_data();
    void circleLineFollowsTheGameOutcome();
    void emptyCellCount_data();
    void emptyCellCount();
    void changedCells_data();
    void changedCells();
    void reachable_data();
    void reachable();
    void tablesAgreeOnSides();
    void seededDrawsRepeat();
    void drawsCoverTheirRangeEvenly();
    void concurrentDrawsAreSafe();
    void injectedSourceReplacesTheGenerator();
};

void TestRules::winner_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<Outcome>("expected");
    auto row = [](const char* name, TBoard board, Outcome expected) {
        QTest::newRow(name) << board << expected;
    };
    row("all empty", BoardFromRows("....", "....", "....", "...."), NoWinner);
    // Three equal cells are not enough for a win: they must hold a cross or a circle, or the empty
    // board above would have a winner too.
    row("three forbidden in a row", BoardFromRows("###.", "....", "....", "...."), NoWinner);
    row("forbidden diagonal", BoardFromRows("#...", ".#..", "..#.", "...."), NoWinner);
    // A line is three cells, so an edge of four holds two of them, columns 0 to 2 and 1 to 3; both
    // are tried on the top edge.
    row("top edge from the left corner", BoardFromRows("XXX.", "....", "....", "...."), Player1Won);
    row("top edge from the right corner", BoardFromRows(".XXX", "....", "....", "...."),
        Player1Won);
    row("bottom edge", BoardFromRows("....", "....", "....", "XXX."), Player1Won);
    row("left edge", BoardFromRows("X...", "X...", "X...", "...."), Player1Won);
    row("right edge", BoardFromRows("....", "...X", "...X", "...X"), Player1Won);
    row("diagonal through (1,1)", BoardFromRows("X...", ".X..", "..X.", "...."), Player1Won);
    row("diagonal through (2,2)", BoardFromRows("....", ".X..", "..X.", "...X"), Player1Won);
    row("anti-diagonal through (1,2)", BoardFromRows("....", "..X.", ".X..", "X..."), Player1Won);
    row("column through (2,1)", BoardFromRows("..X.", "..X.", "..X.", "...."), Player1Won);
    row("row through (1,2)", BoardFromRows("....", "....", "XXX.", "...."), Player1Won);
    row("four in a row", BoardFromRows("....", "XXXX", "....", "...."), Player1Won);
    row("mixed marks complete nothing", BoardFromRows("XXO.", "OOX.", "....", "...."), NoWinner);
    // Marks pair up along the rows and alternate down the columns, and no diagonal has three
    // alike, so all 16 cells are filled without a win.
    row("full board without a line", BoardFromRows("XXOO", "OOXX", "XXOO", "OOXX"), NoWinner);
    // Boards that cannot arise in play: the first line in the fixed order decides.
    row("inner cross line before the top edge", BoardFromRows("XOOO", ".X..", "..X.", "...."),
        Player1Won);
    // Both sides have a line here: the circles' is centred on (1,2), the crosses' on (2,1).
    // Player2Won is expected only because lines through (1,2) are examined first; reordering the
    // lines would change this result.
    row("inner cell (1,2) before (2,1)", BoardFromRows("....", ".XXX", "OOO.", "...."), Player2Won);
    row("top edge before the bottom edge", BoardFromRows("OOO.", "....", "....", "XXX."),
        Player2Won);
}

void TestRules::winner() {
    QFETCH(TBoard, board);
    QFETCH(Outcome, expected);
    QCOMPARE(Winner(board, InitialCellOutcome), expected);
}

void TestRules::winningLine_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<QList<QPoint>>("line"); // (x the column, y the row); none: no line
    // Going through a typed parameter lets the rows below give their cells as braced lists, which
    // the << of a test row could not take directly.
    auto row = [](const char* name, TBoard board, const QList<QPoint>& line) {
        QTest::newRow(name) << board << line;
    };
    row("all empty", BoardFromRows("....", "....", "....", "...."), {});
    row("three forbidden in a row", BoardFromRows("###.", "....", "....", "...."), {});
    row("mixed marks", BoardFromRows("XXO.", "OOX.", "....", "...."), {});
    row("top edge from the left corner", BoardFromRows("XXX.", "....", "....", "...."),
        {{0, 0}, {1, 0}, {2, 0}});
    row("top edge from the right corner", BoardFromRows(".XXX", "....", "....", "...."),
        {{1, 0}, {2, 0}, {3, 0}});
    // Four alike contain two lines; the one from columns 0 to 2 is reported, and never all four
    // cells.
    row("four along the top edge: from the left corner",
        BoardFromRows("OOOO", "....", "....", "...."), {{0, 0}, {1, 0}, {2, 0}});
    row("bottom edge", BoardFromRows("....", "....", "....", ".OOO"), {{1, 3}, {2, 3}, {3, 3}});
    row("left edge", BoardFromRows("X...", "X...", "X...", "...."), {{0, 0}, {0, 1}, {0, 2}});
    row("right edge", BoardFromRows("....", "...O", "...O", "...O"), {{3, 1}, {3, 2}, {3, 3}});
    row("diagonal through (1,1)", BoardFromRows("X...", ".X..", "..X.", "...."),
        {{0, 0}, {1, 1}, {2, 2}});
    row("anti-diagonal through (1,2)", BoardFromRows("....", "..X.", ".X..", "X..."),
        {{2, 1}, {1, 2}, {0, 3}});
    row("column through (2,1)", BoardFromRows("..O.", "..O.", "..O.", "...."),
        {{2, 0}, {2, 1}, {2, 2}});
    row("row through (1,2)", BoardFromRows("....", "....", "XXX.", "...."),
        {{0, 2}, {1, 2}, {2, 2}});
    // The line that Winner reports when there are two.
    row("inner line before an edge", BoardFromRows("XOOO", ".X..", "..X.", "...."),
        {{0, 0}, {1, 1}, {2, 2}});
    row("inner cell (1,2) before (2,1)", BoardFromRows("....", ".XXX", "OOO.", "...."),
        {{0, 2}, {1, 2}, {2, 2}});
}

void TestRules::winningLine() {
    QFETCH(TBoard, board);
    QFETCH(QList<QPoint>, line);
    const std::optional<LineCells> found = WinningLine(board);
    QList<QPoint> cells;
    if (found)
        for (const int index : *found)
            cells << QPoint(CellColumn(index), CellRow(index));
    // The lists compare in order, so the sequence of cells matters as well: left to right along a
    // row, and from the top down for columns and diagonals. Without a line both lists are empty.
    QCOMPARE(cells, line);
    // Its mark is the one whose win Winner reports.
    if (found)
        QCOMPARE(Winner(board, InitialCellOutcome), InitialCellOutcome[board[found->front()]]);
    else
        QCOMPARE(Winner(board, InitialCellOutcome), NoWinner);
}

// A circle belongs to the computer in a one-player game and to player 2 otherwise, so the outcome
// of its line is looked up in a table instead of being fixed.
void TestRules::circleLineFollowsTheGameOutcome_data() {
    QTest::addColumn<Outcome>("circleOutcome");
    QTest::newRow("before the first game") << Player2Won;
    QTest::newRow("one-player game") << ComputerWon;
    QTest::newRow("two-player game") << Player2Won;
}

void TestRules::circleLineFollowsTheGameOutcome() {
    QFETCH(Outcome, circleOutcome);
    CellOutcomeTable table = InitialCellOutcome;
    table[Circle] = circleOutcome;
    const TBoard rightEdge = BoardFromRows("....", "...O", "...O", "...O");
    QCOMPARE(Winner(rightEdge, table), circleOutcome);

    // The module-level query reads the shared board and table.
    const test::ProgramStateGuard restoresTheSharedState;
    // The guard has to exist before these writes. A failing QCOMPARE returns from the function at
    // once, so plain statements placed after it to restore the globals would be skipped.
    Board = rightEdge;
    CellOutcome = table;
    QCOMPARE(Winner(), circleOutcome);
}

void TestRules::emptyCellCount_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<int>("expected");
    QTest::newRow("all empty") << BoardFromRows("....", "....", "....", "....") << 16;
    QTest::newRow("full") << BoardFromRows("XXOO", "OOXX", "XXOO", "OO##") << 0;
    // Two forbidden cells and two marks leave 16 - 4 = 12.
    QTest::newRow("forbidden cells are not empty")
        << BoardFromRows("#...", "....", "...#", "X..O") << 12;
}

void TestRules::emptyCellCount() {
    QFETCH(TBoard, board);
    QFETCH(int, expected);
    QCOMPARE(int(EmptyCellCount(board)), expected);
}

void TestRules::changedCells_data() {
    QTest::addColumn<TBoard>("before");
    QTest::addColumn<TBoard>("after");
    QTest::addColumn<QList<int>>("changed");
    const TBoard start = BoardFromRows("#...", "....", "..X.", "....");
    QTest::newRow("the same board") << start << start << QList<int>{};
    QTest::newRow("a move") << start << BoardFromRows("#..O", "....", "..X.", "....")
                            << QList<int>{CellIndex(3, 0)};
    // The previous row with its boards swapped: a cell counts as changed whether it gains a mark
    // or loses one.
    QTest::newRow("a move taken back")
        << BoardFromRows("#..O", "....", "..X.", "....") << start << QList<int>{CellIndex(3, 0)};
    // Board order runs down each column before the next, index 4 * column + row, so the expected
    // cells are 0, 3, 10 and 15. Marks and forbidden cells count alike.
    QTest::newRow("a new layout, in board order")
        << start << BoardFromRows("....", "....", "....", "#..#")
        << QList<int>{CellIndex(0, 0), CellIndex(0, 3), CellIndex(2, 2), CellIndex(3, 3)};
}

void TestRules::changedCells() {
    QFETCH(TBoard, before);
    QFETCH(TBoard, after);
    QFETCH(QList<int>, changed);
    const std::vector<int> cells = ChangedCells(before, after);
    QCOMPARE(QList<int>(cells.begin(), cells.end()), changed);
}

// A position can be reached when the side to move has as many marks as the other, having begun, or
// one fewer, the other having begun. When the crosses must begin, circles to move need to be
// exactly one behind and crosses exactly level.
void TestRules::reachable_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<CellValue>("toMove");
    QTest::addColumn<bool>("eitherSideBegins");
    QTest::addColumn<bool>("crossesBegin");
    const TBoard empty{};
    QTest::newRow("the empty board, crosses") << empty << Cross << true << true;
    QTest::newRow("the empty board, circles: they began") << empty << Circle << true << false;
    QTest::newRow("as many marks, the circles began")
        << BoardFromRows("X...", "....", "....", "...O") << Circle << true << false;
    QTest::newRow("one mark fewer, the crosses began")
        << BoardFromRows("X...", "....", "....", "....") << Circle << true << true;
    QTest::newRow("one mark fewer, the circles began")
        << BoardFromRows("O...", "....", "....", "....") << Cross << true << false;
    QTest::newRow("the mover ahead")
        << BoardFromRows("X...", "....", "....", "....") << Cross << false << false;
    QTest::newRow("two marks behind")
        << BoardFromRows("X..X", "....", "....", "....") << Circle << false << false;
    // Three marks each would pass the count with the circles to move; the finished line alone
    // rules it out, since play would have stopped there.
    QTest::newRow("a completed line")
        << BoardFromRows("XXX.", "OO..", "O...", "....") << Circle << false << false;
    // Eight marks each and no line: the position counts as reachable although no cell is left to
    // play.
    QTest::newRow("a full board without a line")
        << BoardFromRows("XXOO", "OOXX", "XXOO", "OOXX") << Cross << true << true;
    QTest::newRow("Empty is no side") << empty << Empty << false << false;
    QTest::newRow("Forbidden is no side") << empty << Forbidden << false << false;
}

void TestRules::reachable() {
    QFETCH(TBoard, board);
    QFETCH(CellValue, toMove);
    QFETCH(bool, eitherSideBegins);
    QFETCH(bool, crossesBegin);
    QCOMPARE(IsReachable(board, toMove, FirstMovers::EitherSide), eitherSideBegins);
    QCOMPARE(IsReachable(board, toMove, FirstMovers::Crosses), crossesBegin);
}

void TestRules::tablesAgreeOnSides() {
    // The search reads one byte as the side to move and as its win.
    QCOMPARE(int(OpponentOf[Player1Turn]), int(ComputerTurn));
    // With the check above, taking the opponent twice leads back to the same side, as turns that
    // alternate require.
    QCOMPARE(int(OpponentOf[ComputerTurn]), int(Player1Turn));
    QCOMPARE(WinOf(ComputerTurn), ComputerWon);
    QCOMPARE(WinOf(Player1Turn), Player1Won);
    QCOMPARE(StateMarks[ComputerTurn], Circle);
    QCOMPARE(StateMarks[Player1Turn], Cross);
}

void TestRules::seededDrawsRepeat() {
    auto draws = [] {
        std::vector<int> values;
        values.reserve(50);
        for (int i = 0; i < 50; ++i)
            values.push_back(Random(16));
        return values;
    };
    SeedRandom(42);
    const auto first = draws();
    SeedRandom(42);
    QCOMPARE(draws(), first);
    SeedRandom(43);
    // Fifty draws from 16 values agree by chance once in 16 to the power 50, so equal runs would
    // mean that the seed is ignored.
    QVERIFY(draws() != first);
}

void TestRules::drawsCoverTheirRangeEvenly() {
    SeedRandom(7);
    for (int n : {1, 2, 3, 12, 16}) {
        std::vector<int> counts(n);
        // This gives 3000 expected hits per value whatever n is. The spread is at most about 53,
        // for n = 16, so the limits of 400 either way allow over seven times that.
        const int draws = 3000 * n;
        for (int i = 0; i < draws; ++i) {
            const int value = Random(n);
            // Checked before the value is used as an index: a failure returns here instead of
            // writing outside counts.
            QVERIFY(value >= 0 && value < n);
            ++counts[value];
        }
        for (int count : counts)
            QVERIFY2(count > 2600 && count < 3400, qPrintable(QString::number(count)));
    }
}

void TestRules::concurrentDrawsAreSafe() {
    // Each draw is whole: two threads drawing at once from one seeded
    // generator take, between them, exactly the draws that one thread would
    // have taken in a row, only shared out differently. A generator whose
    // state two draws corrupt would repeat or skip some.
    constexpr int DrawsEach = 1000000;
    SeedRandom(1);
    // The reference: all 2,000,000 draws taken by one thread from the same seed that the two
    // threads start from below.
    std::vector<int> inOneRow(std::size_t{2} * DrawsEach);
    for (int& draw : inOneRow)
        draw = Random(12);

    SeedRandom(1);
    std::latch bothReady(2); // so that the two threads draw at the same time
    auto drawMany = [&bothReady] {
        std::vector<int> draws(DrawsEach);
        // The latch opens when both threads arrive, each with its vector already allocated, so the
        // drawing loops overlap as far as possible.
        bothReady.arrive_and_wait();
        for (int& draw : draws)
            draw = Random(12);
        return draws;
    };
    std::vector<int> other;
    std::thread otherThread([&other, &drawMany] { other = drawMany(); });
    std::vector<int> together = drawMany();
    // The join must come before other is read: until then the second thread may still be writing
    // it.
    otherThread.join();
    together.insert(together.end(), other.begin(), other.end());

    // Which thread took which draw varies from run to run, so only the number of times each value
    // came up can be compared, and sorting both lists does that.
    std::sort(inOneRow.begin(), inOneRow.end());
    std::sort(together.begin(), together.end());
    QVERIFY(together == inOneRow);
    // And the next draw follows on from all of them.
    const int next = Random(1 << 30);
    // Sorted lists could agree by luck after a lost draw, so the generator's position is checked
    // too. The value in next was drawn before this new seed; replaying the same 2,000,000 draws
    // must lead to it again. The range of 1 << 30 makes a chance match far rarer than a range of
    // 12 would.
    SeedRandom(1);
    for (int i = 0; i < 2 * DrawsEach; ++i)
        Random(12);
    QCOMPARE(Random(1 << 30), next);
}

void TestRules::injectedSourceReplacesTheGenerator() {
    std::vector<int> asked;
    // The source receives the range and returns the draw itself. Answering n - 1, the highest
    // value allowed, gives 11 for Random(12) and 1 for Random(2).
    SetRandomSource([&](int n) {
        asked.push_back(n);
        return n - 1;
    });
    QCOMPARE(Random(12), 11);
    QCOMPARE(Random(2), 1);
    SetRandomSource({});
    // Each draw asked the source once, with its own range and in order.
    QCOMPARE(asked, (std::vector<int>{12, 2}));
}

// A core application is enough: QPoint comes from Qt Core, and nothing here opens a window.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
