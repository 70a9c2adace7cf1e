// The fast engine plays the reference search's moves.
//
// On a seeded corpus of positions (0 to 10 marks, 0 to 4 Forbidden cells, no
// completed line), at every level and from every start cell, the fast engine
// must play the reference's cell, or else a cell of the same exact value that
// comes before the reference's in the wrapping order from the start cell: the
// reference's depth cut, compounded below an earlier cut, can overlook an
// equally quick win of a cell and play a later cell of that value, while the
// fast engine always plays the first cell of the best value.
//
// The default corpus is small enough for the sanitizer builds. A longer run:
//
//   QTEST_FUNCTION_TIMEOUT=86400000 KADREL_EQUIVALENCE_POSITIONS=2000
//   KADREL_EQUIVALENCE_BUDGET=3000000 build/bin/tst_engineequivalence corpusAgreesWithReference
//
// (both lines as one command; the timeout lifts Qt Test's 5-minute limit).
//
// KADREL_EQUIVALENCE_POSITIONS: positions in the corpus (default 20).
// KADREL_EQUIVALENCE_SEED: the corpus seed (default 20240611).
// KADREL_EQUIVALENCE_BUDGET: the most calls that the reference search, or the
// exact search that checks it, may make before the case is skipped (default
// 100000; 0 means no limit).
#include "BoardText.h"
#include "FastSearch.h"
#include "MoveSearch.h"
#include "TestSettings.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <random>

using namespace kadrel;
using kadrel::test::BoardFromIndexText;
using kadrel::test::BoardFromRows;

namespace {

int MaxDepthOf(const TBoard& board, int level) {
    return SearchPlies(LevelDepths[level - 1], board);
}

// Steps from the start cell to `cell` in the wrapping order.
int StepsAfter(int startCell, int cell) {
    return (cell - startCell + CellCount) % CellCount;
}

// The exact value of a position: the reference's order of preference and its
// cut after a win, but each cut is made from the call's own horizon (the last
// ply it may reach), so the remaining candidates are always searched exactly
// deep enough to find a win two plies sooner. Every cut is then sound.
class ExactSearch {
public:
    // Raises EAbort after more than `budget` calls (0: no limit).
    ExactSearch(const TBoard& board, int maxDepth, std::uint64_t budget = 0)
        : board_(board), maxDepth_(maxDepth), budget_(budget) {}

    SearchResult Root() { return Search(ComputerTurn, 1, maxDepth_); }

    SearchResult ValueOfMove(int cell) {
        board_[cell] = Circle;
        const SearchResult value = Search(Player1Turn, 2, maxDepth_);
        board_[cell] = Empty;
        return value;
    }

private:
    SearchResult Search(TurnState side, int ply, int horizon) {
        if (budget_ && ++calls_ > budget_)
            throw EAbort();
        const auto opp = static_cast<Outcome>(OpponentOf[side]);
        if (Winner(board_, outcomes_) == opp)
            return {opp, ply - 1};
        if (ply > horizon)
            return {NoWinner, ply - 1};
        SearchResult best{opp, 0};
        for (int cell = 0; cell < CellCount; ++cell) {
            if (board_[cell] != Empty)
                continue;
            board_[cell] = StateMarks[side];
            const SearchResult r = Search(static_cast<TurnState>(opp), ply + 1, horizon);
            board_[cell] = Empty;
            if (!IsBetter(r, best, side))
                continue;
            best = r;
            if (best.outcome == WinOf(side))
                horizon = best.ply - 2;
        }
        return best;
    }

    TBoard board_;
    const int maxDepth_;
    const std::uint64_t budget_;
    std::uint64_t calls_ = 0;
    const CellOutcomeTable& outcomes_ = OnePlayerCellOutcome;
};

// The value with no cut at all: every line of play to the depth or a line.
SearchResult UnprunedValue(TBoard& board, TurnState side, int ply, int maxDepth) {
    const auto opp = static_cast<Outcome>(OpponentOf[side]);
    if (Winner(board, OnePlayerCellOutcome) == opp)
        return {opp, ply - 1};
    if (ply > maxDepth)
        return {NoWinner, ply - 1};
    SearchResult best{opp, 0};
    for (int cell = 0; cell < CellCount; ++cell) {
        if (board[cell] != Empty)
            continue;
        board[cell] = StateMarks[side];
        const SearchResult r = UnprunedValue(board, static_cast<TurnState>(opp), ply + 1, maxDepth);
        board[cell] = Empty;
        if (IsBetter(r, best, side))
            best = r;
    }
    return best;
}

struct Choice {
    int cell = -1;
    SearchResult value{NoWinner, 0};
};

// The reference as the computer thread runs it, with the ply-1 start cell
// fixed and the other start cells from a generator seeded by `seed`. Nothing
// when it needs more than `budget` calls (0: no limit).
std::optional<Choice> ReferenceChoice(const TBoard& position, int maxDepth, int startCell,
                                      std::uint64_t seed, std::uint64_t budget) {
    TBoard board = position;
    std::mt19937_64 inner(seed);
    std::uint64_t draws = 0;
    std::atomic<bool> overBudget{false};
    const CellOutcomeTable& outcomes = OnePlayerCellOutcome;
    ReferenceSearch search(
        board, outcomes, maxDepth,
        [&](int ply) {
            if (budget && ++draws > budget)
                overBudget = true;
            return ply == 1 ? startCell : static_cast<int>(inner() % CellCount);
        },
        &overBudget);
    try {
        const SearchResult value = search.Execute();
        return Choice{CellIndex(search.BestX, search.BestY), value};
    } catch (const EAbort&) {
        return std::nullopt;
    }
}

Choice FastChoice(FastSearch& engine, const TBoard& board, int maxDepth, int startCell) {
    const SearchResult value = engine.Execute(board, OnePlayerCellOutcome, maxDepth, startCell);
    return {CellIndex(engine.BestX, engine.BestY), value};
}

// Positions that play could reach with the computer to move: as many Circles
// as Crosses or one fewer, no completed line.
std::vector<TBoard> Corpus(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto draw = [&random](int n) { return static_cast<int>(random() % n); };
    std::vector<TBoard> positions;
    while (static_cast<int>(positions.size()) < count) {
        TBoard board{};
        const int forbidden = draw(5);
        const int marks = draw(11);
        const int crosses = (marks + 1) / 2;
        auto place = [&](CellValue value, int n) {
            while (n > 0) {
                const int cell = draw(CellCount);
                if (board[cell] == Empty) {
                    board[cell] = value;
                    --n;
                }
            }
        };
        place(Forbidden, forbidden);
        place(Cross, crosses);
        place(Circle, marks - crosses);
        if (Winner(board, OnePlayerCellOutcome) == NoWinner)
            positions.push_back(board);
    }
    return positions;
}

} // namespace

class TestEngineEquivalence : public QObject {
    Q_OBJECT

private slots:
    void exactSearchMatchesUnprunedSearch();
    void fastValueOfEachMoveIsExact_data();
    void fastValueOfEachMoveIsExact();
    void playsTheFirstCellOfTheBestValue();
    void referencePlaysALaterCellOfTheSameValue();
    void corpusAgreesWithReference();
};

// The exact helper that the other tests trust, checked on small searches.
void TestEngineEquivalence::exactSearchMatchesUnprunedSearch() {
    const std::vector<TBoard> positions = Corpus(40, 7);
    for (const TBoard& position : positions)
        for (int depth : {2, 3, 4, 5}) {
            const int maxDepth = std::min<int>(depth, EmptyCellCount(position));
            TBoard board = position;
            ExactSearch exact(position, maxDepth);
            QCOMPARE(exact.Root(), UnprunedValue(board, ComputerTurn, 1, maxDepth));
        }
}

void TestEngineEquivalence::fastValueOfEachMoveIsExact_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<int>("level");
    QTest::newRow("empty board, level 3") << BoardFromIndexText("................") << 3;
    QTest::newRow("two forbidden, level 3") << BoardFromIndexText(".....#....#.....") << 3;
    QTest::newRow("threat to block, level 4") << BoardFromIndexText(".XO..XO........#") << 4;
    QTest::newRow("two threats, level 2") << BoardFromIndexText("XX.O.O..X.O....X") << 2;
    QTest::newRow("mid-game, level 5") << BoardFromIndexText("X.O..OX.#..X..O.") << 5;
}

void TestEngineEquivalence::fastValueOfEachMoveIsExact() {
    QFETCH(TBoard, board);
    QFETCH(int, level);
    const int maxDepth = MaxDepthOf(board, level);
    FastSearch engine;
    ExactSearch exact(board, maxDepth);
    for (int cell = 0; cell < CellCount; ++cell)
        if (board[cell] == Empty)
            QCOMPARE(engine.ValueOfMove(board, OnePlayerCellOutcome, maxDepth, cell),
                     exact.ValueOfMove(cell));
}

// Player 1 threatens two lines at two cells: every move loses at ply 2, and
// each start cell gives the first Empty cell at or after it.
void TestEngineEquivalence::playsTheFirstCellOfTheBestValue() {
    const TBoard board = BoardFromRows("XX..", ".O..", "..OX", "O..X");
    FastSearch engine;
    for (int level = 1; level <= 3; ++level)
        for (int start = 0; start < CellCount; ++start) {
            int expected = start;
            while (board[expected] != Empty)
                expected = (expected + 1) % CellCount;
            const Choice choice = FastChoice(engine, board, MaxDepthOf(board, level), start);
            QCOMPARE(choice.cell, expected);
            QCOMPARE(choice.value, (SearchResult{Player1Won, 2}));
        }
}

// A pinned case of the one difference, from the corpus: from start cell 6 the
// reference searches cell 8 below the cut that an earlier win set, overlooks
// that it wins as soon as cell 4, and plays cell 4. Both win at the same ply;
// the fast engine keeps to the first of them from the start cell.
void TestEngineEquivalence::referencePlaysALaterCellOfTheSameValue() {
    const TBoard board = BoardFromIndexText("O.X....X...#.#..");
    const int maxDepth = MaxDepthOf(board, 5);
    const int start = 6;
    FastSearch engine;
    const Choice fast = FastChoice(engine, board, maxDepth, start);
    ExactSearch exact(board, maxDepth);
    QCOMPARE(fast.cell, 8);
    QCOMPARE(fast.value, exact.Root());
    QCOMPARE(exact.ValueOfMove(4), exact.ValueOfMove(8));
    for (std::uint64_t seed : {1, 2, 3}) {
        const auto reference = ReferenceChoice(board, maxDepth, start, seed, 0);
        QVERIFY(reference);
        QCOMPARE(reference->value, fast.value);
        QCOMPARE(reference->cell, 4);
    }
}

void TestEngineEquivalence::corpusAgreesWithReference() {
    const int count = static_cast<int>(test::NumberSetting("KADREL_EQUIVALENCE_POSITIONS", 20));
    const std::uint64_t seed = test::NumberSetting("KADREL_EQUIVALENCE_SEED", 20240611);
    const std::uint64_t budget = test::NumberSetting("KADREL_EQUIVALENCE_BUDGET", 100000);
    const std::vector<TBoard> positions = Corpus(count, seed);
    FastSearch engine;
    int searches = 0, skipped = 0, ties = 0, referenceValueOff = 0;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const TBoard& board = positions[p];
        for (int level = 1; level <= LevelCount; ++level) {
            const int maxDepth = MaxDepthOf(board, level);
            std::optional<SearchResult> exactRoot;
            bool overBudget = false;
            for (int start = 0; start < CellCount; ++start) {
                const auto reference = overBudget
                                           ? std::nullopt
                                           : ReferenceChoice(board, maxDepth, start,
                                                             seed + std::uint64_t(p) * 100 +
                                                                 std::uint64_t(level) * 16 + start,
                                                             budget);
                if (!reference)
                    overBudget = true; // so will the other start cells be
                if (overBudget) {
                    ++skipped;
                    continue;
                }
                ++searches;
                const Choice fast = FastChoice(engine, board, maxDepth, start);
                if (!exactRoot) {
                    try {
                        exactRoot = ExactSearch(board, maxDepth, budget).Root();
                    } catch (const EAbort&) {
                        overBudget = true;
                        ++skipped;
                        continue;
                    }
                }
                const QByteArray where = QStringLiteral("board %1 level %2 start %3")
                                             .arg(QString::fromStdString(BoardText(board)))
                                             .arg(level)
                                             .arg(start)
                                             .toUtf8();
                QVERIFY2(fast.value == *exactRoot, where);
                if (!(reference->value == *exactRoot))
                    ++referenceValueOff;
                if (fast.cell == reference->cell)
                    continue;
                ++ties;
                ExactSearch exact(board, maxDepth);
                qInfo("tie: %s fast %d reference %d", where.constData(), fast.cell,
                      reference->cell);
                QVERIFY2(exact.ValueOfMove(fast.cell) == *exactRoot, where);
                QVERIFY2(exact.ValueOfMove(reference->cell) == *exactRoot, where);
                QVERIFY2(StepsAfter(start, fast.cell) < StepsAfter(start, reference->cell), where);
            }
        }
    }
    qInfo("%d positions, %d searches compared, %d skipped over budget, %d tie differences, "
          "%d reference values off the exact value",
          count, searches, skipped, ties, referenceValueOff);
}

QTEST_GUILESS_MAIN(TestEngineEquivalence)
#include "tst_engineequivalence.moc"
