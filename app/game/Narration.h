// What the game tells a player who follows it by ear, through a screen
// reader, besides the status bar's own texts: the cells by their place and
// what they hold, the cells that a move (or undo, or redo) changed, and why a
// press on a cell did nothing.
#pragma once

#include "KadrelTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

namespace kadrel {

// What a reader says of each cell value, indexed by CellValue.
constexpr std::array<std::string_view, CellValueCount> CellValueNames = {"vide", "interdite",
                                                                         "croix", "rond"};

// The place of a cell (a board index) as screen readers name it: "Ligne 2,
// colonne 3".
QString CellPlaceName(int cell);

// The name of the cell in column x and row y (0 to 3) holding `value`:
// "Ligne 2, colonne 3 : croix".
QString CellAccessibleName(int x, int y, CellValue value);

// Why a left press on a cell holding `value` does nothing while the game is
// in `state`: the state's own status text where no side may play ("Tour de
// l'ordinateur (patientez)", "Aucune partie en cours"), else what holds the
// cell ("Case interdite", "Case déjà prise"). None when the press plays the
// cell or blocks it.
std::optional<QString> PressRefusal(TurnState state, CellValue value);

// Follows the positions of a game and tells which cells each one changed, so
// that a player hears every move, the computer's included. The first position
// of a game is not told cell by cell: a new layout is explored with the keys.
class TNarrator {
public:
    // A new game or a restart: its first position is a fresh start.
    void GameBegan() { heard_.reset(); }
    // The names, with their new values, of the cells that changed since the
    // last position of the game, in board order.
    QStringList PositionReached(const TBoard& board);

private:
    std::optional<TBoard> heard_;
};

} // namespace kadrel
