// How the player likes to see the board: its size, the marks of play and the
// coach's analysis. None of them changes the game; each is off (100 %) until
// the player asks for it, and they are kept in a file of their own beside
// "Kadrel.ini" (ViewFile.h), never inside it.
//
// The text of that file, version 1: UTF-8, lines ending in a line feed.
//
//     KadrelView 1
//     Zoom 200
//     MarkPlay 1
//     ShowAnalysis 0
//
// Reading is lenient, as for the game's other text files (TextFields.h):
// unknown lines are ignored, and a choice whose line is missing, repeated or
// holds an unknown value keeps its default; a text whose first line is not
// the header gives the defaults.
#pragma once

#include <QByteArray>

#include <array>

namespace kadrel {

// The sizes the board can be shown at, in percent of its picture's: each
// makes a cell a whole number of pixels wide (45 at 150 %).
constexpr std::array<int, 4> BoardZooms = {100, 150, 200, 300};
constexpr int NormalZoom = 100;

struct ViewChoices {
    int zoom = NormalZoom;     // one of BoardZooms
    bool markPlay = false;     // the last move and the winning line marked
    bool showAnalysis = false; // the coach's figure in every empty cell

    friend bool operator==(const ViewChoices&, const ViewChoices&) = default;
};

// The choices `kept` (those another copy of the game may have kept since)
// with each choice that differs between `before` and `after` taken from
// `after`: a change merged choice by choice, so that no copy undoes another's.
ViewChoices WithChange(ViewChoices kept, const ViewChoices& before, const ViewChoices& after);

QByteArray ViewChoicesText(const ViewChoices& choices);
ViewChoices ReadViewChoicesText(const QByteArray& text);

} // namespace kadrel
