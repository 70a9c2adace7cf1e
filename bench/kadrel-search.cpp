// kadrel-search: runs the computer's move search on one position and prints
// the move it chooses, for debugging and measuring the search.
//
//   kadrel-search [--engine fast|reference] [--start N] [--seed S] [--stats] LEVEL BOARD
//
// BOARD is 16 characters in board index order (index 4x + y): '.' Empty,
// '#' Forbidden, 'X' Cross, 'O' Circle. The computer (Circle) is to move.
// The fast engine (the default) is the one the game uses; the reference is
// the search that defines the computer's moves.
// Prints: move X Y value OUTCOME PLY
#include "FastSearch.h"
#include "KadrelTypes.h"
#include "MoveSearch.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kadrel;

namespace {

struct Options {
    int level = 0;
    TBoard board{};
    std::optional<int> start;
    std::uint64_t seed = 1;
    bool stats = false;
    bool reference = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "kadrel-search: %s\n", message.c_str());
    std::fprintf(stderr,
                 "usage: kadrel-search [--engine fast|reference] [--start N] [--seed S] [--stats] "
                 "LEVEL BOARD\n");
    return 2;
}

template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Returns an error message, or an empty string when the arguments are good.
std::string ParseArguments(const std::vector<std::string_view>& args, Options& options) {
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--engine") {
            if (i + 1 == args.size() || (args[i + 1] != "fast" && args[i + 1] != "reference"))
                return "--engine takes fast or reference";
            options.reference = args[++i] == "reference";
        } else if (arg == "--start" || arg == "--seed") {
            if (i + 1 == args.size())
                return std::string(arg) + " needs a value";
            const std::string_view value = args[++i];
            if (arg == "--start") {
                options.start = ParseNumber<int>(value);
                if (!options.start || *options.start < 0 || *options.start >= CellCount)
                    return "--start takes a cell number from 0 to 15";
            } else {
                const auto seed = ParseNumber<std::uint64_t>(value);
                if (!seed)
                    return "--seed takes a non-negative integer";
                options.seed = *seed;
            }
        } else if (arg.starts_with("--")) {
            return "unknown option " + std::string(arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return "expected LEVEL and BOARD";
    const auto level = ParseNumber<int>(positional[0]);
    if (!level || *level < 1 || *level > 5)
        return "LEVEL must be 1 to 5";
    options.level = *level;
    const auto board = BoardFromText(positional[1]);
    if (!board)
        return "BOARD must be 16 characters of . # X O";
    options.board = *board;
    return {};
}

struct MoveOutcome {
    int x = -1, y = -1;
    std::uint64_t work = 0; // calls of the reference, positions of the fast engine
};

MoveOutcome RunReference(TBoard board, int maxDepth, std::optional<int> start,
                         SearchResult& result) {
    StartCellSource startCell = [start](int ply) {
        return ply == 1 && start ? *start : RandomStartCell(ply);
    };
    ReferenceSearch search(board, CellOutcome, maxDepth, startCell);
    result = search.Execute();
    return {search.BestX, search.BestY, search.Calls};
}

MoveOutcome RunFast(const TBoard& board, int maxDepth, std::optional<int> start,
                    SearchResult& result) {
    FastSearch search;
    result = start ? search.Execute(board, CellOutcome, maxDepth, *start)
                   : search.Execute(board, CellOutcome, maxDepth);
    return {search.BestX, search.BestY, search.Nodes};
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const std::string error = ParseArguments({argv + 1, argv + argc}, options);
    if (!error.empty())
        return Fail(error);

    SeedRandom(options.seed);
    CellOutcome = OnePlayerCellOutcome;
    const int maxDepth = SearchPlies(LevelDepths[options.level - 1], options.board);
    const auto began = std::chrono::steady_clock::now();
    SearchResult result;
    MoveOutcome move;
    if (options.reference)
        move = RunReference(options.board, maxDepth, options.start, result);
    else
        move = RunFast(options.board, maxDepth, options.start, result);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - began;

    std::printf("move %d %d value %d %d\n", move.x, move.y, int(result.outcome), int(result.ply));
    if (options.stats)
        std::fprintf(stderr, "depth %d %s %llu time %.1f ms\n", maxDepth,
                     options.reference ? "calls" : "nodes",
                     static_cast<unsigned long long>(move.work), elapsed.count());
    return 0;
}
