/*
 * Works out both marks from boards alone: PlayMarksOf compares the shown board with one from the
 * history and, after an ending, looks for the completed line. PlayMarkDescription then words the
 * result for one cell. Nothing is stored between calls.
 */
#include "PlayMarks.h"

#include <QStringList>

#include <algorithm>

namespace kadrel {

namespace {

const char* const LastMoveText = "dernier coup";
const char* const WinningLineText = "ligne gagnante";

} // namespace

std::optional<int> MovedCell(const TBoard& before, const TBoard& after) {
    for (const int index : ChangedCells(before, after))
        if (before[index] == Empty && IsMark(after[index]))
            return index;
    return std::nullopt;
}

PlayMarks PlayMarksOf(const GameHistory& history, const GamePoint& shown) {
    PlayMarks marks;
    const std::optional<GamePoint> current = history.Current();
    // Once the history holds the shown board, comparing the two would find no move, so the
    // previous point is used instead.
    if (current && current->board != shown.board)
        marks.lastMove = MovedCell(current->board, shown.board);
    else if (const std::optional<GamePoint> previous = history.Previous())
        marks.lastMove = MovedCell(previous->board, shown.board);
    if (shown.state == NoGame && shown.outcome != Cancelled)
        marks.winningLine = WinningLine(shown.board);
    return marks;
}

QString PlayMarkDescription(const PlayMarks& marks, int cell) {
    QStringList parts;
    // An empty lastMove equals no cell, so it needs no test of its own.
    if (marks.lastMove == cell)
        parts << QString::fromUtf8(LastMoveText);
    if (marks.winningLine && std::find(marks.winningLine->begin(), marks.winningLine->end(),
                                       cell) != marks.winningLine->end())
        parts << QString::fromUtf8(WinningLineText);
    return parts.join(QStringLiteral(", "));
}

} // namespace kadrel
