// The text of a saved game, a file "*.kadrel" (MIME type
// application/x-kadrel-game): a game record (GameRecord.h) in the Smart Game
// Format (SGF, FF[4]), with a game number and properties of Kadrel's own.
//
// Format, version 1: UTF-8 text, lines ending in a line feed.
//
//     (;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]
//     PLAYERS[1]LEVEL[3]PB[Joueur 1]PW[Ordinateur, niveau 3]DT[2024-06-14]
//     FORBIDDEN[bb][cc]AB[ad]AW[da]PL[B]RE[W+]
//     ;B[ab]C[Ligne 2, colonne 1 : croix du joueur 1]
//     ;W[ca]C[Ligne 1, colonne 3 : rond de l'ordinateur]
//     ...
//     )
//
// One game tree. Its first node holds what the game is:
// - GM[416]: the game, Kadrel. Go is GM[1], and a file without GM is taken
//   for Go: the number is well above those the format gives to games
//   (1 to 40), so that no program of another game takes the file for its own;
// - FF[4], CA[UTF-8], SZ[4]: the format's version, the text's encoding, the
//   board's size;
// - KADREL[1]: the version of this format;
// - PLAYERS[1] with LEVEL[1] to LEVEL[5] (the computer's level), or
//   PLAYERS[2]; PB and PW name the players of the crosses and the circles;
// - DT: the day of the game, YYYY-MM-DD;
// - the starting position: FORBIDDEN lists the Forbidden cells, AB the
//   crosses and AW the circles that a game replayed from a position began
//   with; PL[B] when the crosses move first, PL[W] when the circles do;
// - RE, how the game ended: B+ player 1 won, W+ player 2 or the computer
//   won, Draw nobody did, Void the game was cancelled ("Terminer partie"); no
//   RE while the game is unfinished.
// Then one node per move, in order: B[..] a cross, W[..] a circle, with a
// comment C[..] that names the cell and who played it. A cell is two letters,
// its column then its row from the top-left corner: "a" to "d" (B[ca] is
// column 3, row 1, board index 8). The players' names and the comments are
// the record's own words (RecordWording.h).
//
// Reading is lenient where nothing of the game can be wrong: white space
// between the parts, a UTF-8 byte order mark, comments, nodes without a move,
// the other games of the file, even when they are not UTF-8, and the
// variations (only the first line of play is read: SgfTree.h), an unreadable
// date (then unknown), compressed lists of cells ("aa:bb", a rectangle), and
// properties that this version does not know are ignored; PL may be left out
// when the first move or the counts of marks tell who began. It is strict
// where the game could be read wrong: a text over MaxRecordTextSize bytes,
// empty (nothing but white space), whose first game tree is not UTF-8, that
// is no game tree, that stops before its end, without GM[416] and KADREL[n]
// (n above 1: a later version), a property twice in a node, a value that the
// format does not allow, setup after the first node, two moves in one node,
// or a game that Kadrel could not have played (CheckGame) is refused with its
// reason.
#pragma once

#include "GameRecord.h"
#include "RecordCheck.h"

#include <QByteArray>

#include <optional>

namespace kadrel {

// The largest text read: 64 KiB. A saved game takes under 2 KiB (16 moves
// and their comments); the rest leaves room for a person's own comments,
// while a larger file, surely no game, is refused before it is read whole.
constexpr qsizetype MaxRecordTextSize = qsizetype{64} * 1024;

// The file's text for a legal game (CheckGame finds no fault).
QByteArray GameRecordText(const GameRecord& record);

// The game of a text, or the one reason why the text is none.
struct RecordReading {
    std::optional<GameRecord> record;
    std::optional<RecordError> error; // exactly when there is no record
};
RecordReading ReadGameRecord(const QByteArray& text);

} // namespace kadrel
