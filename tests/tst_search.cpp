/*
 * Runs the computer's move search on small hand-built boards and compares the chosen cell, the
 * outcome and the ply with known answers. The tests of moves go through SearchFrom, which hides
 * how the two engines are called and returns a Choice; their _data slots repeat the rows for both
 * entries of Engines, so the engines must agree. IsBetter, the order of results, is tested alone.
 * The tests of the stop flag and of the restored board build an engine directly, because they look
 * at it or at the board afterwards. A cell's index is 4 * x + y, so cell 8 is (2, 0).
 */
#include "BoardText.h"
#include "FastSearch.h"
#include "MoveSearch.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

using namespace kadrel;
using kadrel::test::BoardFromIndexText;
using kadrel::test::BoardFromRows;

namespace {

// A move and its value as one search reports them. On a finished board x and y are both -1, so
// they must not be turned into a cell index before that is ruled out.
struct Choice {
    int x, y;
    SearchResult value;
};

// The search that defines the computer's moves, and the engine the game runs.
enum class Engine { Reference, Fast };
// The name becomes the prefix of the data rows, so a failure tells which engine gave the wrong
// answer. An engine added here is run through the data-driven tests of moves without further
// changes.
constexpr std::array<std::pair<Engine, const char*>, 2> Engines = {
    {{Engine::Reference, "reference"}, {Engine::Fast, "fast"}}};

// Runs a search as the computer thread does, with the ply-1 start cell fixed
// and the other start cells (the reference's) drawn from a seeded generator.
Choice SearchFrom(TBoard board, int level, int startCell, Engine engine = Engine::Reference) {
    // Seeded anew for each search, so that the start cells drawn at deeper plies repeat from run
    // to run and a failure can be reproduced.
    SeedRandom(99);
    const CellOutcomeTable& outcomes = OnePlayerCellOutcome;
    // Levels count from 1 and the table from 0: level 3 reads LevelDepths[2]. SearchPlies also
    // takes the board, because a nearly full one leaves fewer plies to look at.
    const int maxDepth = SearchPlies(LevelDepths[level - 1], board);
    if (engine == Engine::Fast) {
        FastSearch search;
        const SearchResult value = search.Execute(board, outcomes, maxDepth, startCell);
        // BestX and BestY are members that the search fills in, so they are read only after
        // Execute has returned.
        return {search.BestX, search.BestY, value};
    }
    // The reference engine works directly on the board it is given. Here that is SearchFrom's own
    // copy, so the caller's constant boards can serve again for the next start cell.
    ReferenceSearch search(board, outcomes, maxDepth, [startCell](int ply) {
        return ply == 1 ? startCell : RandomStartCell(ply);
    });
    const SearchResult value = search.Execute();
    return {search.BestX, search.BestY, value};
}

} // namespace

// Makes Engine a metatype, the form in which addColumn<Engine> and QFETCH carry it from a _data
// slot to its test.
Q_DECLARE_METATYPE(Engine)

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void isBetterOrdersResults_data();
    void isBetterOrdersResults();
    void playsTheSameCellFromEveryStart_data();
    void playsTheSameCellFromEveryStart();
    void equallyBadMovesFollowTheStartCell_data();
    void equallyBadMovesFollowTheStartCell();
    void firstImmediateWinAfterTheStartCell_data();
    void firstImmediateWinAfterTheStartCell();
    void noMoveOnAFinishedBoard_data();
    void noMoveOnAFinishedBoard();
    void leavesTheBoardUnchanged();
    void stopAbandonsTheSearch();
    void stopAbandonsTheFastEngine();
};

void TestSearch::isBetterOrdersResults_data() {
    QTest::addColumn<Outcome>("candidateOutcome");
    QTest::addColumn<int>("candidatePly");
    QTest::addColumn<Outcome>("bestOutcome");
    QTest::addColumn<int>("bestPly");
    QTest::addColumn<bool>("better");
    // For the computer: its win, then NoWinner, then player 1's win.
    const Outcome win = ComputerWon, none = NoWinner, loss = Player1Won;
    // In each row the first pair is the candidate and the second the best so far. A tie must give
    // false: the earlier move then stays, which is what makes the choice among equal moves depend
    // on the start cell.
    QTest::newRow("sooner win beats later win") << win << 1 << win << 3 << true;
    QTest::newRow("later win loses to sooner win") << win << 3 << win << 1 << false;
    QTest::newRow("equal win does not replace") << win << 3 << win << 3 << false;
    QTest::newRow("win beats no winner") << win << 9 << none << 2 << true;
    QTest::newRow("later no winner beats sooner") << none << 6 << none << 5 << true;
    QTest::newRow("equal no winner does not replace") << none << 5 << none << 5 << false;
    QTest::newRow("loss never beats no winner") << loss << 12 << none << 1 << false;
    QTest::newRow("no winner beats a loss") << none << 1 << loss << 6 << true;
    QTest::newRow("later loss beats sooner loss") << loss << 4 << loss << 2 << true;
    QTest::newRow("equal loss does not replace") << loss << 2 << loss << 2 << false;
    QTest::newRow("any result beats the initial loss at ply 0") << loss << 2 << loss << 0 << true;
}

void TestSearch::isBetterOrdersResults() {
    QFETCH(Outcome, candidateOutcome);
    QFETCH(int, candidatePly);
    QFETCH(Outcome, bestOutcome);
    QFETCH(int, bestPly);
    QFETCH(bool, better);
    const SearchResult candidate{candidateOutcome, candidatePly};
    const SearchResult best{bestOutcome, bestPly};
    QCOMPARE(IsBetter(candidate, best, ComputerTurn), better);

    // Player 1 sees the same order with the two wins swapped.
    auto mirror = [](SearchResult r) {
        // NoWinner has no side and stays as it is, and the ply never changes. A win for the
        // computer at ply 3 becomes one for player 1 at ply 3, which must rank the same when
        // player 1 is to move.
        if (r.outcome != NoWinner)
            r.outcome = r.outcome == ComputerWon ? Player1Won : ComputerWon;
        return r;
    };
    QCOMPARE(IsBetter(mirror(candidate), mirror(best), Player1Turn), better);
}

void TestSearch::playsTheSameCellFromEveryStart_data() {
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("ply");
    const TBoard worked = BoardFromIndexText("OX..OX.........#");
    const TBoard threat = BoardFromIndexText(".X...X.........#");
    // Player 1 holds (3, 1) and (1, 3), with (2, 2) open between them. Only a circle there stops
    // the line at once.
    const TBoard latestLoss = BoardFromRows("...X", "#..X", "...#", "OXO.");
    const TBoard lastEmpty = BoardFromIndexText("XOXOXOXOOXOXOX#.");
    for (const auto& [engine, name] : Engines) {
        // The computer wins at once with (2, 0), also at deeper levels.
        for (int level : {1, 2, 3})
            QTest::addRow("%s: immediate win, level %d", name, level)
                << engine << worked << level << 2 << 0 << ComputerWon << 1;
        // It blocks player 1's line at (2, 1).
        QTest::addRow("%s: block, level 1", name)
            << engine << threat << 1 << 2 << 1 << NoWinner << 2;
        // Deeper, player 1 still wins at ply 4, whatever the computer does.
        QTest::addRow("%s: block, level 2", name)
            << engine << threat << 2 << 2 << 1 << Player1Won << 4;
        // Both deeper levels must report the loss at ply 4, whereas level 1 ends at ply 2 with no
        // winner yet. The move itself stays the block at (2, 1).
        QTest::addRow("%s: block, level 3", name)
            << engine << threat << 3 << 2 << 1 << Player1Won << 4;
        // Every move but (2, 2) loses at ply 2; (2, 2) loses at ply 4.
        QTest::addRow("%s: latest loss", name)
            << engine << latestLoss << 2 << 2 << 2 << Player1Won << 4;
        // One Empty cell: the search looks one ply ahead and plays it.
        QTest::addRow("%s: last empty cell", name)
            << engine << lastEmpty << 5 << 3 << 3 << ComputerWon << 1;
    }
}

void TestSearch::playsTheSameCellFromEveryStart() {
    QFETCH(Engine, engine);
    QFETCH(TBoard, board);
    QFETCH(int, level);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(Outcome, outcome);
    QFETCH(int, ply);
    // Occupied cells are start cells too, so the engine has to step past them. These boards have a
    // single best move, hence the start cell must not alter the answer.
    for (int start = 0; start < CellCount; ++start) {
        const Choice choice = SearchFrom(board, level, start, engine);
        QCOMPARE(choice.x, x);
        QCOMPARE(choice.y, y);
        QCOMPARE(choice.value.outcome, outcome);
        QCOMPARE(choice.value.ply, ply);
    }
}

void TestSearch::equallyBadMovesFollowTheStartCell_data() {
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<int>("level");
    for (const auto& [engine, name] : Engines)
        for (int level : {1, 2, 3})
            QTest::addRow("%s: level %d", name, level) << engine << level;
}

void TestSearch::equallyBadMovesFollowTheStartCell() {
    QFETCH(Engine, engine);
    QFETCH(int, level);
    // Player 1 threatens (2, 0) and (3, 1): every move loses at ply 2, and the
    // computer plays the first Empty cell at or after the start cell.
    const TBoard twoThreats = BoardFromRows("XX..", ".O..", "..OX", "O..X");
    for (int start = 0; start < CellCount; ++start) {
        int expected = start;
        // The walk wraps round the end of the board: from cell 14, cells 14, 15 and 0 hold
        // crosses, so cell 1 is expected. It ends because the board has Empty cells.
        while (twoThreats[expected] != Empty)
            expected = (expected + 1) % CellCount;
        const Choice choice = SearchFrom(twoThreats, level, start, engine);
        QCOMPARE(CellIndex(choice.x, choice.y), expected);
        QCOMPARE(choice.value, (SearchResult{Player1Won, 2}));
    }
    // Two starts written out by hand, as a check on the loop above: cell 0 is taken, so the move
    // is (0, 1), while cell 9 is itself Empty and gives (2, 1).
    const Choice fromZero = SearchFrom(twoThreats, level, 0, engine);
    QCOMPARE(CellIndex(fromZero.x, fromZero.y), CellIndex(0, 1));
    const Choice fromNine = SearchFrom(twoThreats, level, 9, engine);
    QCOMPARE(fromNine.x, 2);
    QCOMPARE(fromNine.y, 1);
}

void TestSearch::firstImmediateWinAfterTheStartCell_data() {
    QTest::addColumn<Engine>("engine");
    for (const auto& [engine, name] : Engines)
        QTest::newRow(name) << engine;
}

void TestSearch::firstImmediateWinAfterTheStartCell() {
    QFETCH(Engine, engine);
    // Two immediate wins for the computer, at (2, 0) (cell 8) and (2, 3) (cell 11).
    const TBoard twoWins = BoardFromRows("OO..", "X..X", "...X", "OO..");
    for (int level = 1; level <= 5; ++level) {
        for (int start = 0; start < CellCount; ++start) {
            // Starting at 9, 10 or 11, the search meets cell 11 before it comes back to cell 8.
            // From 0 to 8 it meets cell 8 first, and from 12 to 15 it wraps round to it.
            const int expected = start >= 9 && start <= 11 ? 11 : 8;
            const Choice choice = SearchFrom(twoWins, level, start, engine);
            QCOMPARE(CellIndex(choice.x, choice.y), expected);
            QCOMPARE(choice.value, (SearchResult{ComputerWon, 1}));
        }
    }
}

void TestSearch::noMoveOnAFinishedBoard_data() {
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<Outcome>("outcome");
    for (const auto& [engine, name] : Engines) {
        QTest::addRow("%s: player 1 has a line", name)
            << engine << BoardFromRows("XXX.", "OO..", "....", "....") << Player1Won;
        QTest::addRow("%s: full board", name)
            << engine << BoardFromRows("XXOO", "OOXX", "XXOO", "OOXX") << NoWinner;
    }
}

void TestSearch::noMoveOnAFinishedBoard() {
    QFETCH(Engine, engine);
    QFETCH(TBoard, board);
    QFETCH(Outcome, outcome);
    const Choice choice = SearchFrom(board, 3, 0, engine);
    // No move is made, yet the value still tells how the game stands, at ply 0.
    QCOMPARE(choice.x, -1);
    QCOMPARE(choice.y, -1);
    QCOMPARE(choice.value.outcome, outcome);
    QCOMPARE(choice.value.ply, 0);
}

void TestSearch::leavesTheBoardUnchanged() {
    const TBoard before = BoardFromRows("X...", ".O..", "..#.", "....");
    TBoard board = before;
    const CellOutcomeTable& outcomes = OnePlayerCellOutcome;
    // The engine tries its marks on this very board and has to take them back, so the comparison
    // needs the copy made before. The check of BestX shows that a move was really chosen.
    ReferenceSearch search(board, outcomes, 6);
    search.Execute();
    QCOMPARE(board, before);
    QVERIFY(search.BestX >= 0);
}

void TestSearch::stopAbandonsTheSearch() {
    TBoard board{};
    const CellOutcomeTable& outcomes = OnePlayerCellOutcome;
    std::atomic<bool> stop{false};
    int startCalls = 0;
    // Requests the stop from inside the search, after a few calls have begun.
    ReferenceSearch search(
        board, outcomes, 8,
        [&](int) {
            // The start cell function is called from within the search, which makes it a fixed
            // point at which to raise the flag, without a second thread or a timing race.
            if (++startCalls == 5)
                stop = true;
            return 0;
        },
        &stop);
    QVERIFY_THROWS_EXCEPTION(EAbort, search.Execute());
    // The calls that were pending leave their tentative marks behind.
    QCOMPARE(int(EmptyCellCount(board)), 16 - 5);
}

void TestSearch::stopAbandonsTheFastEngine() {
    // A Diagonal opening at level 5: thousands of positions, so the stop
    // flag is read during the search.
    const TBoard opening = BoardFromRows("....", ".#..", "..#.", "....");
    // The flag is up before the search begins, so the test does not depend on how fast the engine
    // is. BestX must then stay at -1, not hold a half-searched move.
    std::atomic<bool> stop{true};
    FastSearch search(&stop);
    QVERIFY_THROWS_EXCEPTION(EAbort, search.Execute(opening, OnePlayerCellOutcome, 12, 0));
    QCOMPARE(search.BestX, -1);
    // The same engine searches again once the flag is down.
    stop = false;
    // The engine keeps the pointer to the flag, so lowering the flag is enough. This search must
    // not be disturbed by what the abandoned one left behind.
    search.Execute(opening, OnePlayerCellOutcome, 12, 0);
    QVERIFY(search.BestX >= 0);
}

// The tests need no window, so this main creates no GUI application and runs without a display.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
