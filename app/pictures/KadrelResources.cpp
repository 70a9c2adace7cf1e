/*
 * Turns the compiled-in pictures into images, cursors, icons and pixmaps. InitializeRules fills
 * the shared CellBitmaps, which drawing code may index by cell value until FinalizeRules empties
 * it; the icon and menu pictures are made afresh at each call and share no state.
 */
#include "KadrelResources.h"

#include <QString>

#include <utility>

namespace kadrel {

std::array<QImage, CellValueCount> CellBitmaps;

namespace {

// The order must follow CellValue, since LoadCellBitmaps uses one index for both arrays.
constexpr std::array<const char*, CellValueCount> CellPictureResources = {
    ":/EMPTYSCREW.png", ":/DISABLEDSCREW.png", ":/CROSSSCREW.png", ":/CIRCLESCREW.png"};

struct BoardCursor {
    std::int16_t id;
    const char* resource;
};

constexpr std::array<BoardCursor, 2> BoardCursors = {{
    {CrossCursorId, ":/CROSSCURSOR.png"},
    {CircleCursorId, ":/CIRCLECURSOR.png"},
}};

// An entry's place is the index callers pass to MenuPicture, so moving one changes which picture
// they get. One entry too few would leave a null name at the end.
constexpr std::array<const char*, MenuPictureCount> MenuPictureResources = {
    ":/MENU0_NEWGAME.png",   ":/MENU1_TERMINATE.png", ":/MENU2_QUIT.png",
    ":/MENU3_FORBIDDEN.png", ":/MENU4_PLAYERS.png",   ":/MENU5_LEVEL.png",
    ":/MENU6_LIBRARY.png",   ":/MENU7_HELP.png",      ":/MENU8_ABOUT.png"};

} // namespace

void LoadCellBitmaps() {
    for (int value = 0; value < CellValueCount; ++value) {
        // One pixel format for all four keeps the board copy a plain copy.
        CellBitmaps[value] = QImage(QString::fromLatin1(CellPictureResources[value]))
                                 .convertToFormat(QImage::Format_RGB32);
    }
}

void FreeCellBitmaps() {
    for (QImage& picture : CellBitmaps) {
        // The entry stays in the array as a null image; just its hold on the pixels goes.
        picture = QImage();
    }
}

void RegisterBoardCursors() {
    // Qt scales the pixmap and its hot spot on high-density screens.
    for (const BoardCursor& board : BoardCursors) {
        const QPixmap picture(QString::fromLatin1(board.resource));
        tovk::RegisterCursor(board.id, QCursor(picture, BoardCursorHotSpot, BoardCursorHotSpot));
    }
}

QIcon MainIcon() {
    return QIcon(QStringLiteral(":/MAINICON.png"));
}

QPixmap MenuPicture(int index) {
    if (index < 0 || index >= MenuPictureCount) {
        return QPixmap();
    }
    return QPixmap(QString::fromLatin1(MenuPictureResources[index]));
}

void InitializeRules() {
    SeedRandomFromClock();
    RegisterBoardCursors();
    LoadCellBitmaps();
}

void FinalizeRules() {
    FreeCellBitmaps();
}

} // namespace kadrel
