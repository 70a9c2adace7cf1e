// Games that the review's tests open.
#pragma once

#include "BoardText.h"
#include "GameRecord.h"

#include <QDate>

namespace kadrel::test {

// A game against the computer at level 1 that the computer began from a
// position with marks: it blunders on (0, 0), and player 1 completes the
// diagonal (1, 0), (2, 1), (3, 2) with its second move.
inline GameRecord ComputerBlunders() {
    GameRecord record;
    record.start = BoardFromRows("..O.", //
                                 ".#X.", //
                                 "....", //
                                 "....");
    record.firstMark = Circle;
    record.players = GamePlayers::OnePlayer(1);
    record.moves = {0, 4, 12, 14};
    record.outcome = Player1Won;
    record.date = QDate(2026, 12, 17);
    return record;
}

} // namespace kadrel::test
