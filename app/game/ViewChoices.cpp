/*
 * Turns the view choices into text and back, and merges one copy's change into the choices kept
 * since. Writing gives a header, then a line per choice. Reading starts from the defaults and
 * replaces a choice when ValueOf finds a single acceptable line for its key, so a bad line costs
 * that choice and leaves the others.
 */
#include "ViewChoices.h"

#include "TextFields.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view FormatName = "KadrelView";
constexpr int FormatVersion = 1;
constexpr std::string_view ZoomKey = "Zoom";
constexpr std::string_view MarkPlayKey = "MarkPlay";
constexpr std::string_view ShowAnalysisKey = "ShowAnalysis";

bool IsBoardZoom(std::uint32_t zoom) {
    // A number too large for int turns negative in the cast and so matches no zoom.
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
        // Counted before the value is looked at: a bare "Zoom" beside "Zoom 200" makes two lines,
        // and the default stays.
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
    // With a zoom of 100 both before and after, a kept 200 stays 200; with 100 before and 150
    // after, it becomes 150.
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
    // "MarkPlay 2" fails IsFlag and leaves the default, so the comparison with 1 meets just 0 or
    // 1.
    if (const auto mark = ValueOf(*lines, MarkPlayKey, IsFlag))
        choices.markPlay = *mark == 1;
    if (const auto analysis = ValueOf(*lines, ShowAnalysisKey, IsFlag))
        choices.showAnalysis = *analysis == 1;
    return choices;
}

} // namespace kadrel
