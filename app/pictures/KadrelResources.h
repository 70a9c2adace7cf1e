// The pictures and pointer shapes of the rules unit: the four cell pictures,
// the screen-cursor registry with the two board cursors, the program icon and
// the menu pictures, all read from the program's compiled-in resources.
//
// The start and finish steps of the rules unit live here because they touch
// pictures: they need a QGuiApplication (or QApplication) to exist.
#pragma once

#include "KadrelTypes.h"
#include "TovkCursors.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>
#include <cstdint>

namespace kadrel {

// The picture of each cell value, 30 x 30, indexed by CellValue. Null outside
// LoadCellBitmaps .. FreeCellBitmaps.
extern std::array<QImage, CellValueCount> CellBitmaps;

constexpr int CellPictureSize = 30;

// Loads ":/EMPTYSCREW.png" ... ":/CIRCLESCREW.png" in CellValue order.
void LoadCellBitmaps();
void FreeCellBitmaps();

// The board cursors' numbers in the screen-cursor registry (tovk/TovkCursors).
constexpr std::int16_t CrossCursorId = 1;
constexpr std::int16_t CircleCursorId = 2;

// The board cursors' hot spot, at the centre of their 32 x 32 pictures.
constexpr int BoardCursorHotSpot = 16;
// Registers "CROSSCURSOR" as cursor 1 and "CIRCLECURSOR" as cursor 2.
void RegisterBoardCursors();

QIcon MainIcon();

constexpr int MenuPictureCount = 9;
// The menu pictures by index, 0 to 8; a null pixmap outside that range.
QPixmap MenuPicture(int index);

// The rules unit's start step: seeds the generator from the clock, registers
// the board cursors and loads the cell pictures.
void InitializeRules();
// The finish step: frees the cell pictures.
void FinalizeRules();

} // namespace kadrel
