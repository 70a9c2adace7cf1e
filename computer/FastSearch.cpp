#include "FastSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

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
constexpr int WinBase = FastSearch::WinBase;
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

// Calls visit(step, starts) for every direction, with both as compile-time
// constants: the line tests below run once per position searched, and
// constant shifts make them several times faster.
template <typename Visit> constexpr void ForEachDirection(Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit(std::integral_constant<int, Directions[I].step>{},
               std::integral_constant<CellSet, Directions[I].starts>{}),
         ...);
    }
    (std::make_index_sequence<std::size(Directions)>{});
}

// The cells that would complete a line of `marks`: the third cell of every
// line that holds two of them, whether or not that cell is free.
constexpr CellSet LineCompletingCells(CellSet marks) {
    CellSet cells = 0;
    ForEachDirection([&](auto step, auto starts) {
        constexpr int s = decltype(step)::value;
        constexpr CellSet first = decltype(starts)::value;
        cells |= (marks >> s) & (marks >> 2 * s) & first;
        cells |= (marks << s) & (marks >> s) & (first << s);
        cells |= (marks << s) & (marks << 2 * s) & (first << 2 * s);
    });
    return cells & AllCells;
}

// The cells that the lines added to it cover once at least, and twice at least.
struct LineCover {
    CellSet once = 0;
    CellSet twice = 0;
    constexpr void Add(CellSet cells) {
        twice |= once & cells;
        once |= cells;
    }
};

// The Empty cells where a mark would make a line of two of `own` with a free
// third cell (a threat), and those where it would make two such lines or
// more. Two lines counted there may share their free cell: a real fork needs
// two free cells, which ForkIsReal checks.
struct ThreatMakers {
    CellSet threat = 0;
    CellSet fork = 0;
};
constexpr ThreatMakers ThreatMakersOf(CellSet own, CellSet empty) {
    LineCover cover;
    ForEachDirection([&](auto step, auto starts) {
        constexpr int s = decltype(step)::value;
        constexpr CellSet first = decltype(starts)::value;
        // The new mark first, second or third in the line.
        cover.Add(((own >> s & empty >> 2 * s) | (empty >> s & own >> 2 * s)) & first);
        cover.Add(((own << s & empty >> s) | (empty << s & own >> s)) & first << s);
        cover.Add(((own << 2 * s & empty << s) | (empty << 2 * s & own << s)) & first << 2 * s);
    });
    return {cover.once & empty, cover.twice & empty};
}

// Whether a mark of `own` on `cell` leaves two free cells that would each
// complete a line.
constexpr bool ForkIsReal(CellSet own, CellSet empty, int cell) {
    const CellSet completing = LineCompletingCells(own | Bit(cell)) & empty & ~Bit(cell);
    return (completing & (completing - 1)) != 0;
}

// What a side can still do with the marks it may still put: the cells of the
// lines it can still complete, whether one of those lines holds a mark of
// its own already (else a win needs three more marks), and whether two of
// them share an Empty cell. Without such a pair the side can never make two
// threats at once, and the other side blocks every single threat: it cannot
// win.
struct Prospect {
    CellSet cells = 0;
    bool begunLine = false;
    bool canFork = false;
};

// `own` the side's marks, `blocked` the other side's marks and the Forbidden
// cells, `marksLeft` the marks the side may still put. EveryLine: marksLeft
// is 3 or more, so every open line can still be completed.
template <bool EveryLine>
constexpr Prospect ProspectOf(CellSet own, CellSet blocked, int marksLeft) {
    const CellSet open = AllCells & ~blocked;
    bool begunLine = false;
    LineCover cover; // cells on one reachable line, on two or more
    ForEachDirection([&](auto step, auto starts) {
        constexpr int s = decltype(step)::value;
        constexpr CellSet first = decltype(starts)::value;
        const CellSet lines = open & (open >> s) & (open >> 2 * s) & first;
        const CellSet a = own, b = own >> s, c = own >> 2 * s;
        const CellSet marked = a | b | c;
        CellSet reachable = lines;
        if constexpr (!EveryLine) {
            // A line misses three marks, two, or one.
            const CellSet twoMarks = (a & b) | (c & (a | b));
            reachable &=
                (marksLeft >= 1 ? twoMarks : 0) | (marksLeft >= 2 ? marked & ~twoMarks : 0);
        }
        begunLine |= (reachable & marked) != 0;
        cover.Add(reachable);
        cover.Add(reachable << s);
        cover.Add(reachable << 2 * s);
    });
    return {cover.once & AllCells, begunLine, (cover.twice & open & ~own & AllCells) != 0};
}

constexpr Prospect ProspectOf(CellSet own, CellSet blocked, int marksLeft) {
    return marksLeft >= 3 ? ProspectOf<true>(own, blocked, marksLeft)
                          : ProspectOf<false>(own, blocked, marksLeft);
}

// The prospects of the side to move (`mine`) and of the other side, with
// pliesLeft plies still to play, the side to move's first.
struct Prospects {
    Prospect my;
    Prospect their;
    // The cells on no line that either side can still complete.
    constexpr CellSet OffEveryLine() const { return AllCells & ~(my.cells | their.cells); }
};
constexpr Prospects ProspectsOf(CellSet mine, CellSet theirs, CellSet forbidden, int pliesLeft) {
    return {ProspectOf(mine, theirs | forbidden, (pliesLeft + 1) / 2),
            ProspectOf(theirs, mine | forbidden, pliesLeft / 2)};
}

bool MapsOntoItself(const TBoard& board, const CellMap& map) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (board[map[cell]] != board[cell])
            return false;
    return true;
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
    const CellSet empty = RootEmpty();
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

bool FastSearch::ScoreEveryMove(const TBoard& board, CellValue side, MoveScores& scores) {
    Nodes = 0;
    if (Winner(board, OnePlayerCellOutcome) != NoWinner)
        return false;
    Begin(board, side, EmptyCellCount(board));
    const std::array<int, CellCount> sameAs = CellsOfTheSameScore(board);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (board[cell] != Empty)
            continue;
        const int known = sameAs[cell];
        scores[cell] = known < cell ? scores[known] : ValueOfRootMove(cell, -Infinity, Infinity);
    }
    return true;
}

// For every Empty cell, the first cell whose move is known to score the same:
// its first image under the symmetries of the board, or the first of the
// cells on no line that either side can still complete (those moves change
// nothing but the number of cells left).
std::array<int, CellCount> FastSearch::CellsOfTheSameScore(const TBoard& board) const {
    std::array<int, CellCount> sameAs{};
    for (int cell = 0; cell < CellCount; ++cell)
        sameAs[cell] = cell;
    for (const CellMap& map : BoardSymmetries)
        if (MapsOntoItself(board, map))
            for (int cell = 0; cell < CellCount; ++cell)
                sameAs[cell] = std::min(sameAs[cell], map[cell]);
    const CellSet dead =
        RootEmpty() & ProspectsOf(rootMine_, rootTheirs_, forbidden_, maxDepth_).OffEveryLine();
    for (CellSet cells = dead; cells; cells &= cells - 1)
        sameAs[std::countr_zero(cells)] = std::countr_zero(dead);
    return sameAs;
}

// Takes the position and starts a new generation of the table. False when the
// board or the table is not one this engine values.
bool FastSearch::Prepare(const TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth) {
    if (!IsOnePlayerTable(cellOutcome) || Winner(board, cellOutcome) != NoWinner)
        return false;
    Begin(board, Circle, SearchPlies(maxDepth, board));
    return true;
}

// Takes the position with `side` to move at ply 1, searched up to maxDepth
// plies, and starts a new generation of the table.
void FastSearch::Begin(const TBoard& board, CellValue side, int maxDepth) {
    rootMine_ = MarksOf(board, side);
    rootTheirs_ = MarksOf(board, OtherSide(side));
    forbidden_ = MarksOf(board, Forbidden);
    maxDepth_ = maxDepth;
    if (++generation_ == 0) {
        std::fill(table_.get(), table_.get() + TableEntries, Entry{});
        generation_ = 1;
    }
    for (auto& sideHistory : history_)
        std::fill(std::begin(sideHistory), std::end(sideHistory), 0);
}

CellSet FastSearch::RootEmpty() const {
    return AllCells & ~(rootMine_ | rootTheirs_ | forbidden_);
}

int FastSearch::RootValue() {
    const CellSet empty = RootEmpty();
    if (LineCompletingCells(rootMine_) & empty)
        return WinScore(1);
    return Negamax(rootMine_, rootTheirs_, 1, -Infinity, Infinity);
}

// The score of the move on `cell` at ply 1 for the side that makes it, exact
// when it lies strictly between alpha and beta, else a bound on the same side.
int FastSearch::ValueOfRootMove(int cell, int alpha, int beta) {
    const CellSet empty = RootEmpty();
    if (LineCompletingCells(rootMine_) & empty & Bit(cell))
        return WinScore(1);
    if (maxDepth_ <= 1)
        return 0;
    if (LineCompletingCells(rootTheirs_) & empty & ~Bit(cell))
        return LossScore(2);
    return -Negamax(rootTheirs_, rootMine_ | Bit(cell), 2, -beta, -alpha);
}

// The score of the position for the side to move (marks `mine`, the other
// side's `theirs`) at `ply`, fail-soft within (alpha, beta). The side to move
// has no line to complete: the caller has seen to it, since a position that
// the search reaches follows a move that blocked the only threat, if any.
int FastSearch::Negamax(CellSet mine, CellSet theirs, int ply, int alpha, int beta) {
    CountNode();
    const CellSet empty = AllCells & ~(mine | theirs | forbidden_);
    if (ply >= maxDepth_)
        return 0; // the last ply allowed, and it completes nothing
    const CellSet threats = LineCompletingCells(theirs) & empty;
    if (threats & (threats - 1))
        return LossScore(ply + 1); // one cell blocked, the other completes
    if (ply + 1 >= maxDepth_)
        return 0; // the other side's last ply finds no line to complete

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
        default: // NoBound: the entry holds only a move
            break;
        }
        hashMove = entry.boundAndMove >> 2;
    }

    // No win now, and no loss at the next ply: the score lies between a loss
    // at ply + 3 and a win at ply + 2, or a loss at ply + 5 and a win at
    // ply + 4 for a side whose lines all miss three marks, or at 0 for a side
    // that cannot win. A drawn game ends its search there.
    const Prospects prospects = ProspectsOf(mine, theirs, forbidden_, maxDepth_ - ply + 1);
    const Prospect& my = prospects.my;
    const Prospect& their = prospects.their;
    const int ceiling = !my.canFork ? 0 : WinScore(ply + (my.begunLine ? 2 : 4));
    const int floor = !their.canFork ? 0 : LossScore(ply + (their.begunLine ? 3 : 5));
    if (floor == ceiling)
        return floor;
    if (floor >= beta)
        return floor;
    if (ceiling <= alpha)
        return ceiling;
    alpha = std::max(alpha, floor);
    beta = std::min(beta, ceiling);

    // A single threat must be blocked: any other move loses at once.
    CellSet moves = threats ? threats : empty;
    // A move that makes two threats wins at ply + 2, the soonest possible.
    const ThreatMakers makers = ThreatMakersOf(mine, empty);
    for (CellSet forks = makers.fork & moves; forks; forks &= forks - 1)
        if (ForkIsReal(mine, empty, std::countr_zero(forks)))
            return WinScore(ply + 2);
    // A cell on no line that either side can still complete changes nothing
    // but the number of cells left: one such cell stands for all of them.
    const CellSet dead = moves & prospects.OffEveryLine();
    moves &= ~(dead & (dead - 1));

    // The best move of an earlier search of this position first, then the
    // moves that make a threat, then those that cut off most often.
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
        const int key2 = ((makers.threat & Bit(cell)) ? 1024 : 0) +
                         static_cast<int>(std::min(history[cell], 1023u));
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
