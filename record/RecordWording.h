// The record's own words: who plays, and what a saved game's file says of
// its players and of each move. The file's words belong to the record, not
// to what screen readers are told: a saved game's text stays the same when
// the window's or the readers' texts change.
#pragma once

#include "GameRecord.h"

#include <QString>

namespace kadrel {

// Who plays, by TurnState: "Joueur 1", "Joueur 2", "Ordinateur"; empty for
// a state where nobody plays.
QString PlayerName(TurnState player);

// Who puts the mark (Cross or Circle), as a file names its players: "Joueur
// 1"; "Ordinateur, niveau 3" or "Joueur 2".
QString SideName(const GamePlayers& players, CellValue mark);

// A file's comment on a move: its cell, by row and column from the top-left
// corner, then its mark and who played it ("Ligne 2, colonne 3 : rond de
// l'ordinateur").
QString MoveComment(const GameRecord& record, std::size_t move);

} // namespace kadrel
