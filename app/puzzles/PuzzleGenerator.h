// The generator of the game's puzzles. kadrel-puzzles writes its set into
// KadrelPuzzles.txt, which the game compiles in, and a test proves that the
// file is what the generator makes.
//
// How the set is made, the same every time:
// 1. The longest grade, "en 6", holds every sound puzzle in 6 there is: a win
//    in 6 takes 11 plies, so only positions with at most five cells that are
//    not Empty have room for one, and each of them (up to symmetry and
//    colours) is checked.
// 2. Grades 1 to 5 are drawn from PuzzleSeed: a layout of each mode and a
//    hand-made one (up to MaxHandMadeCells Forbidden cells anywhere) in turn,
//    a side to begin, and up to MaxDrawnPlies moves on random cells that
//    complete no line. A position is kept when it is a sound puzzle, not yet
//    in the set in any orientation or colours, and gives the solver a choice
//    (at least MinEmptyCells cells).
// 3. Each grade takes its GradeSizes puzzles from the kinds of layout in turn
//    (Diagonal to Custom, each in the order found), then orders them from the
//    easiest to the hardest: by DifficultyOf (Puzzle.h), then by fewer Empty
//    cells, then by identity.
//
// Making the whole set takes about 2.5 s of one core of the build machine
// (bench/README.md).
#pragma once

#include "Puzzle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kadrel {

// The puzzles of each grade, from "en 1" to "en 6": 240 in all. "En 6" is
// every sound puzzle in 6 there is.
constexpr std::array<int, LongestGrade> GradeSizes = {30, 40, 45, 45, 46, 34};
constexpr std::uint64_t PuzzleSeed = 24;
constexpr int MaxDrawnPlies = 9;
constexpr int MaxHandMadeCells = 6;
constexpr int MinEmptyCells = 3;
// The positions drawn for grades 1 to 5.
constexpr int DrawnPositions = 200000;

std::vector<Puzzle> GeneratePuzzles(std::uint64_t seed = PuzzleSeed);

// The mode whose random layouts include the board's Forbidden cells exactly,
// the first of them in mode order; Custom when none does.
ForbiddenMode LayoutMode(const TBoard& board);

// Calls visit(board) for every position that has at most `marked` cells that
// are not Empty and that a game reaches with the crosses to move, once up to
// the board's symmetries: the least of its images, as IdOf counts them.
void ForEachSmallPosition(int marked, const std::function<void(const TBoard&)>& visit);

} // namespace kadrel
