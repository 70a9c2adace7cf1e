#include "StatisticsFormat.h"

#include "TextFields.h"

#include <array>
#include <span>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view Header = "KadrelStatistics";
constexpr int FormatVersion = 1;
constexpr std::string_view ColumnsComment =
    "# Parties\u00a0: gagnées par le joueur 1, par l'adversaire, nulles, abandonnées";
constexpr std::string_view ResetsKey = "Resets";

// The file's name of each kind of game, indexed by GameKind. These names are
// the format's: they never change.
constexpr std::array<std::string_view, GameKindCount> KindKeys = {"TwoPlayers", "Level1", "Level2",
                                                                  "Level3",     "Level4", "Level5"};

static_assert(MaxResultCount == std::numeric_limits<std::uint32_t>::max(),
              "ReadNumber saturates at the largest count");

std::optional<GameKind> KindNamed(const QByteArray& key) {
    for (GameKind kind = 0; kind < GameKindCount; ++kind)
        if (key == Bytes(KindKeys[kind]))
            return kind;
    return std::nullopt;
}

// Reads the numbers of a line, after its key, into `numbers`; false when one
// of them is missing or damaged.
bool ReadNumbers(const QList<QByteArray>& fields, std::span<ResultCount> numbers) {
    if (fields.size() < 1 + qsizetype(numbers.size()))
        return false;
    for (qsizetype i = 0; i < qsizetype(numbers.size()); ++i) {
        const std::optional<ResultCount> number = ReadNumber(fields[1 + i]);
        if (!number)
            return false;
        numbers[std::size_t(i)] = *number;
    }
    return true;
}

// Reads a line with a known key into the table; false when it is damaged or
// repeats one read before (seen holds the kinds' keys, then "Resets").
bool ReadKnownLine(const QList<QByteArray>& fields, StatisticsTable& table,
                   std::array<bool, GameKindCount + 1>& seen) {
    const std::optional<GameKind> kind = KindNamed(fields.front());
    const std::size_t key = kind ? std::size_t(*kind) : GameKindCount;
    if (seen[key])
        return false;
    seen[key] = true;
    if (kind)
        return ReadNumbers(fields, table.counts[*kind]);
    return ReadNumbers(fields, std::span(&table.resets, 1));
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
    text += Bytes(ResetsKey) + ' ' + QByteArray::number(table.resets) + '\n';
    return text;
}

std::optional<StatisticsTable> ReadStatisticsText(const QByteArray& text) {
    if (text.isEmpty())
        return StatisticsTable{};
    const std::optional<FieldLineList> lines = LinesAfterHeader(text, Header);
    if (!lines)
        return std::nullopt;
    StatisticsTable table;
    std::array<bool, GameKindCount + 1> seen{};
    for (const QList<QByteArray>& fields : *lines) {
        const QByteArray& key = fields.front();
        if (!KindNamed(key) && key != Bytes(ResetsKey))
            continue; // a line of a later version
        if (!ReadKnownLine(fields, table, seen))
            return std::nullopt;
    }
    return table;
}

} // namespace kadrel
