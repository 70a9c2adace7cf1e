// The text of a set of puzzles, and the set the game ships: made by
// kadrel-puzzles (PuzzleGenerator.h) into KadrelPuzzles.txt, and compiled in.
//
// Format, version 1: UTF-8 text, lines ending in a line feed.
//
//     KadrelPuzzleSet 1
//     # Problèmes : camp qui joue, coups pour gagner, cases ...
//     X 1 .O#X.X..O#......
//     O 3 #...O.X.X..O....
//     ...
//
// The first line names the format and its version. Then one line per
// puzzle, in the order the game offers them: the side to move ("X" the
// crosses, "O" the circles), the moves it wins in (its grade), and the board
// as 16 characters in board-index order, column by column (index 4x + y):
// "." Empty, "#" Forbidden, "X" Cross, "O" Circle (kadrel-search's
// notation). Lines starting with "#" are comments; blank lines, carriage
// returns, runs of spaces or tabs and fields after the third are ignored.
// The text is damaged when its first line is not the header with a version
// of 1 or more, or when a puzzle's line lacks a field or holds one that is
// not what it should be.
#pragma once

#include "Puzzle.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace kadrel {

QByteArray PuzzleSetText(const std::vector<Puzzle>& puzzles);
// The puzzles of a text, in its order; none when the text is damaged.
std::optional<std::vector<Puzzle>> ReadPuzzleSetText(const QByteArray& text);

// The puzzles the game offers, read once from the set compiled in.
const std::vector<Puzzle>& ShippedPuzzles();
// The text of that set.
QByteArray ShippedPuzzleSetText();

} // namespace kadrel
