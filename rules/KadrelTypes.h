// The rules of Kadrel: the board, the byte codes, their tables, the per-game
// values and the program's one pseudo-random generator.
//
// This unit knows nothing of the window, the search or the thread: everything
// else builds on it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kadrel {

// One-byte codes. The codes of the sides coincide in TurnState and Outcome
// (0 player 1, 2 computer): the search uses one byte both for the side to move
// and for a win of that side.
enum CellValue : std::uint8_t { Empty = 0, Forbidden = 1, Cross = 2, Circle = 3 };
enum TurnState : std::uint8_t {
    Player1Turn = 0,
    Player2Turn = 1,
    ComputerTurn = 2,
    ForbidSetup = 3,
    NoGame = 4
};
enum Outcome : std::uint8_t {
    Player1Won = 0,
    Player2Won = 1,
    ComputerWon = 2,
    Cancelled = 3,
    NoWinner = 4
};
enum ForbiddenMode : std::uint8_t {
    Diagonal = 0,
    Vertical = 1,
    Horizontal = 2,
    CenterAndBorder = 3,
    Border = 4,
    Custom = 5
};

// A side to move read as an Outcome: a win of that side.
constexpr Outcome WinOf(TurnState side) {
    return static_cast<Outcome>(side);
}

// Whether a cell holds a side's mark: a cross or a circle.
constexpr bool IsMark(CellValue value) {
    return value == Cross || value == Circle;
}

// The mark of the other side: a cross for a circle, and a circle otherwise.
constexpr CellValue OtherSide(CellValue side) {
    return side == Cross ? Circle : Cross;
}

// The board is BoardSide cells wide and high.
constexpr int BoardSide = 4;
constexpr int CellCount = BoardSide * BoardSide;
constexpr int TurnStateCount = 5;
constexpr int OutcomeCount = 5;
constexpr int CellValueCount = 4;
constexpr int ForbiddenModeCount = 6;

// Cell (x, y), x the column from the left and y the row from the top, is
// stored at index 4x + y: the board is stored column by column.
using TBoard = std::array<CellValue, CellCount>;
constexpr int CellIndex(int x, int y) {
    return BoardSide * x + y;
}
constexpr int CellColumn(int index) {
    return index / BoardSide;
}
constexpr int CellRow(int index) {
    return index % BoardSide;
}

// The eight symmetries of the square board (rotations and reflections), each
// as the image of every cell by board index. The first is the identity.
using CellMap = std::array<int, CellCount>;
constexpr std::array<CellMap, 8> MakeBoardSymmetries() {
    std::array<CellMap, 8> maps{};
    constexpr int last = BoardSide - 1;
    for (int t = 0; t < 8; ++t) // bit 0 flips x, bit 1 flips y, bit 2 swaps them
        for (int x = 0; x < BoardSide; ++x)
            for (int y = 0; y < BoardSide; ++y) {
                int u = (t & 1) ? last - x : x, v = (t & 2) ? last - y : y;
                if (t & 4)
                    std::swap(u, v);
                maps[t][CellIndex(x, y)] = CellIndex(u, v);
            }
    return maps;
}
constexpr std::array<CellMap, 8> BoardSymmetries = MakeBoardSymmetries();

using CellOutcomeTable = std::array<Outcome, CellValueCount>;

// ---- Constant tables, indexed by their code ----

// Cursor number of the screen-cursor registry shown over the board: positive
// numbers are the board cursors, 0 and negative numbers the standard shapes.
constexpr std::array<std::int16_t, TurnStateCount> StateCursors = {1, 2, -11, -18, 0};

constexpr std::array<std::string_view, TurnStateCount> StateStatusTexts = {
    "Tour du joueur 1", "Tour du joueur 2", "Tour de l'ordinateur (patientez)",
    "Clic droit pour cesser interdit", "Aucune partie en cours"};

constexpr std::array<CellValue, TurnStateCount> StateMarks = {Cross, Circle, Circle, Forbidden,
                                                              Empty};

constexpr std::array<std::string_view, OutcomeCount> OutcomeTexts = {
    "Le joueur 1 a gagné", "Le joueur 2 a gagné", "L'ordinateur a gagné", "Partie annulée",
    "Personne n'a gagné"};

// The other side, read as a TurnState and as an Outcome alike.
constexpr std::array<std::uint8_t, TurnStateCount> OpponentOf = {2, 0, 0, 3, 4};

// Whose win a completed line of each mark is, before any game has set the
// Circle entry.
constexpr CellOutcomeTable InitialCellOutcome = {NoWinner, Cancelled, Player1Won, Player2Won};

// The search depth of each level, from level 1 ("Débutant") to 5 ("Expert").
constexpr int LevelCount = 5;
constexpr std::array<std::uint8_t, LevelCount> LevelDepths = {2, 4, 6, 8, 12};

// The outcome table of a one-player game: a Circle line is the computer's win.
constexpr CellOutcomeTable OnePlayerCellOutcome = {NoWinner, Cancelled, Player1Won, ComputerWon};

// ---- Module-level state shared by the game ----

extern TBoard Board;
extern std::uint8_t PlayerCount; // 1 or 2, set at every new game
extern std::uint8_t SearchDepth; // 2, 4, 6, 8 or 12, set at every new game
extern CellOutcomeTable CellOutcome;

// ---- Queries ----

// The result of the first completed line found in the fixed order (inner
// cells first, then the top, bottom, left and right edges), or NoWinner.
Outcome Winner(const TBoard& board, const CellOutcomeTable& cellOutcome);
inline Outcome Winner() {
    return Winner(Board, CellOutcome);
}

// The three cells of a line (board indexes), in order along the line.
using LineCells = std::array<int, 3>;

// The cells of the line that Winner reports: the first completed line in the
// same order; none when no line is completed. Of four marks in a row, the
// three that Winner's test meets first.
std::optional<LineCells> WinningLine(const TBoard& board);

std::uint8_t EmptyCellCount(const TBoard& board);
inline std::uint8_t EmptyCellCount() {
    return EmptyCellCount(Board);
}

// The cells whose values differ between two boards, in board order: what a
// move, an undo or a new layout changed.
std::vector<int> ChangedCells(const TBoard& before, const TBoard& after);

// Who may have begun a game: either side (against the computer, which
// begins when player 1 says so), or only the crosses (two players: player 1
// begins).
enum class FirstMovers : std::uint8_t { EitherSide, Crosses };

// Whether a game can reach the board with `toMove` to move: toMove is Cross
// or Circle, no line is completed, and toMove has as many marks as the other
// side (it began) or one fewer (the other side began), a side that `first`
// allows to begin. A full board can be reached: the game is then over.
bool IsReachable(const TBoard& board, CellValue toMove, FirstMovers first);

// The plies a search looks ahead on this board: the level's depth, capped by
// the number of Empty cells.
inline int SearchPlies(int searchDepth, const TBoard& board) {
    return std::min<int>(searchDepth, EmptyCellCount(board));
}

// A board written as 16 characters in index order (index 4x + y): '.' Empty,
// '#' Forbidden, 'X' Cross, 'O' Circle. None when the text is not such a board.
std::optional<TBoard> BoardFromText(std::string_view text);
// The board in that notation.
std::string BoardText(const TBoard& board);

// ---- The program's pseudo-random generator ----
//
// One generator serves the whole program. Draws are uniform (no modulo bias)
// and safe when the main thread and a search thread draw at the same moment.

// A uniform integer from 0 to n - 1 (n >= 1).
int Random(int n);

// The same draw from a generator of 64-bit words of one's own (such as
// std::mt19937_64), for draws that must repeat from a seed. Rejection
// sampling: words above the largest multiple of n are thrown away, so every
// value from 0 to n - 1 is equally likely.
template <typename Words> int UniformDraw(Words& words, int n) {
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = most - most % range;
    std::uint64_t word;
    do
        word = words();
    while (word >= limit);
    return static_cast<int>(word % range);
}

void SeedRandom(std::uint64_t seed);
void SeedRandomFromClock();

// Tests replace the generator by a source of their own (for instance a script
// of draws); an empty function restores the generator. Not to be changed while
// a search runs.
using RandomSource = std::function<int(int n)>;
void SetRandomSource(RandomSource source);

} // namespace kadrel
