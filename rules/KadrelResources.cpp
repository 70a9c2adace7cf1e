/*
 * Turns compiled-in picture resources into the images, cursors and icons the program shows.
 * InitializeRules seeds the generator, registers the board cursors and fills CellBitmaps; it needs
 * the QGuiApplication to exist already, because the cursors are made from pixmaps. ScreenCursor
 * then answers from the registered cursors and the standard shapes, while menu pictures and the
 * main icon are built anew at each call. FinalizeRules empties CellBitmaps again.
 */
#include "KadrelResources.h"

#include <QString>

#include <map>
#include <utility>

namespace kadrel {

std::array<QImage, CellValueCount> CellBitmaps;

namespace {

// Indexed by CellValue, so the order must stay Empty, Forbidden, Cross, Circle: a Cross (2) takes
// the third picture.
constexpr std::array<const char*, CellValueCount> CellPictureResources = {
    ":/EMPTYSCREW.png", ":/DISABLEDSCREW.png", ":/CROSSSCREW.png", ":/CIRCLESCREW.png"};

struct StandardCursor {
    std::int16_t id;
    Qt::CursorShape shape;
};

constexpr std::array<StandardCursor, 4> StandardCursors = {{
    {DefaultCursorId, Qt::ArrowCursor},
    {BusyCursorId, Qt::WaitCursor},
    {NotAllowedCursorId, Qt::ForbiddenCursor},
    {PointingHandCursorId, Qt::PointingHandCursor},
}};

struct BoardCursor {
    std::int16_t id;
    const char* resource;
};

constexpr std::array<BoardCursor, 2> BoardCursors = {{
    {CrossCursorId, ":/CROSSCURSOR.png"},
    {CircleCursorId, ":/CIRCLECURSOR.png"},
}};

constexpr std::array<const char*, MenuPictureCount> MenuPictureResources = {
    ":/MENU0_NEWGAME.png",   ":/MENU1_TERMINATE.png", ":/MENU2_QUIT.png",
    ":/MENU3_FORBIDDEN.png", ":/MENU4_PLAYERS.png",   ":/MENU5_LEVEL.png",
    ":/MENU6_LIBRARY.png",   ":/MENU7_HELP.png",      ":/MENU8_ABOUT.png"};

// The registered cursors; main thread only, like every cursor of the toolkit.
std::map<std::int16_t, QCursor>& RegisteredCursors() {
    // Built at the first call rather than at program start, so no cursor is made before the
    // application exists.
    static std::map<std::int16_t, QCursor> cursors;
    return cursors;
}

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
        // A null image drops this array's hold on the pixels; LoadCellBitmaps can fill it again.
        picture = QImage();
    }
}

void RegisterCursor(std::int16_t id, const QCursor& cursor) {
    // Registering an id a second time replaces its earlier cursor.
    RegisteredCursors()[id] = cursor;
}

QCursor ScreenCursor(std::int16_t id) {
    // A registered cursor wins, so that even a standard number can be replaced.
    const auto& registered = RegisteredCursors();
    // Looked up with find, since operator[] would add an entry for an unknown id and hide the
    // standard shape.
    if (const auto found = registered.find(id); found != registered.end()) {
        return found->second;
    }
    for (const StandardCursor& standard : StandardCursors) {
        if (standard.id == id) {
            return QCursor(standard.shape);
        }
    }
    // An id found in neither place gets the arrow.
    return QCursor(Qt::ArrowCursor);
}

void RegisterBoardCursors() {
    // Qt scales the pixmap and its hot spot on high-density screens.
    for (const BoardCursor& board : BoardCursors) {
        const QPixmap picture(QString::fromLatin1(board.resource));
        RegisterCursor(board.id, QCursor(picture, BoardCursorHotSpot, BoardCursorHotSpot));
    }
}

QIcon MainIcon() {
    return QIcon(QStringLiteral(":/MAINICON.png"));
}

QPixmap MenuPicture(int index) {
    // An index outside the table gives a null pixmap instead of a read past its end.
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
