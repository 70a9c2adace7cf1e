// Fixed games that the tests of the record, of its positions and of the
// review open.
#pragma once

#include "BoardText.h"
#include "GameRecord.h"

#include <QDate>

namespace kadrel::test {

// A game replayed from a position: one player at level 3, the diagonal
// layout on (1, 1) and (2, 2), a cross on (0, 3) and a circle on (3, 0) at the
// start; player 1 completes the left column on the third move.
inline GameRecord ReplayedGame() {
    GameRecord record;
    record.start[CellIndex(1, 1)] = Forbidden;
    record.start[CellIndex(2, 2)] = Forbidden;
    record.start[CellIndex(0, 3)] = Cross;
    record.start[CellIndex(3, 0)] = Circle;
    record.firstMark = Cross;
    record.players = GamePlayers::OnePlayer(3);
    record.moves = {CellIndex(0, 1), CellIndex(2, 0), CellIndex(0, 2)};
    record.outcome = Player1Won;
    record.date = QDate(2024, 6, 14);
    return record;
}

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
