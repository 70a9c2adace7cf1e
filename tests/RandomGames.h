// Random legal games from a seeded generator, for the tests of the game
// record and of the review: every layout mode and hand-made layouts, one
// player at each level or two players, either side first when the computer
// plays, games replayed from a position with marks, and games unfinished,
// cancelled or played to their end.
#pragma once

#include "ForbiddenLayouts.h"
#include "GameRecord.h"

#include <random>

namespace kadrel::test {

inline int Draw(std::mt19937_64& random, int n) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(n));
}

// The Forbidden cells of a mode drawn at random, as a new game lays them out;
// for Custom, any cells, from none to all 16.
inline TBoard RandomLayout(std::mt19937_64& random) {
    TBoard board{};
    const auto mode = static_cast<ForbiddenMode>(Draw(random, ForbiddenModeCount));
    if (mode == Custom) {
        const int chance = Draw(random, 17); // in 16ths, per cell
        for (CellValue& cell : board)
            if (Draw(random, 16) < chance)
                cell = Forbidden;
        return board;
    }
    SetRandomSource([&random](int n) { return Draw(random, n); });
    PlaceForbiddenCells(mode, board);
    SetRandomSource({});
    return board;
}

// Plays random Empty cells until the game is over or, one time in `stopOdds`
// before each move, stops there.
inline void PlayRandomMoves(GameRecord& record, std::mt19937_64& random, int stopOdds) {
    TBoard board = GameBoards(record).back();
    while (!FinalOutcome(board, record.players) && Draw(random, stopOdds) != 0) {
        int cell;
        do
            cell = Draw(random, CellCount);
        while (board[cell] != Empty);
        board[cell] = record.MarkOfMove(record.moves.size());
        record.moves.push_back(cell);
    }
}

inline QDate RandomDate(std::mt19937_64& random) {
    if (Draw(random, 8) == 0)
        return {};
    return QDate(2000, 1, 1).addDays(Draw(random, 20000));
}

inline GameRecord RandomGame(std::mt19937_64& random) {
    GameRecord record;
    record.players = Draw(random, 2) ? GamePlayers::TwoPlayers()
                                     : GamePlayers::OnePlayer(1 + Draw(random, LevelCount));
    record.start = RandomLayout(random);
    record.firstMark = record.players.count == 1 && Draw(random, 2) ? Circle : Cross;
    record.date = RandomDate(random);
    PlayRandomMoves(record, random, 12);
    // One game in four is replayed from one of its positions.
    if (!record.moves.empty() && Draw(random, 4) == 0) {
        const auto move = static_cast<std::size_t>(Draw(random, int(record.moves.size())));
        record = ReplayFrom(record, move, RandomDate(random));
        PlayRandomMoves(record, random, 12);
    }
    // A game that is not over is unfinished, or was cancelled.
    record.outcome = FinalOutcome(GameBoards(record).back(), record.players);
    if (!record.outcome && Draw(random, 2))
        record.outcome = Cancelled;
    return record;
}

} // namespace kadrel::test
