#include "StatisticsFormat.h"

#include "TextFields.h"

#include <array>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view Header = "KadrelStatistics";
constexpr int FormatVersion = 1;
constexpr std::string_view ColumnsComment =
    "# Parties\u00a0: gagnées par le joueur 1, par l'adversaire, nulles, abandonnées";

// The file's name of each kind of game, indexed by GameKind. These names are
// the format's: they never change.
constexpr std::array<std::string_view, GameKindCount> KindKeys = {"TwoPlayers", "Level1", "Level2",
                                                                  "Level3",     "Level4", "Level5"};

std::optional<GameKind> KindNamed(const QByteArray& key) {
    for (GameKind kind = 0; kind < GameKindCount; ++kind)
        if (key == Bytes(KindKeys[kind]))
            return kind;
    return std::nullopt;
}

// Reads one known kind's counts into the table; false when they are damaged.
bool ReadKindLine(const QList<QByteArray>& fields, StatisticsTable& table, GameKind kind) {
    if (fields.size() < 1 + ResultColumnCount)
        return false;
    for (int column = 0; column < ResultColumnCount; ++column) {
        const std::optional<std::uint32_t> count = ReadNumber(fields[1 + column]);
        if (!count)
            return false;
        table.counts[kind][column] = *count;
    }
    return true;
}

} // namespace

QByteArray StatisticsText(const StatisticsTable& table) {
    QByteArray text = HeaderLine(Header, FormatVersion);
    text += Bytes(ColumnsComment) + '\n';
    for (GameKind kind = 0; kind < GameKindCount; ++kind) {
        text += Bytes(KindKeys[kind]);
        for (const ResultCount count : table.counts[kind])
            text += ' ' + QByteArray::number(count);
        text += '\n';
    }
    return text;
}

std::optional<StatisticsTable> ReadStatisticsText(const QByteArray& text) {
    if (text.isEmpty())
        return StatisticsTable{};
    const std::optional<FieldLineList> lines = LinesAfterHeader(text, Header);
    if (!lines)
        return std::nullopt;
    StatisticsTable table;
    std::array<bool, GameKindCount> seen{};
    for (const QList<QByteArray>& fields : *lines) {
        const std::optional<GameKind> kind = KindNamed(fields.front());
        if (!kind)
            continue; // a kind of a later version
        if (seen[*kind] || !ReadKindLine(fields, table, *kind))
            return std::nullopt;
        seen[*kind] = true;
    }
    return table;
}

} // namespace kadrel
