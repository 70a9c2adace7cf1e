/*
 * Builds the French phrases of a saved game from tables indexed by TurnState, after asking the
 * record or its players which side a mark or a move belongs to.
 */
#include "RecordWording.h"

#include <array>
#include <string_view>

namespace kadrel {

namespace {

// Who plays, and whose mark a move puts, by TurnState (the three sides).
constexpr std::array<std::string_view, 3> PlayerNames = {"Joueur 1", "Joueur 2", "Ordinateur"};
constexpr std::array<std::string_view, 3> MarkOwners = {"croix du joueur 1", "rond du joueur 2",
                                                        "rond de l'ordinateur"};

QString CellPlace(int cell) {
    // Rows and columns count from 0 on the board and from 1 in the text: cell 8, column 2 and row
    // 0, gives "Ligne 1, colonne 3".
    return QStringLiteral("Ligne %1, colonne %2").arg(CellRow(cell) + 1).arg(CellColumn(cell) + 1);
}

} // namespace

QString PlayerName(TurnState player) {
    if (player >= PlayerNames.size())
        return QString();
    return QString::fromUtf8(PlayerNames[player]);
}

QString SideName(const GamePlayers& players, CellValue mark) {
    const TurnState side = players.TurnOf(mark);
    if (side == ComputerTurn)
        return PlayerName(side) + QStringLiteral(", niveau %1").arg(players.level);
    return PlayerName(side);
}

QString MoveComment(const GameRecord& record, std::size_t move) {
    // The move must be an index into the record's moves, from 0.
    return CellPlace(record.moves[move]) + QStringLiteral("\u00a0: ") +
           QString::fromUtf8(MarkOwners[record.MoverOf(move)]);
}

} // namespace kadrel
