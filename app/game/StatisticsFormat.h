// The text of the statistics file "Kadrel.stats": the record of results kept
// beside "Kadrel.ini" (never inside it).
//
// Format, version 1: UTF-8 text, lines ending in a line feed.
//
//     KadrelStatistics 1
//     # Parties : gagnées par le joueur 1, par l'adversaire, nulles, abandonnées
//     TwoPlayers 12 9 3 1
//     Level1 4 0 1 0
//     ...
//     Level5 0 2 0 0
//     Resets 2
//
// The first line names the format and its version. Then one line per kind of
// game (TwoPlayers; Level1 to Level5 for one player at that level) with four
// counts: won by player 1, won by the other side (player 2 or the computer),
// drawn, abandoned; and the generation of the counts, the number of times
// they were cleared (see GameStatistics.h). Lines starting with "#" are
// comments. An empty text (a file that was created but never written) holds
// no counts yet.
//
// Reading is lenient: blank lines, comments, carriage returns, runs of spaces
// or tabs, leading zeros, lines of unknown kinds and counts after the fourth
// are ignored (a later version may add kinds and columns, never change these:
// the "Resets" line is such an addition, which files of the first versions
// lack); a missing kind counts zero, a missing generation is 0. Every count
// of up to MaxResultCount reads as written, and a larger one as
// MaxResultCount (where counts stop growing), which costs no other count. The
// text is damaged when its first line is not the header with a version of 1
// or more, when a known line repeats or lacks a number, or when a number is
// not decimal digits alone.
#pragma once

#include "GameStatistics.h"

#include <QByteArray>

#include <optional>

namespace kadrel {

// The file's text for the counts, and the counts of a text (none when it is
// damaged).
QByteArray StatisticsText(const StatisticsTable& table);
std::optional<StatisticsTable> ReadStatisticsText(const QByteArray& text);

} // namespace kadrel
