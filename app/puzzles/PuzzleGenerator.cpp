#include "PuzzleGenerator.h"

#include "ForbiddenLayouts.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

namespace kadrel {

namespace {

using CellSet = std::uint16_t; // bit i: board index i

CellSet CellsOf(const TBoard& board, CellValue value) {
    CellSet cells = 0;
    for (int cell = 0; cell < CellCount; ++cell)
        if (board[cell] == value)
            cells |= static_cast<CellSet>(1u << cell);
    return cells;
}

// Every layout that `mode` lays out, found by running its placement with
// every sequence of draws.
std::set<CellSet> LayoutsOf(ForbiddenMode mode) {
    std::set<CellSet> layouts;
    std::vector<int> draws; // the next sequence; draws past its end are 0
    for (;;) {
        std::vector<int> ranges; // the n of each draw of this run
        const RandomSource script = [&](int n) {
            const std::size_t i = ranges.size();
            ranges.push_back(n);
            return i < draws.size() ? draws[i] : 0;
        };
        TBoard board{};
        PlaceForbiddenCells(mode, board, script);
        layouts.insert(CellsOf(board, Forbidden));
        // Counts on like an odometer: the last draw that can grow grows, and
        // the draws after it start again from 0.
        draws.resize(ranges.size(), 0);
        while (!draws.empty() && ++draws.back() == ranges[draws.size() - 1])
            draws.pop_back();
        if (draws.empty())
            return layouts;
    }
}

TBoard Image(const TBoard& board, const CellMap& map) {
    TBoard image{};
    for (int cell = 0; cell < CellCount; ++cell)
        image[map[cell]] = board[cell];
    return image;
}

TBoard ColoursSwapped(TBoard board) {
    for (CellValue& value : board)
        if (IsMark(value))
            value = OtherSide(value);
    return board;
}

// The puzzle as the set shows it: turned so that a mode lays out its
// Forbidden cells where one can, and with the colours swapped for one in two.
Puzzle Shown(const TBoard& board, int grade, bool swapColours) {
    TBoard shown = board;
    for (const CellMap& map : BoardSymmetries)
        if (LayoutMode(Image(board, map)) != Custom) {
            shown = Image(board, map);
            break;
        }
    return swapColours ? Puzzle{ColoursSwapped(shown), Circle, grade} : Puzzle{shown, Cross, grade};
}

// Every sound puzzle of the longest grade.
std::vector<Puzzle> LongestPuzzles(FastSearch& engine) {
    std::vector<Puzzle> found;
    ForEachSmallPosition(CellCount - (2 * LongestGrade - 1), [&](const TBoard& board) {
        const Puzzle puzzle{board, Cross, LongestGrade};
        if (MovesToWin(AnalysePosition(board, Cross, engine).Best()) == LongestGrade &&
            CheckPuzzle(puzzle, engine).IsSound())
            found.push_back(Shown(board, LongestGrade, found.size() % 2 == 1));
    });
    return found;
}

// A position drawn from a layout of `source`: a side to begin, then random
// moves that complete no line. None when such moves ran out.
std::optional<Puzzle> DrawPosition(ForbiddenMode source, const RandomSource& draw) {
    Puzzle position;
    if (source == Custom) {
        const int blocked = draw(MaxHandMadeCells + 1);
        for (int i = 0; i < blocked; ++i)
            position.board[draw(CellCount)] = Forbidden;
    } else {
        PlaceForbiddenCells(source, position.board, draw);
    }
    position.solver = draw(2) == 0 ? Cross : Circle;
    const int plies = draw(MaxDrawnPlies + 1);
    for (int ply = 0; ply < plies; ++ply) {
        std::vector<int> cells;
        for (int cell = 0; cell < CellCount; ++cell) {
            if (position.board[cell] != Empty)
                continue;
            position.board[cell] = position.solver;
            if (Winner(position.board, OnePlayerCellOutcome) == NoWinner)
                cells.push_back(cell);
            position.board[cell] = Empty;
        }
        if (cells.empty())
            return std::nullopt;
        position.board[cells[draw(static_cast<int>(cells.size()))]] = position.solver;
        position.solver = OtherSide(position.solver);
    }
    return position;
}

// The puzzles found for each grade below the longest, by kind of layout.
using Finds = std::array<std::array<std::vector<Puzzle>, ForbiddenModeCount>, LongestGrade - 1>;

Finds DrawnPuzzles(std::uint64_t seed, FastSearch& engine) {
    std::mt19937_64 words(seed);
    const RandomSource draw = [&words](int n) { return UniformDraw(words, n); };
    Finds finds;
    // The positions drawn before, in any orientation and colours: each is
    // weighed once (openings come up again and again).
    std::set<PuzzleId> tried;
    for (int drawn = 0; drawn < DrawnPositions; ++drawn) {
        const auto source = static_cast<ForbiddenMode>(drawn % ForbiddenModeCount);
        std::optional<Puzzle> puzzle = DrawPosition(source, draw);
        if (!puzzle || EmptyCellCount(puzzle->board) < MinEmptyCells ||
            !tried.insert(IdOf(*puzzle)).second)
            continue;
        puzzle->grade = MovesToWin(AnalysePosition(puzzle->board, puzzle->solver, engine).Best());
        if (puzzle->grade < 1 || puzzle->grade >= LongestGrade)
            continue;
        std::vector<Puzzle>& pool = finds[puzzle->grade - 1][LayoutMode(puzzle->board)];
        if (static_cast<int>(pool.size()) < GradeSizes[puzzle->grade - 1] &&
            CheckPuzzle(*puzzle, engine).IsSound())
            pool.push_back(*puzzle);
    }
    return finds;
}

// A grade's puzzles: the kinds of layout in turn, each in the order found.
std::vector<Puzzle> TakeInTurn(const std::array<std::vector<Puzzle>, ForbiddenModeCount>& pools,
                               int size) {
    std::vector<Puzzle> taken;
    for (std::size_t round = 0; static_cast<int>(taken.size()) < size; ++round) {
        bool more = false;
        for (const std::vector<Puzzle>& pool : pools)
            if (round < pool.size() && static_cast<int>(taken.size()) < size) {
                taken.push_back(pool[round]);
                more = true;
            }
        if (!more)
            break;
    }
    return taken;
}

void OrderByDifficulty(std::vector<Puzzle>& puzzles, FastSearch& engine) {
    using Key = std::tuple<int, int, PuzzleId>;
    std::vector<std::pair<Key, Puzzle>> keyed;
    keyed.reserve(puzzles.size());
    for (const Puzzle& puzzle : puzzles)
        keyed.push_back(
            {{DifficultyOf(puzzle, engine), EmptyCellCount(puzzle.board), IdOf(puzzle)}, puzzle});
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        puzzles[i] = keyed[i].second;
}

} // namespace

ForbiddenMode LayoutMode(const TBoard& board) {
    static const std::array<std::set<CellSet>, ForbiddenModeCount> layouts = [] {
        std::array<std::set<CellSet>, ForbiddenModeCount> all;
        for (int mode = 0; mode < ForbiddenModeCount; ++mode)
            if (mode != Custom)
                all[mode] = LayoutsOf(static_cast<ForbiddenMode>(mode));
        return all;
    }();
    const CellSet forbidden = CellsOf(board, Forbidden);
    for (int mode = 0; mode < ForbiddenModeCount; ++mode)
        if (layouts[mode].count(forbidden) > 0)
            return static_cast<ForbiddenMode>(mode);
    return Custom;
}

void ForEachSmallPosition(int marked, const std::function<void(const TBoard&)>& visit) {
    TBoard board{};
    // Visits the board, then fills the cells from `first` on with at most
    // `left` more that are not Empty. A completed line stays in every board
    // made from this one: none of them is visited.
    const std::function<void(int, int)> fill = [&](int first, int left) {
        if (Winner(board, OnePlayerCellOutcome) != NoWinner)
            return;
        if (IsReachable(board, Cross, FirstMovers::EitherSide) &&
            PositionCode(board, Cross, BoardSymmetries[0]) == IdOf({board, Cross, 1}))
            visit(board);
        for (int cell = first; left > 0 && cell < CellCount; ++cell) {
            for (const CellValue value : {Forbidden, Cross, Circle}) {
                board[cell] = value;
                fill(cell + 1, left - 1);
            }
            board[cell] = Empty;
        }
    };
    fill(0, marked);
}

std::vector<Puzzle> GeneratePuzzles(std::uint64_t seed) {
    FastSearch engine;
    std::vector<Puzzle> longest = LongestPuzzles(engine);
    const Finds finds = DrawnPuzzles(seed, engine);
    std::vector<Puzzle> set;
    for (int grade = 1; grade <= LongestGrade; ++grade) {
        std::vector<Puzzle> puzzles =
            grade == LongestGrade ? longest : TakeInTurn(finds[grade - 1], GradeSizes[grade - 1]);
        OrderByDifficulty(puzzles, engine);
        set.insert(set.end(), puzzles.begin(), puzzles.end());
    }
    return set;
}

} // namespace kadrel
