// The time that the exact analysis of every Empty cell (PositionAnalysis.h)
// takes per position: over all 6 885 openings (up to five Forbidden cells, no
// mark) and over a seeded sample of mid-game positions.
#pragma once

namespace kadrel::bench {

// Prints the median, the 99th percentile and the maximum, with the engine
// (and its table) kept from one analysis to the next and with a fresh one
// for each, as AnalysePosition(board, side) makes.
void PrintAnalysisTimes();

} // namespace kadrel::bench
