// The record of one game, to save, open and review: the position it started
// from (the Forbidden cells, and the marks of a game replayed from a
// position), who played it, every move in order, how it ended and when.
//
// A record holds only what cannot be derived: whose each move is follows from
// who moved first, since the sides take turns; the positions of the game
// (GamePoints) follow from the start and the moves. CheckGame tells whether a
// record is a game that Kadrel could have played; the text of its file is
// GameRecordFormat's.
#pragma once

#include "GameHistory.h"
#include "KadrelTypes.h"

#include <QDate>
#include <QString>

#include <cstdint>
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

// Why a text is no game record, or a record no game that Kadrel could have
// played. The reasons about a move come with its number.
enum class RecordProblem : std::uint8_t {
    // The text.
    TooLarge,
    NotUtf8,
    NotAGame,
    Truncated,
    UnknownVersion,
    // The game.
    MoveOutOfTurn,
    MoveOnForbiddenCell,
    MoveOnTakenCell,
    MoveAfterEnd,
    UnreachableStart,
    WrongResult,
};
constexpr int RecordProblemCount = 11;

struct RecordError {
    RecordProblem problem = RecordProblem::NotAGame;
    int move = 0; // the number of the move at fault, from 1; 0 when no move is

    friend bool operator==(const RecordError&, const RecordError&) = default;
};

// The French text of the error, as a sentence for an error box:
// "Le coup 5 est joué sur une case interdite."
QString RecordErrorText(const RecordError& error);

// Whether the record is a game that Kadrel could have played, and if not,
// the first fault found: players and marks that Kadrel has not (NotAGame); a
// starting position that no game reaches (a completed line, or counts of
// marks that do not fit who moves first; with two players, player 1 began);
// a move on a Forbidden or a taken cell, or after the game was over; an
// outcome that is not where the moves lead (a line or a full board decides
// it; otherwise the game is unfinished or was cancelled).
std::optional<RecordError> CheckGame(const GameRecord& record);

// The mark to move in a position where nobody says: the side with fewer
// marks, the crosses when the counts are equal.
CellValue LikelyMarkToMove(const TBoard& board);

// How the position ends the game: the winner of a completed line, NoWinner
// for a full board, none while play goes on.
std::optional<Outcome> FinalOutcome(const TBoard& board, const GamePlayers& players);

// The positions of a legal game: the one before each move, with its mover to
// play, then the one after the last move (the game over, or the next mover
// to play). The review and "Rejouer à partir d'ici" start from them.
std::vector<GamePoint> GamePoints(const GameRecord& record);

// The record of a game from the positions it went through, as the window
// announces them: any hand-made setup first, then the position where play
// began, one move at a time, and the end if the game is over. None when the
// positions are no legal game.
std::optional<GameRecord> RecordOfPoints(const std::vector<GamePoint>& points,
                                         const GamePlayers& players, const QDate& date);

// A new game from the position before the move of that index (from 0; less
// than the number of moves): the same Forbidden cells, players and mover,
// no move yet, played on `date`.
GameRecord ReplayFrom(const GameRecord& record, std::size_t move, const QDate& date);

// The names in the game's texts: of who plays ("Joueur 1", "Joueur 2",
// "Ordinateur"; by TurnState), and of a move: its cell as screen readers
// name it (CellPlaceName), its mark and who played it ("Ligne 2, colonne 3 :
// rond de l'ordinateur").
QString PlayerName(TurnState player);
QString MoveDescription(const GameRecord& record, std::size_t move);

} // namespace kadrel
