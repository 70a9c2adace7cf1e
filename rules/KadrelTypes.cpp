#include "KadrelTypes.h"

#include <chrono>
#include <mutex>
#include <random>

namespace kadrel {

TBoard Board = {};
std::uint8_t PlayerCount = 0;
std::uint8_t SearchDepth = 0;
CellOutcomeTable CellOutcome = InitialCellOutcome;

namespace {

// The inner cells in the order they are tested, and for each the four lines
// through it as index offsets of the two neighbours: the diagonal down to the
// right, the column, the diagonal up to the right, the row.
constexpr std::array<int, 4> InnerCells = {CellIndex(1, 1), CellIndex(1, 2), CellIndex(2, 1),
                                           CellIndex(2, 2)};
constexpr std::array<std::array<int, 2>, 4> NeighbourOffsets = {
    {{-5, 5}, {-1, 1}, {3, -3}, {-4, 4}}};

// The eight lines along the edges, tested per edge: the two middle cells of
// the edge and its two corners; a line is completed when both middle cells
// and one corner hold the same mark.
struct EdgeLines {
    int middle1, middle2, corner1, corner2;
};
constexpr std::array<EdgeLines, 4> Edges = {{
    {CellIndex(1, 0), CellIndex(2, 0), CellIndex(0, 0), CellIndex(3, 0)}, // top
    {CellIndex(1, 3), CellIndex(2, 3), CellIndex(0, 3), CellIndex(3, 3)}, // bottom
    {CellIndex(0, 1), CellIndex(0, 2), CellIndex(0, 0), CellIndex(0, 3)}, // left
    {CellIndex(3, 1), CellIndex(3, 2), CellIndex(3, 0), CellIndex(3, 3)}, // right
}};

} // namespace

std::optional<LineCells> WinningLine(const TBoard& board) {
    for (int cell : InnerCells) {
        const CellValue v = board[cell];
        if (!IsMark(v))
            continue;
        for (const auto& [before, after] : NeighbourOffsets)
            if (board[cell + before] == v && board[cell + after] == v)
                return LineCells{cell + before, cell, cell + after};
    }
    for (const EdgeLines& edge : Edges) {
        const CellValue v = board[edge.middle1];
        if (!IsMark(v) || board[edge.middle2] != v)
            continue;
        if (board[edge.corner1] == v)
            return LineCells{edge.corner1, edge.middle1, edge.middle2};
        if (board[edge.corner2] == v)
            return LineCells{edge.middle1, edge.middle2, edge.corner2};
    }
    return std::nullopt;
}

Outcome Winner(const TBoard& board, const CellOutcomeTable& cellOutcome) {
    const std::optional<LineCells> line = WinningLine(board);
    return line ? cellOutcome[board[line->front()]] : NoWinner;
}

std::uint8_t EmptyCellCount(const TBoard& board) {
    std::uint8_t count = 0;
    for (CellValue v : board)
        count += v == Empty;
    return count;
}

std::vector<int> ChangedCells(const TBoard& before, const TBoard& after) {
    std::vector<int> changed;
    for (int cell = 0; cell < CellCount; ++cell)
        if (before[cell] != after[cell])
            changed.push_back(cell);
    return changed;
}

bool IsReachable(const TBoard& board, CellValue toMove, FirstMovers first) {
    if (!IsMark(toMove) || WinningLine(board))
        return false;
    const auto countOf = [&board](CellValue mark) {
        return std::count(board.begin(), board.end(), mark);
    };
    const auto behind = countOf(OtherSide(toMove)) - countOf(toMove);
    if (behind != 0 && behind != 1)
        return false;
    const CellValue began = behind == 0 ? toMove : OtherSide(toMove);
    return first == FirstMovers::EitherSide || began == Cross;
}

namespace {
constexpr std::string_view CellChars = ".#XO"; // indexed by CellValue
}

std::optional<TBoard> BoardFromText(std::string_view text) {
    if (text.size() != CellCount)
        return std::nullopt;
    TBoard board{};
    for (int i = 0; i < CellCount; ++i) {
        const auto value = CellChars.find(text[i]);
        if (value == std::string_view::npos)
            return std::nullopt;
        board[i] = static_cast<CellValue>(value);
    }
    return board;
}

std::string BoardText(const TBoard& board) {
    std::string text;
    for (const CellValue value : board)
        text += CellChars[value];
    return text;
}

namespace {

struct Generator {
    std::mutex lock;
    std::mt19937_64 engine{0};
    RandomSource replacement;
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

} // namespace

int Random(int n) {
    Generator& g = TheGenerator();
    std::lock_guard guard(g.lock);
    if (g.replacement)
        return g.replacement(n);
    return UniformDraw(g.engine, n);
}

void SeedRandom(std::uint64_t seed) {
    Generator& g = TheGenerator();
    std::lock_guard guard(g.lock);
    g.engine.seed(seed);
}

void SeedRandomFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    SeedRandom(static_cast<std::uint64_t>(now));
}

void SetRandomSource(RandomSource source) {
    Generator& g = TheGenerator();
    std::lock_guard guard(g.lock);
    g.replacement = std::move(source);
}

} // namespace kadrel
