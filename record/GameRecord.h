// The record of one game, to save, open and review: the position it started
// from (the Forbidden cells, and the marks of a game replayed from a
// position), who played it, every move in order, how it ended and when.
//
// A record holds only what cannot be derived: whose each move is follows from
// who moved first, since the sides take turns; the boards of the game follow
// from the start and the moves. CheckGame (RecordCheck.h) tells whether a
// record is a game that Kadrel could have played; the text of its file is
// GameRecordFormat's.
#pragma once

#include "KadrelTypes.h"

#include <QDate>

#include <optional>
#include <vector>

namespace kadrel {

// Who plays: player 1 against the computer at a level, or two players.
struct GamePlayers {
    int count = 2; // 1 or 2, as PlayerCount
    int level = 0; // with one player, the computer's level, 1 to LevelCount; 0 with two

    static constexpr GamePlayers OnePlayer(int level) { return {1, level}; }
    static constexpr GamePlayers TwoPlayers() { return {2, 0}; }
    // The players of a game that the window plays with these per-game values
    // (PlayerCount, SearchDepth); and the computer's SearchDepth at its level
    // (0 with two players).
    static GamePlayers OfGame(int playerCount, int searchDepth);
    int SearchDepth() const;

    bool IsValid() const;
    // Whose win a completed line of each mark is: a Circle line is the
    // computer's with one player, player 2's with two.
    const CellOutcomeTable& CellOutcomes() const;
    // Who puts the mark (Cross or Circle): Player1Turn for a Cross;
    // ComputerTurn or Player2Turn for a Circle.
    TurnState TurnOf(CellValue mark) const;
    // Who may begin: either side against the computer, player 1 with two
    // players.
    FirstMovers Beginners() const;

    friend bool operator==(const GamePlayers&, const GamePlayers&) = default;
};

struct GameRecord {
    // The Forbidden cells, and the marks a game replayed from a position
    // started with; every other cell Empty.
    TBoard start{};
    // The mark of the first move (Cross or Circle); the sides then take turns.
    CellValue firstMark = Cross;
    GamePlayers players;
    // The cells played, by board index (4x + y), in order.
    std::vector<int> moves;
    // How the game ended (Cancelled: "Terminer partie"); none while it is
    // unfinished.
    std::optional<Outcome> outcome;
    // The day it was played; null when unknown.
    QDate date;

    // The mark that the move of that index (from 0) puts, and who plays it.
    // An index past the last move is the move to come.
    CellValue MarkOfMove(std::size_t move) const;
    TurnState MoverOf(std::size_t move) const;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The mark to move in a position where nobody says: the side with fewer
// marks, the crosses when the counts are equal.
CellValue LikelyMarkToMove(const TBoard& board);

// How the position ends the game: the winner of a completed line, NoWinner
// for a full board, none while play goes on.
std::optional<Outcome> FinalOutcome(const TBoard& board, const GamePlayers& players);

// The boards of a legal game: its start, then the board after each move.
std::vector<TBoard> GameBoards(const GameRecord& record);

// The record of a game that went from the start of `begun` through `boards`:
// each board is the one before it with the next move played (its mark on an
// Empty cell), or the same board told again. `begun` holds the start, the
// first mark, the players, the outcome and the date, and no move. None when
// a board is neither, or the game is not one that Kadrel could have played.
std::optional<GameRecord> RecordOfBoards(GameRecord begun, const std::vector<TBoard>& boards);

// A new game from the position before the move of that index (from 0; less
// than the number of moves): the same Forbidden cells, players and mover,
// no move yet, played on `date`.
GameRecord ReplayFrom(const GameRecord& record, std::size_t move, const QDate& date);

} // namespace kadrel
