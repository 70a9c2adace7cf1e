// kadrel-puzzles: makes the game's set of puzzles (PuzzleGenerator.h), or
// measures the longest grade. The usage text below says how.
#include "Puzzle.h"
#include "PuzzleGenerator.h"
#include "PuzzleSetFormat.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

using namespace kadrel;

namespace {

// Fail prints this after its message and --help prints it before Description, whose first newline
// leaves the blank line between the two.
constexpr const char* Synopsis =
    "usage: kadrel-puzzles [--seed S] > app/puzzles/KadrelPuzzles.txt\n"
    "       kadrel-puzzles --longest\n"
    "       kadrel-puzzles --help\n";
constexpr const char* Description =
    "\n"
    "Writes the set of puzzles made from the seed (the game's seed unless told) in\n"
    "the format of PuzzleSetFormat.h on standard output, and on standard error how\n"
    "many puzzles each grade and each kind of layout holds, and the time it took:\n"
    "about 2.5 s of one core of the build machine. The game ships the set made from\n"
    "its own seed, and a test proves that app/puzzles/KadrelPuzzles.txt is that set.\n"
    "\n"
    "--longest runs through every position with at most three cells that are not\n"
    "Empty, the only ones with room for a win in 7 moves (13 plies), and prints each\n"
    "win in 7 or more with its check: it shows why \"en 6\" is the longest grade.\n";

// Indexed by the layout mode, so the order must follow the mode values. An entry left out would be
// a null pointer handed to printf. The longest name, CenterAndBorder, has 15 characters, which
// sets the column width in PrintSummary.
constexpr std::array<const char*, ForbiddenModeCount> ModeNames = {
    "Diagonal", "Vertical", "Horizontal", "CenterAndBorder", "Border", "Custom"};

// Indexed by the numeric value of a check's fault, so a change to that enumeration needs the same
// change here.
constexpr std::array<const char*, 4> FaultNames = {"sound", "unreachable", "wrong length",
                                                   "several winning moves"};

// The message goes to standard error, so a redirected standard output never receives it. The
// result is the exit status that main returns.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kadrel-puzzles: %s\n%s", message.c_str(), Synopsis);
    return 2;
}

void PrintSummary(const std::vector<Puzzle>& puzzles, double seconds) {
    // Row grade - 1 holds a grade: a puzzle of grade 1 counts in row 0. The index is not checked,
    // so grades must lie in 1 to LongestGrade.
    std::array<std::array<int, ForbiddenModeCount>, LongestGrade> counts{};
    for (const Puzzle& puzzle : puzzles)
        ++counts[puzzle.grade - 1][LayoutMode(puzzle.board)];
    std::fprintf(stderr, "%-6s %6s", "grade", "all");
    for (const char* name : ModeNames)
        std::fprintf(stderr, " %15s", name);
    std::fprintf(stderr, "\n");
    for (int grade = 1; grade <= LongestGrade; ++grade) {
        int all = 0;
        for (const int count : counts[grade - 1])
            all += count;
        // "en " and a number padded to 3 make 6 characters, the width of the "grade" heading, so
        // the columns line up.
        std::fprintf(stderr, "en %-3d %6d", grade, all);
        for (const int count : counts[grade - 1])
            std::fprintf(stderr, " %15d", count);
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "%zu puzzles in %.1f s\n", puzzles.size(), seconds);
}

int PrintLongest() {
    FastSearch engine;
    // A win in n moves takes 2n - 1 plies, as the other side replies between them. With
    // LongestGrade 6, a win in 7 needs 13 plies, which leaves 16 - 13 = 3 cells that may be filled
    // at the start.
    const int roomFor7 = CellCount - (2 * (LongestGrade + 1) - 1);
    int positions = 0;
    ForEachSmallPosition(roomFor7, [&](const TBoard& board) {
        // Counted before the early return below, so the total printed at the end includes the
        // positions that print no line.
        ++positions;
        const int grade = MovesToWin(AnalysePosition(board, Cross, engine).Best());
        if (grade <= LongestGrade)
            return;
        const PuzzleCheck check = CheckPuzzle({board, Cross, grade}, engine);
        std::printf("X %d %s: %s at turn %d, %s\n", grade, BoardText(board).c_str(),
                    FaultNames[static_cast<int>(check.fault)], check.turn,
                    BoardText(check.position).c_str());
    });
    std::printf("%d positions with at most %d cells that are not Empty, crosses to move, "
                "up to symmetry\n",
                positions, roomFor7);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = PuzzleSeed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::printf("%s%s", Synopsis, Description);
            return 0;
        }
        if (arg == "--longest")
            return PrintLongest();
        // A --seed that ends the command line is refused here too, which keeps the read of
        // argv[++i] below within the arguments.
        if (arg != "--seed" || i + 1 == argc)
            return Fail("unknown argument: " + std::string(arg));
        const std::string_view text = argv[++i];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // from_chars stops at the first character it cannot use, so "12ab" gives 12 without an
        // error and only the test of end refuses it. A number too large for 64 bits sets error
        // instead.
        if (error != std::errc() || end != text.data() + text.size())
            return Fail("S must be a whole number");
    }
    // The clock covers the generation alone, not the formatting or the writing.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Puzzle> puzzles = GeneratePuzzles(seed);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const QByteArray text = PuzzleSetText(puzzles);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    PrintSummary(puzzles, took.count());
    return 0;
}
