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
#include <QList>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <optional>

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

// The margin around the board in the window's client area at a zoom: 16
// pixels at 100 %, grown with the board.
int BoardMarginAt(int zoom);
// The client area (below the menu bar, above the status bar) that holds a
// board of boardSide pixels at that zoom with its margins.
QSize ClientAreaAt(int zoom, int boardSide);

// The sizes on offer: 100 % always, and every larger one whose window
// (frameAt: its outer size at a zoom) fits in the available space.
QList<int> OfferedZooms(const std::function<QSize(int)>& frameAt, QSize available);
// The zoom the board is shown at: the chosen one when it is on offer, or
// else the largest smaller one (a screen too small for the chosen size).
int ShownZoom(int chosen, const QList<int>& offered);
// The next size on offer up or down from zoom, if any.
std::optional<int> LargerZoom(int zoom, const QList<int>& offered);
std::optional<int> SmallerZoom(int zoom, const QList<int>& offered);

// The frame moved as little as it takes to lie inside the area; a frame
// larger than the area keeps its top left corner in it.
QRect KeptInside(const QRect& frame, const QRect& area);

} // namespace kadrel
