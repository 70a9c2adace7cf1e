// The game trees of the Smart Game Format (SGF), as far as a saved game
// needs them: the nodes of the first line of play of the text's first game
// tree, with their properties and values. The properties' meaning is the
// game's own (GameRecordFormat.h).
//
// A text is a collection of game trees:
//
//     Collection = GameTree { GameTree }
//     GameTree   = "(" Node { Node } { GameTree } ")"
//     Node       = ";" { Property }
//     Property   = Identifier Value { Value }
//     Identifier = "A".."Z" { "A".."Z" }
//     Value      = "[" text, where "\" escapes the next character "]"
//
// with white space allowed between the parts. The trees inside a tree are
// its variations; the line of play follows the first variation of each tree
// on it. Only the first tree of the text is read: the rest is not even
// looked at.
//
// Each tree is read by a call of its own, within the one that reads the tree
// around it: a tree nested more than MaxTreeDepth deep is no game, refused
// before its calls take more of the stack than a thread has. A game of 16
// moves whose every move starts variations nests them 17 deep.
#pragma once

#include "RecordCheck.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <vector>

namespace kadrel {

// The deepest nesting read: the first tree is at depth 1.
constexpr int MaxTreeDepth = 100;

struct SgfProperty {
    QByteArray ident;
    QList<QByteArray> values; // unescaped, soft line breaks dropped
};
using SgfNode = QList<SgfProperty>;

// The first line of play of a text's first game tree, or why the text holds
// no game tree: EmptyFile (nothing but white space and a byte order mark),
// Truncated (it stops before the tree's end) or NotAGame.
struct SgfLine {
    std::vector<SgfNode> nodes; // the first tree's root first
    qsizetype end = 0;          // where the first game tree ends in the text
    std::optional<RecordProblem> problem;
};
SgfLine ReadFirstLine(const QByteArray& text);

} // namespace kadrel
