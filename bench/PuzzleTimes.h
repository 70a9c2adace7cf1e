// The time the puzzles take (Puzzle.h): the defence's answer to each winning
// move in every line of every shipped puzzle, the analysis that opens a
// puzzle, and the check that proves a puzzle sound.
#pragma once

namespace kadrel::bench {

void PrintPuzzleTimes();

} // namespace kadrel::bench
