// What the main window hands the parts that show its game and the additions
// that follow it: how a game began, and the game as the window shows it.
//
// The window derives the screen from the game's state each time it shows the
// game (ShowGame), so that no part keeps a copy of its own that some step of
// the game would have to clear.
#pragma once

#include "GameHistory.h"
#include "GameRecord.h"
#include "KadrelTypes.h"

#include <optional>

namespace kadrel {

// A game that began: who plays it, and for a replay where it comes from.
struct GameStart {
    GamePlayers players;
    // The move of a reviewed game that the game was replayed from; none for
    // a game that began on an empty board.
    std::optional<int> replayedMove;
};

struct GameScreen {
    // The board as the game flow last drew it, with the state, and the
    // outcome of a game that ended.
    GamePoint position;
    // Each position the game was told to reach has a number of its own, even
    // one that looks like an earlier one (a restart, undo then redo).
    int positionNumber = 0;
    // The side whose move the window shows: none while a step of the game
    // flow runs (a box may be open in it) and outside the players' turns.
    std::optional<CellValue> sideToMove;
    // A step of the game flow runs: everything one command, press or move
    // of the computer sets off, up to the position the game settles in.
    bool stepRunning = false;

    // No game is played and no step of the game flow runs: the options may
    // change.
    bool BetweenGames() const { return position.state == NoGame && !stepRunning; }
};

} // namespace kadrel
