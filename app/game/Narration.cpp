#include "Narration.h"

namespace kadrel {

namespace {

// Why a press does nothing in each TurnState, whatever the cell: where no
// side may play, the state's own status text says it; empty where a side
// plays or blocks cells.
constexpr std::array<std::string_view, TurnStateCount> StateRefusals = {
    "", "", StateStatusTexts[ComputerTurn], "", StateStatusTexts[NoGame]};

// Why a press on a cell does nothing, by CellValue: empty for an empty cell.
constexpr std::array<std::string_view, CellValueCount> CellRefusals = {
    "", "Case interdite", "Case déjà prise", "Case déjà prise"};

} // namespace

QString CellPlaceName(int cell) {
    return QStringLiteral("Ligne %1, colonne %2").arg(CellRow(cell) + 1).arg(CellColumn(cell) + 1);
}

QString CellAccessibleName(int x, int y, CellValue value) {
    return CellPlaceName(CellIndex(x, y)) + QStringLiteral("\u00a0: ") +
           QString::fromUtf8(CellValueNames[value]);
}

std::optional<QString> PressRefusal(TurnState state, CellValue value) {
    for (const std::string_view refusal : {StateRefusals[state], CellRefusals[value]})
        if (!refusal.empty())
            return QString::fromUtf8(refusal);
    return std::nullopt;
}

QStringList TNarrator::PositionReached(const TBoard& board) {
    QStringList changed;
    if (heard_)
        for (const int index : ChangedCells(*heard_, board))
            changed << CellAccessibleName(CellColumn(index), CellRow(index), board[index]);
    heard_ = board;
    return changed;
}

} // namespace kadrel
