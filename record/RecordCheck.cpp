/*
 * Replays a record on a copy of its starting board and returns the first fault met, or none.
 * Players and marks are checked first, then the start, then each move in order, and last the
 * recorded outcome against the final board. A table indexed by the problem gives each fault its
 * French text.
 */
#include "RecordCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kadrel {

namespace {

// The text of each RecordProblem; %1: the number of the move at fault.
constexpr std::array<std::string_view, RecordProblemCount> ErrorTexts = {
    "Le fichier est trop grand pour être une partie de Kadrel.",
    "Le fichier est vide.",
    "Le fichier n'est pas un texte en UTF-8.",
    "Le fichier n'est pas une partie de Kadrel.",
    "Le fichier est tronqué\u00a0: la fin de la partie manque.",
    "La partie a été enregistrée par une version plus récente de Kadrel.",
    "Le coup %1 n'est pas joué à son tour.",
    "Le coup %1 est joué sur une case interdite.",
    "Le coup %1 est joué sur une case déjà prise.",
    "Le coup %1 est joué après la fin de la partie.",
    "La position de départ ne peut venir d'aucune partie.",
    "Le résultat enregistré ne correspond pas aux coups.",
};

RecordError Fault(RecordProblem problem, int move = 0) {
    return {problem, move};
}

} // namespace

QString RecordErrorText(const RecordError& error) {
    const QString text = QString::fromUtf8(ErrorTexts[static_cast<std::size_t>(error.problem)]);
    // Only the texts about a move hold a place for its number; QString::arg warns when there is
    // none to fill.
    return text.contains(QLatin1String("%1")) ? text.arg(error.move) : text;
}

std::optional<RecordError> CheckGame(const GameRecord& record) {
    const bool knownCells = std::all_of(record.start.begin(), record.start.end(),
                                        [](CellValue value) { return value <= Circle; });
    if (!record.players.IsValid() || !IsMark(record.firstMark) || !knownCells)
        return Fault(RecordProblem::NotAGame);
    if (!IsReachable(record.start, record.firstMark, record.players.Beginners()))
        return Fault(RecordProblem::UnreachableStart);
    TBoard board = record.start;
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        const int cell = record.moves[move];
        const int number = static_cast<int>(move) + 1;
        if (cell < 0 || cell >= CellCount)
            return Fault(RecordProblem::NotAGame);
        // Tested before the cell: a full board has no empty cell left, so a further move would
        // otherwise be blamed on its cell, not on the finished game.
        if (FinalOutcome(board, record.players))
            return Fault(RecordProblem::MoveAfterEnd, number);
        if (board[cell] == Forbidden)
            return Fault(RecordProblem::MoveOnForbiddenCell, number);
        if (board[cell] != Empty)
            return Fault(RecordProblem::MoveOnTakenCell, number);
        // The mark follows from the move's index, so turns cannot be wrong here; ReadGame compares
        // the text's letters beforehand.
        board[cell] = record.MarkOfMove(move);
    }
    // A line or a full board decides the end; otherwise the game is going on,
    // or was cancelled.
    const std::optional<Outcome> final = FinalOutcome(board, record.players);
    // A decided board needs exactly its own outcome, so a missing one fails too; on an undecided
    // board, a recorded win or draw fails.
    const bool fits =
        final ? record.outcome == final : !record.outcome || *record.outcome == Cancelled;
    if (!fits)
        return Fault(RecordProblem::WrongResult);
    return std::nullopt;
}

} // namespace kadrel
