#include "StatisticsFormat.h"

#include <QList>

#include <array>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view Header = "KadrelStatistics";
constexpr int FormatVersion = 1;
constexpr std::string_view ColumnsComment =
    "# Parties\u00a0: gagnées par le joueur 1, par l'adversaire, nulles, abandonnées";
// A count or a version has at most this many digits (after leading zeros).
constexpr int MaxDigits = 9;

// The file's name of each kind of game, indexed by GameKind. These names are
// the format's: they never change.
constexpr std::array<std::string_view, GameKindCount> KindKeys = {"TwoPlayers", "Level1", "Level2",
                                                                  "Level3",     "Level4", "Level5"};

QByteArray Bytes(std::string_view text) {
    return QByteArrayView(text).toByteArray();
}

// Decimal digits only, at most MaxDigits once leading zeros are dropped.
std::optional<ResultCount> ReadNumber(const QByteArray& field) {
    if (field.isEmpty())
        return std::nullopt;
    qsizetype first = 0;
    while (first + 1 < field.size() && field[first] == '0')
        ++first;
    if (field.size() - first > MaxDigits)
        return std::nullopt;
    ResultCount value = 0;
    for (qsizetype i = first; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<ResultCount>(field[i] - '0');
    }
    return value;
}

std::optional<GameKind> KindNamed(const QByteArray& key) {
    for (GameKind kind = 0; kind < GameKindCount; ++kind)
        if (key == Bytes(KindKeys[kind]))
            return kind;
    return std::nullopt;
}

// The meaningful lines of the text, each split into its fields: blank lines
// and comments dropped.
QList<QList<QByteArray>> FieldLines(const QByteArray& text) {
    QList<QList<QByteArray>> lines;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray fields = line.simplified();
        if (!fields.isEmpty() && !fields.startsWith('#'))
            lines.append(fields.split(' '));
    }
    return lines;
}

bool IsHeader(const QList<QByteArray>& fields) {
    if (fields.size() != 2 || fields[0] != Bytes(Header))
        return false;
    const std::optional<ResultCount> version = ReadNumber(fields[1]);
    return version && *version >= 1;
}

// Reads one known kind's counts into the table; false when they are damaged.
bool ReadKindLine(const QList<QByteArray>& fields, StatisticsTable& table, GameKind kind) {
    if (fields.size() < 1 + ResultColumnCount)
        return false;
    for (int column = 0; column < ResultColumnCount; ++column) {
        const std::optional<ResultCount> count = ReadNumber(fields[1 + column]);
        if (!count)
            return false;
        table.counts[kind][column] = *count;
    }
    return true;
}

} // namespace

QByteArray StatisticsText(const StatisticsTable& table) {
    QByteArray text = Bytes(Header) + ' ' + QByteArray::number(FormatVersion) + '\n';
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
    const QList<QList<QByteArray>> lines = FieldLines(text);
    if (lines.isEmpty() || !IsHeader(lines.front()))
        return std::nullopt;
    StatisticsTable table;
    std::array<bool, GameKindCount> seen{};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<GameKind> kind = KindNamed(lines[i].front());
        if (!kind)
            continue; // a kind of a later version
        if (seen[*kind] || !ReadKindLine(lines[i], table, *kind))
            return std::nullopt;
        seen[*kind] = true;
    }
    return table;
}

} // namespace kadrel
