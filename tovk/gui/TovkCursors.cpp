/*
 * Turns cursor numbers into cursors. ScreenCursor looks first among those stored by
 * RegisterCursor, then in the fixed table behind CursorShapeOf, where an unlisted number gives the
 * arrow. The registered cursors sit in one shared map with no lock around it.
 */
#include "TovkCursors.h"

#include <array>
#include <map>

namespace tovk {

namespace {

struct CursorShapeEntry {
    std::int16_t id;
    Qt::CursorShape shape;
};

// Qt names the diagonals by their slash: SizeBDiagCursor runs from bottom left to top right, hence
// SizeNESW.
constexpr std::array<CursorShapeEntry, 18> CursorShapes = {{
    {CursorId::Default, Qt::ArrowCursor},
    {CursorId::None, Qt::BlankCursor},
    {CursorId::Arrow, Qt::ArrowCursor},
    {CursorId::Cross, Qt::CrossCursor},
    {CursorId::IBeam, Qt::IBeamCursor},
    {CursorId::SizeNESW, Qt::SizeBDiagCursor},
    {CursorId::SizeNS, Qt::SizeVerCursor},
    {CursorId::SizeNWSE, Qt::SizeFDiagCursor},
    {CursorId::SizeWE, Qt::SizeHorCursor},
    {CursorId::UpArrow, Qt::UpArrowCursor},
    {CursorId::HourGlass, Qt::WaitCursor},
    {CursorId::HSplit, Qt::SplitHCursor},
    {CursorId::VSplit, Qt::SplitVCursor},
    {CursorId::No, Qt::ForbiddenCursor},
    {CursorId::AppStart, Qt::BusyCursor},
    {CursorId::Help, Qt::WhatsThisCursor},
    {CursorId::HandPoint, Qt::PointingHandCursor},
    {CursorId::SizeAll, Qt::SizeAllCursor},
}};

std::map<std::int16_t, QCursor>& RegisteredCursors() {
    static std::map<std::int16_t, QCursor> cursors;
    return cursors;
}

} // namespace

Qt::CursorShape CursorShapeOf(std::int16_t cursorId) {
    for (const CursorShapeEntry& entry : CursorShapes) {
        if (entry.id == cursorId)
            return entry.shape;
    }
    return Qt::ArrowCursor;
}

void RegisterCursor(std::int16_t cursorId, const QCursor& cursor) {
    // Registering a number again replaces its earlier cursor.
    RegisteredCursors()[cursorId] = cursor;
}

QCursor ScreenCursor(std::int16_t cursorId) {
    // A registered cursor wins, so that even a standard number can be replaced.
    const auto& registered = RegisteredCursors();
    // find() leaves the map unchanged; an inserting lookup would add a default cursor that then
    // hides the table's shape.
    if (const auto found = registered.find(cursorId); found != registered.end())
        return found->second;
    return QCursor(CursorShapeOf(cursorId));
}

} // namespace tovk
