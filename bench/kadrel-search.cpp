// kadrel-search: runs the computer's move search on one position and prints
// the move it chooses, or the exact analysis of every move, for debugging and
// measuring the searches. The usage text below says how.
#include "FastSearch.h"
#include "KadrelTypes.h"
#include "MoveSearch.h"
#include "PositionAnalysis.h"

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

constexpr const char* Synopsis =
    "usage: kadrel-search [--engine fast|reference] [--start N] [--seed S] [--stats] LEVEL BOARD\n"
    "       kadrel-search --analyse [--to-move X|O] [--stats] BOARD\n"
    "       kadrel-search --help\n";
constexpr const char* Description =
    "\n"
    "BOARD is 16 characters in board index order (index 4x + y, column by column):\n"
    "'.' Empty, '#' Forbidden, 'X' Cross (player 1), 'O' Circle.\n"
    "\n"
    "With LEVEL (1 to 5), the computer (O) chooses its move as in the game, with the\n"
    "fast engine (the default) or the reference search, and prints\n"
    "  move X Y value OUTCOME PLY\n"
    "With --analyse, every Empty cell is played by the side to move (O unless\n"
    "--to-move says X) and valued with perfect play to the end of the game; one line\n"
    "per cell in board index order, N the ply that completes the line (the move is 1):\n"
    "  X Y win N | X Y draw | X Y loss N\n"
    "A board with a completed line or no Empty cell prints nothing.\n"
    "--stats prints the search's work and time on standard error.\n";

// What the command line asked for. The two "Given" flags record that an option was typed, which
// its value cannot tell: "--engine fast" leaves reference at its default. An unset start lets the
// engine draw the start cell, and level stays 0 for an analysis.
struct Options {
    bool help = false;
    bool analyse = false;
    CellValue toMove = Circle;
    int level = 0;
    TBoard board{};
    std::optional<int> start;
    std::uint64_t seed = 1;
    bool stats = false;
    bool reference = false;
    bool engineGiven = false;
    bool toMoveGiven = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "kadrel-search: %s\n%s", message.c_str(), Synopsis);
    return 2;
}

// Reads the whole text as a number, or gives nothing when it is empty, out of range for T or
// followed by other characters: "3x" stops after the 3 and is refused. A minus sign is accepted
// for a signed T only.
template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads LEVEL and BOARD, or BOARD alone for an analysis.
std::string ParsePositional(const std::vector<std::string_view>& positional, Options& options) {
    // The two count checks come first because positional[0] and positional.back() below need those
    // elements to exist.
    if (options.analyse && positional.size() != 1)
        return "expected BOARD";
    if (!options.analyse && positional.size() != 2)
        return "expected LEVEL and BOARD";
    if (!options.analyse) {
        const auto level = ParseNumber<int>(positional[0]);
        // The range matters beyond the message: main uses level - 1 as an index into LevelDepths.
        if (!level || *level < 1 || *level > 5)
            return "LEVEL must be 1 to 5";
        options.level = *level;
    }
    // The board is the last argument in both forms, so back() finds it with or without a LEVEL
    // before it.
    const auto board = BoardFromText(positional.back());
    if (!board)
        return "BOARD must be 16 characters of . # X O";
    options.board = *board;
    return {};
}

// Reads the option args[i] and its value, leaving i on the last argument
// read. Returns an error message, or an empty string.
std::string ParseOption(const std::vector<std::string_view>& args, std::size_t& i,
                        Options& options) {
    const std::string_view arg = args[i];
    // Each branch that takes a value must consult this before it reads args[i + 1].
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help") {
        options.help = true;
    } else if (arg == "--stats") {
        options.stats = true;
    } else if (arg == "--analyse") {
        options.analyse = true;
    } else if (arg == "--to-move") {
        if (!hasValue || (args[i + 1] != "X" && args[i + 1] != "O"))
            return "--to-move takes X or O";
        // The check above let through X and O alone, so whatever is not X is O. The increment
        // consumes the value, so that ParseArguments does not take it for a positional argument.
        options.toMove = args[++i] == "X" ? Cross : Circle;
        options.toMoveGiven = true;
    } else if (arg == "--engine") {
        if (!hasValue || (args[i + 1] != "fast" && args[i + 1] != "reference"))
            return "--engine takes fast or reference";
        options.reference = args[++i] == "reference";
        options.engineGiven = true;
    } else if ((arg == "--start" || arg == "--seed") && !hasValue) {
        // Stands before the branches for --start and --seed so that both can read args[++i]
        // without a check of their own.
        return std::string(arg) + " needs a value";
    } else if (arg == "--start") {
        options.start = ParseNumber<int>(args[++i]);
        // Text that is no number leaves start empty, so one test covers it and the range: 15 is
        // accepted, 16 and "x" are refused.
        if (!options.start || *options.start < 0 || *options.start >= CellCount)
            return "--start takes a cell number from 0 to 15";
    } else if (arg == "--seed") {
        const auto seed = ParseNumber<std::uint64_t>(args[++i]);
        if (!seed)
            return "--seed takes a non-negative integer";
        options.seed = *seed;
    } else {
        return "unknown option " + std::string(arg);
    }
    return {};
}

// Returns an error message, or an empty string when the arguments are good.
std::string ParseArguments(const std::vector<std::string_view>& args, Options& options) {
    std::vector<std::string_view> positional;
    // Reading ends at --help, so mistakes after it go unreported, while one before it still
    // returns its error. ParseOption moves i over the value of an option.
    for (std::size_t i = 0; i < args.size() && !options.help; ++i) {
        // Two dashes mark an option, so a LEVEL of "-1" counts as positional and gets the LEVEL
        // message from ParsePositional.
        if (!args[i].starts_with("--")) {
            positional.push_back(args[i]);
            continue;
        }
        if (std::string error = ParseOption(args, i, options); !error.empty())
            return error;
    }
    if (options.help)
        return {};
    // Options that exclude each other are compared after the loop, so their order on the command
    // line does not matter.
    if (options.analyse && (options.engineGiven || options.start))
        return "--analyse takes neither --engine nor --start";
    if (!options.analyse && options.toMoveGiven)
        return "--to-move goes with --analyse";
    return ParsePositional(positional, options);
}

// The common result of RunReference and RunFast. The cell (-1, -1) means that no move was chosen.
struct ChosenMove {
    int x = -1, y = -1;
    std::uint64_t work = 0; // calls of the reference, positions of the fast engine
};

// Takes the board by value because ReferenceSearch is given a board it may modify, and the
// caller's must keep its cells.
ChosenMove RunReference(TBoard board, int maxDepth, std::optional<int> start,
                        SearchResult& result) {
    StartCellSource startCell = [start](int ply) {
        // The requested cell applies to ply 1, the computer's own move. Deeper plies still draw
        // theirs, as FastSearch does when it hands a board to the reference.
        return ply == 1 && start ? *start : RandomStartCell(ply);
    };
    ReferenceSearch search(board, CellOutcome, maxDepth, startCell);
    result = search.Execute();
    return {search.BestX, search.BestY, search.Calls};
}

ChosenMove RunFast(const TBoard& board, int maxDepth, std::optional<int> start,
                   SearchResult& result) {
    FastSearch search;
    // The start cell settles ties between moves of equal value: from 14 the engine tries 14, 15,
    // 0, 1 and so on, and keeps the first that reaches the best value. Without a start, the
    // shorter overload draws the cell at random.
    result = start ? search.Execute(board, CellOutcome, maxDepth, *start)
                   : search.Execute(board, CellOutcome, maxDepth);
    return {search.BestX, search.BestY, search.Nodes};
}

// One line per Empty cell: X Y win N, X Y draw or X Y loss N.
void PrintAnalysis(const PositionAnalysis& analysis) {
    constexpr const char* OutcomeWords[] = {"win", "draw", "loss"}; // by MoveOutcome
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!analysis.cells[cell])
            continue;
        const MoveResult& result = *analysis.cells[cell];
        std::printf("%d %d %s", CellColumn(cell), CellRow(cell),
                    OutcomeWords[static_cast<int>(result.outcome)]);
        // A draw has no completing ply, so its line ends at the word.
        if (result.outcome != MoveOutcome::Draw)
            std::printf(" %d", result.ply);
        std::printf("\n");
    }
}

int Analyse(const Options& options) {
    // Built before the clock starts, so the allocation of its table is not timed, and kept here so
    // that its Nodes can be read after the analysis.
    FastSearch engine;
    const auto began = std::chrono::steady_clock::now();
    const PositionAnalysis analysis = AnalysePosition(options.board, options.toMove, engine);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - began;
    PrintAnalysis(analysis);
    if (options.stats)
        std::fprintf(stderr, "nodes %llu time %.3f ms\n",
                     static_cast<unsigned long long>(engine.Nodes), elapsed.count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    // Skips the program's name. The views point into argv, which lasts as long as main.
    const std::string error = ParseArguments({argv + 1, argv + argc}, options);
    if (!error.empty())
        return Fail(error);
    if (options.help) {
        std::printf("%s%s", Synopsis, Description);
        return 0;
    }
    if (options.analyse)
        return Analyse(options);

    // Must come before the search, which may draw start cells; the seed makes those draws
    // repeatable.
    SeedRandom(options.seed);
    // Must be set before either engine runs. FastSearch searches by itself only with a table where
    // crosses give Player1Won and circles ComputerWon; with another it falls back on the reference
    // search.
    CellOutcome = OnePlayerCellOutcome;
    // LevelDepths counts from 0, so level 1 reads its first entry. SearchPlies then caps the depth
    // by the Empty cells of the board.
    const int maxDepth = SearchPlies(LevelDepths[options.level - 1], options.board);
    // Unlike in Analyse, the time includes building the engine, since RunReference and RunFast
    // each make their own.
    const auto began = std::chrono::steady_clock::now();
    SearchResult result;
    ChosenMove move;
    if (options.reference)
        move = RunReference(options.board, maxDepth, options.start, result);
    else
        move = RunFast(options.board, maxDepth, options.start, result);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - began;

    // A full board prints "move -1 -1", since the search then has no ply to play and leaves its
    // best cell unset.
    std::printf("move %d %d value %d %d\n", move.x, move.y, int(result.outcome), int(result.ply));
    // The label follows the engine because the two count different work: calls for the reference,
    // positions for the fast engine. Their numbers are not directly comparable.
    if (options.stats)
        std::fprintf(stderr, "depth %d %s %llu time %.1f ms\n", maxDepth,
                     options.reference ? "calls" : "nodes",
                     static_cast<unsigned long long>(move.work), elapsed.count());
    return 0;
}
