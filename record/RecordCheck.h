// Why a text is no game record, or a record no game that Kadrel could have
// played: the reasons, their French texts for an error box, and the check of
// a record against the rules.
#pragma once

#include "GameRecord.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kadrel {

// The reasons about a move come with its number.
enum class RecordProblem : std::uint8_t {
    // The text.
    TooLarge,
    EmptyFile,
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
    // How many reasons there are: no reason itself.
    Count
};
constexpr int RecordProblemCount = static_cast<int>(RecordProblem::Count);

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
// starting position that no game reaches (IsReachable: a completed line, or
// counts of marks that do not fit who moves first; with two players, player
// 1 began); a move on a Forbidden or a taken cell, or after the game was
// over; an outcome that is not where the moves lead (a line or a full board
// decides it; otherwise the game is unfinished or was cancelled).
std::optional<RecordError> CheckGame(const GameRecord& record);

} // namespace kadrel
