// The exact analysis of a position, checked against a plain solver written
// here: a negamax over every continuation, memoised, with no pruning and no
// move ordering, that finds completed lines with the rules' own Winner.
//
// The sweep covers every opening (up to five Forbidden cells) with seeded
// random marks. KADREL_ANALYSIS_SEED changes the marks; KADREL_ANALYSIS_STRIDE
// takes one opening in that many (default 1: all; 3 in sanitized and debug
// builds, which run many times slower).
#include "BoardText.h"
#include "FastSearch.h"
#include "MoveSearch.h"
#include "PositionAnalysis.h"
#include "TestSettings.h"

#include <QTest>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <vector>

using namespace kadrel;
using kadrel::test::BoardFromIndexText;
using kadrel::test::BoardFromRows;

namespace {

// A result as one number in the order of preference of the side that plays:
// a win at ply q is 100 - q, a draw 0, a loss at ply q is q - 100.
constexpr int WinRank = 100;

// The same result one ply earlier, for the other side: the value of the move
// that led to a position whose best move has rank `rank`.
constexpr int RankOfTheMoveBefore(int rank) {
    if (rank > 0)
        return 1 - rank; // the other side wins at ply q: a loss at q + 1
    if (rank < 0)
        return -1 - rank; // the other side loses at ply q: a win at q + 1
    return 0;
}

MoveResult ResultOfRank(int rank) {
    if (rank > 0)
        return {MoveOutcome::Win, WinRank - rank};
    if (rank < 0)
        return {MoveOutcome::Loss, rank + WinRank};
    return {MoveOutcome::Draw, 0};
}

// Remembers the rank of every position it has valued. Positions are kept by
// the marks of the side to move and of the other side, so a position and its
// colours swapped share an entry.
class PlainSolver {
public:
    explicit PlainSolver(const TBoard& board) : board_(board) {}

    // `side` plays `cell`, then both sides play perfectly to the end.
    int RankOfMove(int cell, CellValue side) {
        board_[cell] = side;
        const int rank = Winner(board_, OnePlayerCellOutcome) != NoWinner
                             ? WinRank - 1
                             : RankOfTheMoveBefore(RankOfPosition(OtherSide(side)));
        board_[cell] = Empty;
        return rank;
    }

private:
    // The rank of the best move of `side`; a full board is a draw.
    int RankOfPosition(CellValue side) {
        const auto known = memo_.find(KeyOf(side));
        if (known != memo_.end())
            return known->second;
        int best = 0;
        bool anyMove = false;
        for (int cell = 0; cell < CellCount; ++cell) {
            if (board_[cell] != Empty)
                continue;
            const int rank = RankOfMove(cell, side);
            best = anyMove ? std::max(best, rank) : rank;
            anyMove = true;
        }
        memo_.emplace(KeyOf(side), best);
        return best;
    }

    // Two bits a cell: Empty, Forbidden, the mark of `side`, the other mark.
    std::uint32_t KeyOf(CellValue side) const {
        std::uint32_t key = 0;
        for (CellValue value : board_)
            key = key << 2 | (value == side              ? 2u
                              : value == OtherSide(side) ? 3u
                                                         : std::uint32_t{value});
        return key;
    }

    TBoard board_;
    std::unordered_map<std::uint32_t, int> memo_;
};

QString Text(const std::optional<MoveResult>& result) {
    if (!result)
        return QStringLiteral("none");
    switch (result->outcome) {
    case MoveOutcome::Win:
        return QStringLiteral("win %1").arg(result->ply);
    case MoveOutcome::Loss:
        return QStringLiteral("loss %1").arg(result->ply);
    case MoveOutcome::Draw:
        break;
    }
    return QStringLiteral("draw");
}

// Compares every cell and the best cell with the plain solver of the same
// board; an empty string when they agree, else what differs.
QString DifferenceFromSolver(const TBoard& board, CellValue side, const PositionAnalysis& analysis,
                             PlainSolver& solver) {
    const QString where =
        QStringLiteral("board %1, %2 to move: ")
            .arg(QString::fromStdString(BoardText(board)), side == Cross ? u"X" : u"O");
    int bestCell = -1, bestRank = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (board[cell] != Empty) {
            if (analysis.cells[cell])
                return where + QStringLiteral("cell %1 is not Empty").arg(cell);
            continue;
        }
        const int rank = solver.RankOfMove(cell, side);
        if (bestCell < 0 || rank > bestRank) {
            bestCell = cell;
            bestRank = rank;
        }
        const QString expected = Text(ResultOfRank(rank));
        if (Text(analysis.cells[cell]) != expected)
            return where + QStringLiteral("cell %1 gives %2, not %3")
                               .arg(cell)
                               .arg(Text(analysis.cells[cell]), expected);
    }
    if (analysis.bestCell != bestCell)
        return where + QStringLiteral("best cell %1, not %2").arg(analysis.bestCell).arg(bestCell);
    return {};
}

constexpr std::uint64_t DefaultStride = test::SlowBuild ? 3 : 1;

// Every board with up to five Forbidden cells and no mark.
std::vector<TBoard> Openings() {
    std::vector<TBoard> openings;
    for (std::uint32_t forbidden = 0; forbidden < (1u << CellCount); ++forbidden) {
        if (std::popcount(forbidden) > 5)
            continue;
        TBoard board{};
        for (int cell = 0; cell < CellCount; ++cell)
            if (forbidden >> cell & 1)
                board[cell] = Forbidden;
        openings.push_back(board);
    }
    return openings;
}

// Plays up to `count` random moves from `board`, the sides taking turns,
// `side` first; false when a move completes a line. Leaves the side to move
// in `side`.
bool PlayRandomMoves(TBoard& board, CellValue& side, int count, std::mt19937_64& random) {
    for (int move = 0; move < count; ++move) {
        std::vector<int> empty;
        for (int cell = 0; cell < CellCount; ++cell)
            if (board[cell] == Empty)
                empty.push_back(cell);
        if (empty.empty())
            return true;
        board[empty[random() % empty.size()]] = side;
        side = OtherSide(side);
        if (Winner(board, OnePlayerCellOutcome) != NoWinner)
            return false;
    }
    return true;
}

} // namespace

class TestAnalysis : public QObject {
    Q_OBJECT

private slots:
    void knownResults_data();
    void knownResults();
    void matchesThePlainSolver_data();
    void matchesThePlainSolver();
    void sweepMatchesThePlainSolver();
    void nothingWhenTheGameIsOver_data();
    void nothingWhenTheGameIsOver();
    void refusesASideThatIsNoMark();
    void preferenceOrder_data();
    void preferenceOrder();
    void aKeptEngineGivesTheSameAnalyses();
    void stopRaisesAbort();
};

// Results that can be worked out by hand.
void TestAnalysis::knownResults_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<CellValue>("side");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("bestCell");
    const TBoard twoWins = BoardFromRows("OO..", "X..X", "...X", "OO..");
    // (2, 0) and (2, 3) complete a line of circles: the first in index order is best.
    QTest::newRow("immediate win") << twoWins << Circle << CellIndex(2, 3) << "win 1" << 8;
    // Crosses complete the right column at (3, 0) or (3, 3).
    QTest::newRow("immediate win of X") << twoWins << Cross << CellIndex(3, 3) << "win 1" << 12;
    // Crosses threaten (2, 1): any other cell loses at ply 2.
    const TBoard threat = BoardFromIndexText(".X...X.........#");
    QTest::newRow("forced block") << threat << Circle << CellIndex(0, 0) << "loss 2"
                                  << CellIndex(2, 1);
    // Crosses threaten (2, 0) and (3, 1): every cell loses at ply 2, and the
    // first Empty cell, (0, 1), is the best.
    const TBoard twoThreats = BoardFromRows("XX..", ".O..", "..OX", "O..X");
    QTest::newRow("two threats") << twoThreats << Circle << CellIndex(2, 1) << "loss 2"
                                 << CellIndex(0, 1);
    // The centre: whatever the reply, the third cross makes two threats.
    QTest::newRow("centre of the empty board")
        << TBoard{} << Cross << CellIndex(1, 1) << "win 5" << CellIndex(1, 1);
    // One Empty cell: the circle completes the bottom row, the cross nothing.
    const TBoard lastCell = BoardFromIndexText("XOXOXOXOOXOXOX#.");
    QTest::newRow("last cell, O") << lastCell << Circle << 15 << "win 1" << 15;
    QTest::newRow("last cell, X") << lastCell << Cross << 15 << "draw" << 15;
    // Forbidden cells on the four inner cells and in every edge line: no
    // line can be completed.
    const TBoard noLine = BoardFromRows(".#..", ".###", "###.", "..#.");
    QTest::newRow("no line left") << noLine << Circle << CellIndex(3, 3) << "draw"
                                  << CellIndex(0, 0);
}

void TestAnalysis::knownResults() {
    QFETCH(TBoard, board);
    QFETCH(CellValue, side);
    QFETCH(int, cell);
    QFETCH(QString, result);
    QFETCH(int, bestCell);
    const PositionAnalysis analysis = AnalysePosition(board, side);
    QCOMPARE(Text(analysis.cells[cell]), result);
    QCOMPARE(analysis.bestCell, bestCell);
    QCOMPARE(analysis.Best(), *analysis.cells[bestCell]);
}

// Both sides to move on each board.
void TestAnalysis::matchesThePlainSolver_data() {
    QTest::addColumn<TBoard>("board");
    const struct {
        const char* name;
        std::string_view board;
    } positions[] = {
        {"worked example", "OX..OX.........#"},
        {"diagonal opening", ".....#....#....."},
        {"centre and border opening", "..#..#..#......."},
        {"border opening", "#..##......#.#.."},
        {"three forbidden, every cell a draw", "......##.#......"},
        {"mid-game", "X...O#....#...X."},
        {"mid-game, threat to block", ".XO..XO........#"},
        {"mid-game, two threats", "XX.O.O..X.O....X"},
        {"late game", "X.O..OX.#..X..O."},
        {"latest loss", ".#.O...X...OXX#."},
        {"a move that wins later", "O.X....X...#.#.."},
    };
    for (const auto& position : positions)
        QTest::newRow(position.name) << BoardFromIndexText(position.board);
}

void TestAnalysis::matchesThePlainSolver() {
    QFETCH(TBoard, board);
    PlainSolver solver(board);
    for (CellValue side : {Cross, Circle}) {
        const QString difference =
            DifferenceFromSolver(board, side, AnalysePosition(board, side), solver);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

// Every opening (or one in a stride of them) with three to nine random marks,
// the side to begin drawn too; every cell compared.
void TestAnalysis::sweepMatchesThePlainSolver() {
    const std::uint64_t stride =
        std::max<std::uint64_t>(1, test::NumberSetting("KADREL_ANALYSIS_STRIDE", DefaultStride));
    std::mt19937_64 random(test::NumberSetting("KADREL_ANALYSIS_SEED", 20240614));
    FastSearch engine;
    int compared = 0;
    const std::vector<TBoard> openings = Openings();
    for (std::size_t i = 0; i < openings.size(); i += stride) {
        TBoard board;
        CellValue side;
        do { // again when a random move completes a line
            board = openings[i];
            side = random() % 2 ? Cross : Circle;
        } while (!PlayRandomMoves(board, side, 3 + static_cast<int>(random() % 7), random));
        PlainSolver solver(board);
        const QString difference =
            DifferenceFromSolver(board, side, AnalysePosition(board, side, engine), solver);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        ++compared;
    }
    qInfo("%d positions compared", compared);
}

void TestAnalysis::nothingWhenTheGameIsOver_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<CellValue>("side");
    const TBoard crossLine = BoardFromRows("XXX.", "OO..", "....", "....");
    const TBoard circleLine = BoardFromRows("X..O", "X.O.", ".O..", "X...");
    const TBoard full = BoardFromRows("XXOO", "OOXX", "XXOO", "OOXX");
    QTest::newRow("line of crosses, O to move") << crossLine << Circle;
    QTest::newRow("line of crosses, X to move") << crossLine << Cross;
    QTest::newRow("line of circles, X to move") << circleLine << Cross;
    QTest::newRow("full board") << full << Circle;
    QTest::newRow("full board with forbidden cells")
        << BoardFromRows("XX#O", "OOXX", "X#OO", "OOXX") << Cross;
}

void TestAnalysis::nothingWhenTheGameIsOver() {
    QFETCH(TBoard, board);
    QFETCH(CellValue, side);
    const PositionAnalysis analysis = AnalysePosition(board, side);
    QVERIFY(analysis.IsEmpty());
    QCOMPARE(analysis.bestCell, -1);
    for (const auto& cell : analysis.cells)
        QVERIFY(!cell);
}

void TestAnalysis::refusesASideThatIsNoMark() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnalysePosition(TBoard{}, Empty));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnalysePosition(TBoard{}, Forbidden));
}

void TestAnalysis::preferenceOrder_data() {
    QTest::addColumn<int>("candidateOutcome");
    QTest::addColumn<int>("candidatePly");
    QTest::addColumn<int>("otherOutcome");
    QTest::addColumn<int>("otherPly");
    QTest::addColumn<bool>("preferred");
    constexpr int win = int(MoveOutcome::Win), draw = int(MoveOutcome::Draw),
                  loss = int(MoveOutcome::Loss);
    QTest::newRow("sooner win") << win << 3 << win << 5 << true;
    QTest::newRow("later win") << win << 5 << win << 3 << false;
    QTest::newRow("same win") << win << 3 << win << 3 << false;
    QTest::newRow("win before draw") << win << 15 << draw << 0 << true;
    QTest::newRow("draw before win") << draw << 0 << win << 15 << false;
    QTest::newRow("draw before loss") << draw << 0 << loss << 16 << true;
    QTest::newRow("loss before draw") << loss << 16 << draw << 0 << false;
    QTest::newRow("two draws") << draw << 0 << draw << 0 << false;
    QTest::newRow("later loss") << loss << 6 << loss << 2 << true;
    QTest::newRow("sooner loss") << loss << 2 << loss << 6 << false;
    QTest::newRow("win before loss") << win << 13 << loss << 2 << true;
}

void TestAnalysis::preferenceOrder() {
    QFETCH(int, candidateOutcome);
    QFETCH(int, candidatePly);
    QFETCH(int, otherOutcome);
    QFETCH(int, otherPly);
    QFETCH(bool, preferred);
    const MoveResult candidate{MoveOutcome(candidateOutcome), candidatePly};
    const MoveResult other{MoveOutcome(otherOutcome), otherPly};
    QCOMPARE(IsPreferred(candidate, other), preferred);
}

// The table is kept from one analysis to the next: positions of one
// analysis must not leak into the next, whatever the board or the side.
void TestAnalysis::aKeptEngineGivesTheSameAnalyses() {
    std::mt19937_64 random(7);
    FastSearch kept;
    const std::vector<TBoard> openings = Openings();
    for (int round = 0; round < 200; ++round) {
        TBoard board = openings[random() % openings.size()];
        CellValue side = random() % 2 ? Cross : Circle;
        if (!PlayRandomMoves(board, side, static_cast<int>(random() % 6), random))
            continue;
        const PositionAnalysis fresh = AnalysePosition(board, side);
        const PositionAnalysis again = AnalysePosition(board, side, kept);
        QCOMPARE(again.bestCell, fresh.bestCell);
        for (int cell = 0; cell < CellCount; ++cell)
            QCOMPARE(Text(again.cells[cell]), Text(fresh.cells[cell]));
    }
}

void TestAnalysis::stopRaisesAbort() {
    std::atomic<bool> stop{true};
    FastSearch engine(&stop);
    // An opening whose analysis visits thousands of positions.
    const TBoard board = BoardFromIndexText("......##.#......");
    QVERIFY_THROWS_EXCEPTION(EAbort, AnalysePosition(board, Circle, engine));
    stop = false;
    QVERIFY(!AnalysePosition(board, Circle, engine).IsEmpty());
}

QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
