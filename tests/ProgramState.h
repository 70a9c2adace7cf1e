// The program's shared game state (the board, the per-game values and the
// outcome table), saved when a test begins to change it and restored when the
// guard goes, also when a failing check leaves the test early.
#pragma once

#include "KadrelTypes.h"

namespace kadrel::test {

class ProgramStateGuard {
public:
    ProgramStateGuard()
        : board_(Board), playerCount_(PlayerCount), searchDepth_(SearchDepth),
          cellOutcome_(CellOutcome) {}
    ~ProgramStateGuard() {
        Board = board_;
        PlayerCount = playerCount_;
        SearchDepth = searchDepth_;
        CellOutcome = cellOutcome_;
    }
    ProgramStateGuard(const ProgramStateGuard&) = delete;
    ProgramStateGuard& operator=(const ProgramStateGuard&) = delete;

private:
    TBoard board_;
    std::uint8_t playerCount_;
    std::uint8_t searchDepth_;
    CellOutcomeTable cellOutcome_;
};

} // namespace kadrel::test
