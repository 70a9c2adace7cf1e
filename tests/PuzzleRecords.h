// Puzzle progress written out in tests: the three records a puzzle can
// have, and a progress made of them.
#pragma once

#include "PuzzleProgress.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace kadrel::test {

constexpr PuzzleRecord FirstTry{true, false};
constexpr PuzzleRecord SolvedLater{true, true};
constexpr PuzzleRecord Failed{false, true};

inline PuzzleProgress ProgressOf(std::initializer_list<std::pair<PuzzleId, PuzzleRecord>> records,
                                 std::optional<PuzzleId> current = std::nullopt) {
    PuzzleProgress progress;
    progress.records.insert(records.begin(), records.end());
    progress.current = current;
    return progress;
}

} // namespace kadrel::test
