#include "ViewChoices.h"

#include "TextFields.h"

#include <QtMath>

#include <algorithm>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view FormatName = "KadrelView";
constexpr int FormatVersion = 1;
constexpr std::string_view ZoomKey = "Zoom";
constexpr std::string_view MarkPlayKey = "MarkPlay";
constexpr std::string_view ShowAnalysisKey = "ShowAnalysis";

// The margin of the specified window, between the board and its edges.
constexpr int NormalMargin = 16;

bool IsBoardZoom(std::uint32_t zoom) {
    return std::find(BoardZooms.begin(), BoardZooms.end(), int(zoom)) != BoardZooms.end();
}

QByteArray Line(std::string_view key, int value) {
    return Bytes(key) + ' ' + QByteArray::number(value) + '\n';
}

// The value of the one line of `key` with a value that `accepted` takes; none
// when there is no such line, or more than one line of that key.
std::optional<std::uint32_t> ValueOf(const FieldLineList& lines, std::string_view key,
                                     bool (*accepted)(std::uint32_t)) {
    std::optional<std::uint32_t> found;
    int count = 0;
    for (const QList<QByteArray>& fields : lines) {
        if (fields.front() != Bytes(key))
            continue;
        ++count;
        if (fields.size() >= 2)
            found = ReadNumber(fields[1]);
    }
    if (count != 1 || !found || !accepted(*found))
        return std::nullopt;
    return found;
}

// One choice of a change merged into the kept choices.
template <class Choice> void TakeChange(Choice& kept, const Choice& before, const Choice& after) {
    if (after != before)
        kept = after;
}

bool IsFlag(std::uint32_t value) {
    return value <= 1;
}

} // namespace

ViewChoices WithChange(ViewChoices kept, const ViewChoices& before, const ViewChoices& after) {
    TakeChange(kept.zoom, before.zoom, after.zoom);
    TakeChange(kept.markPlay, before.markPlay, after.markPlay);
    TakeChange(kept.showAnalysis, before.showAnalysis, after.showAnalysis);
    return kept;
}

QByteArray ViewChoicesText(const ViewChoices& choices) {
    return HeaderLine(FormatName, FormatVersion) + Line(ZoomKey, choices.zoom) +
           Line(MarkPlayKey, int(choices.markPlay)) +
           Line(ShowAnalysisKey, int(choices.showAnalysis));
}

ViewChoices ReadViewChoicesText(const QByteArray& text) {
    ViewChoices choices;
    const std::optional<FieldLineList> lines = LinesAfterHeader(text, FormatName);
    if (!lines)
        return choices;
    if (const auto zoom = ValueOf(*lines, ZoomKey, IsBoardZoom))
        choices.zoom = int(*zoom);
    if (const auto mark = ValueOf(*lines, MarkPlayKey, IsFlag))
        choices.markPlay = *mark == 1;
    if (const auto analysis = ValueOf(*lines, ShowAnalysisKey, IsFlag))
        choices.showAnalysis = *analysis == 1;
    return choices;
}

int BoardMarginAt(int zoom) {
    return qRound(NormalMargin * zoom / qreal(NormalZoom));
}

QSize ClientAreaAt(int zoom, int boardSide) {
    const int side = boardSide + 2 * BoardMarginAt(zoom);
    return QSize(side, side);
}

QList<int> OfferedZooms(const std::function<QSize(int)>& frameAt, QSize available) {
    QList<int> offered;
    for (const int zoom : BoardZooms) {
        const QSize frame = frameAt(zoom);
        if (zoom == NormalZoom ||
            (frame.width() <= available.width() && frame.height() <= available.height()))
            offered << zoom;
    }
    return offered;
}

int ShownZoom(int chosen, const QList<int>& offered) {
    int shown = NormalZoom;
    for (const int zoom : offered)
        if (zoom <= chosen)
            shown = std::max(shown, zoom);
    return shown;
}

std::optional<int> LargerZoom(int zoom, const QList<int>& offered) {
    for (const int larger : offered)
        if (larger > zoom)
            return larger;
    return std::nullopt;
}

std::optional<int> SmallerZoom(int zoom, const QList<int>& offered) {
    std::optional<int> smaller;
    for (const int candidate : offered)
        if (candidate < zoom)
            smaller = candidate;
    return smaller;
}

QRect KeptInside(const QRect& frame, const QRect& area) {
    QPoint topLeft = frame.topLeft();
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height())));
    return QRect(topLeft, frame.size());
}

} // namespace kadrel
