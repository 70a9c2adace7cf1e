#include "FastSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

namespace kadrel {

namespace {

// Bit i of a cell set is the board index i (4x + y).
using CellSet = std::uint32_t;
constexpr CellSet AllCells = 0xFFFF;
constexpr CellSet Bit(int cell) {
    return CellSet{1} << cell;
}

// Scores for the side to move, in the order of preference: a win at ply q is
// WinBase - q (sooner is higher), no winner is 0, a loss at ply q is
// q - WinBase (later is higher). Plies count from the root, so a score means
// the same wherever the position is reached.
constexpr int WinBase = 64;
constexpr int Infinity = 100;
constexpr int WinScore(int ply) {
    return WinBase - ply;
}
constexpr int LossScore(int ply) {
    return ply - WinBase;
}

// The cells (x, y) from which a line of three runs in direction (dx, dy).
constexpr CellSet LineStarts(int dx, int dy) {
    CellSet starts = 0;
    for (int x = 0; x < BoardSide; ++x)
        for (int y = 0; y < BoardSide; ++y) {
            const int endX = x + 2 * dx, endY = y + 2 * dy;
            if (endX >= 0 && endX < BoardSide && endY >= 0 && endY < BoardSide)
                starts |= Bit(CellIndex(x, y));
        }
    return starts;
}

// The four directions of a line as an index step: down the column, along the
// row, the diagonal down to the right, the diagonal up to the right.
struct Direction {
    int step;
    CellSet starts;
};
constexpr Direction Directions[] = {
    {1, LineStarts(0, 1)}, {4, LineStarts(1, 0)}, {5, LineStarts(1, 1)}, {3, LineStarts(1, -1)}};

// The cells that would complete a line of `marks`: the third cell of every
// line that holds two of them, whether or not that cell is free.
constexpr CellSet LineCompletingCells(CellSet marks) {
    CellSet cells = 0;
    for (const Direction& d : Directions) {
        const int s = d.step;
        cells |= (marks >> s) & (marks >> 2 * s) & d.starts;
        cells |= (marks << s) & (marks >> s) & (d.starts << s);
        cells |= (marks << s) & (marks << 2 * s) & (d.starts << 2 * s);
    }
    return cells & AllCells;
}

// Without other knowledge, inner cells first: they lie on the most lines.
constexpr int StaticOrder[CellCount] = {5, 6, 9, 10, 1, 2, 4, 8, 7, 11, 13, 14, 0, 3, 12, 15};

enum Bound : std::uint8_t { NoBound = 0, Exact = 1, Lower = 2, Upper = 3 };

constexpr int StopCheckInterval = 256; // positions between two reads of the stop flag

bool IsOnePlayerTable(const CellOutcomeTable& cellOutcome) {
    return cellOutcome[Cross] == Player1Won && cellOutcome[Circle] == ComputerWon;
}

CellSet MarksOf(const TBoard& board, CellValue value) {
    CellSet cells = 0;
    for (int cell = 0; cell < CellCount; ++cell)
        if (board[cell] == value)
            cells |= Bit(cell);
    return cells;
}

} // namespace

namespace {

// Read by the search threads, set by tests on the main thread.
std::atomic<FastSearch::TableAllocator> Allocator{&std::calloc};

} // namespace

void FastSearch::SetTableAllocator(TableAllocator allocate) {
    Allocator.store(allocate ? allocate : &std::calloc);
}

FastSearch::FastSearch(const std::atomic<bool>* stopRequested)
    : stopRequested_(stopRequested),
      table_(static_cast<Entry*>(Allocator.load()(TableEntries, sizeof(Entry)))) {
    if (!table_)
        throw std::bad_alloc();
}

void FastSearch::FreeTable::operator()(Entry* table) const {
    std::free(table);
}

SearchResult FastSearch::Execute(const TBoard& board, const CellOutcomeTable& cellOutcome,
                                 int maxDepth) {
    return Execute(board, cellOutcome, maxDepth, Random(CellCount));
}

SearchResult FastSearch::Execute(const TBoard& board, const CellOutcomeTable& cellOutcome,
                                 int maxDepth, int startCell) {
    BestX = BestY = -1;
    Nodes = 0;
    if (!Prepare(board, cellOutcome, maxDepth)) {
        // Boards that play never searches (a line already completed, or an
        // outcome table of a two-player game): the reference decides them.
        TBoard copy = board;
        ReferenceSearch reference(
            copy, cellOutcome, maxDepth,
            [startCell](int ply) { return ply == 1 ? startCell : RandomStartCell(ply); },
            stopRequested_);
        const SearchResult result = reference.Execute();
        BestX = reference.BestX;
        BestY = reference.BestY;
        Nodes = reference.Calls;
        return result;
    }
    if (maxDepth_ <= 0)
        return {NoWinner, 0};

    const int value = RootValue();
    // The tie rule: the first cell of that value at or after the start cell.
    const CellSet empty = AllCells & ~(rootCircles_ | rootCrosses_ | forbidden_);
    for (int step = 0; step < CellCount; ++step) {
        const int cell = (startCell + step) % CellCount;
        if ((empty & Bit(cell)) && ValueOfRootMove(cell, value - 1, value) >= value) {
            BestX = CellColumn(cell);
            BestY = CellRow(cell);
            break;
        }
    }
    return ResultOf(value);
}

SearchResult FastSearch::ValueOfMove(const TBoard& board, const CellOutcomeTable& cellOutcome,
                                     int maxDepth, int cell) {
    Nodes = 0;
    if (!Prepare(board, cellOutcome, maxDepth) || maxDepth_ <= 0 || board[cell] != Empty)
        return {NoWinner, 0};
    return ResultOf(ValueOfRootMove(cell, -Infinity, Infinity));
}

// Takes the position and starts a new generation of the table. False when the
// board or the table is not one this engine values.
bool FastSearch::Prepare(const TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth) {
    if (!IsOnePlayerTable(cellOutcome) || Winner(board, cellOutcome) != NoWinner)
        return false;
    rootCircles_ = MarksOf(board, Circle);
    rootCrosses_ = MarksOf(board, Cross);
    forbidden_ = MarksOf(board, Forbidden);
    maxDepth_ = SearchPlies(maxDepth, board);
    if (++generation_ == 0) {
        std::fill(table_.get(), table_.get() + TableEntries, Entry{});
        generation_ = 1;
    }
    for (auto& side : history_)
        std::fill(std::begin(side), std::end(side), 0);
    return true;
}

int FastSearch::RootValue() {
    return Negamax(rootCircles_, rootCrosses_, 1, -Infinity, Infinity);
}

// The score of the computer's move on `cell` at ply 1, exact when it lies
// strictly between alpha and beta, else a bound on the same side.
int FastSearch::ValueOfRootMove(int cell, int alpha, int beta) {
    const CellSet empty = AllCells & ~(rootCircles_ | rootCrosses_ | forbidden_);
    if (LineCompletingCells(rootCircles_) & empty & Bit(cell))
        return WinScore(1);
    if (maxDepth_ <= 1)
        return 0;
    return -Negamax(rootCrosses_, rootCircles_ | Bit(cell), 2, -beta, -alpha);
}

// The score of the position for the side to move (marks `mine`, the other
// side's `theirs`) at `ply`, fail-soft within (alpha, beta).
int FastSearch::Negamax(CellSet mine, CellSet theirs, int ply, int alpha, int beta) {
    CountNode();
    const CellSet empty = AllCells & ~(mine | theirs | forbidden_);
    if (LineCompletingCells(mine) & empty)
        return WinScore(ply);
    if (ply >= maxDepth_)
        return 0; // the last ply allowed, and it completes nothing
    const CellSet threats = LineCompletingCells(theirs) & empty;
    if (threats & (threats - 1))
        return LossScore(ply + 1); // one cell blocked, the other completes
    if (ply + 1 >= maxDepth_)
        return 0; // the other side's last ply finds no line to complete

    // No win now, and no loss at the next ply: the score lies between a loss
    // at ply + 3 and a win at ply + 2.
    const int floor = LossScore(ply + 3), ceiling = WinScore(ply + 2);
    if (floor >= beta)
        return floor;
    if (ceiling <= alpha)
        return ceiling;
    alpha = std::max(alpha, floor);
    beta = std::min(beta, ceiling);

    const std::uint32_t key = (ply & 1) ? (theirs << 16 | mine) : (mine << 16 | theirs);
    Entry& entry = table_[(key * 0x9E3779B1u) >> (32 - TableBits)];
    int hashMove = -1;
    if (entry.generation == generation_ && entry.key == key) {
        const int score = entry.score; // NOLINT(bugprone-signed-char-misuse): a signed score
        switch (entry.boundAndMove & 3) {
        case Exact:
            return score;
        case Lower:
            if (score >= beta)
                return score;
            break;
        case Upper:
            if (score <= alpha)
                return score;
            break;
        }
        hashMove = entry.boundAndMove >> 2;
    }

    // A single threat must be blocked: any other move loses at once.
    const CellSet moves = threats ? threats : empty;
    int order[CellCount];
    int count = 0;
    if (hashMove >= 0 && (moves & Bit(hashMove)))
        order[count++] = hashMove;
    const int firstSorted = count;
    std::uint32_t* history = history_[ply & 1];
    int keys[CellCount];
    for (int cell : StaticOrder) {
        if (!(moves & Bit(cell)) || cell == hashMove)
            continue;
        // Cells that make a line of two with a free third cell come first.
        const CellSet made = LineCompletingCells(mine | Bit(cell)) & empty & ~Bit(cell);
        const int key2 =
            std::popcount(made) * 1024 + static_cast<int>(std::min(history[cell], 1023u));
        int i = count++;
        while (i > firstSorted && keys[i - 1] < key2) {
            order[i] = order[i - 1];
            keys[i] = keys[i - 1];
            --i;
        }
        order[i] = cell;
        keys[i] = key2;
    }

    const int alpha0 = alpha;
    int best = -Infinity;
    int bestCell = order[0];
    for (int i = 0; i < count; ++i) {
        const int cell = order[i];
        const int score = -Negamax(theirs, mine | Bit(cell), ply + 1, -beta, -alpha);
        if (score <= best)
            continue;
        best = score;
        bestCell = cell;
        if (score > alpha) {
            alpha = score;
            if (alpha >= beta) {
                history[cell] += 1;
                break;
            }
        }
    }

    const Bound bound = best <= alpha0 ? Upper : best >= beta ? Lower : Exact;
    entry = {key, generation_, static_cast<std::int8_t>(best),
             static_cast<std::uint8_t>(bound | bestCell << 2)};
    return best;
}

void FastSearch::CountNode() {
    if (++Nodes % StopCheckInterval == 0 && stopRequested_ &&
        stopRequested_->load(std::memory_order_relaxed))
        throw EAbort();
}

SearchResult FastSearch::ResultOf(int score) const {
    if (score > 0)
        return {ComputerWon, WinBase - score};
    if (score < 0)
        return {Player1Won, score + WinBase};
    return {NoWinner, maxDepth_};
}

} // namespace kadrel
