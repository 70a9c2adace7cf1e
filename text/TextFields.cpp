/*
 * Splits text into lines of fields and reads its header and numbers. LinesAfterHeader has
 * FieldLines drop blank and '#' lines, has IsHeader check the first one left, and returns the
 * others. No value means a bad header; an empty list means nothing followed it.
 */
#include "TextFields.h"

#include <algorithm>
#include <limits>

namespace kadrel {

namespace {

FieldLineList FieldLines(const QByteArray& text) {
    FieldLineList lines;
    for (const QByteArray& line : text.split('\n')) {
        // Tabs, carriage returns and repeated spaces are folded here, so the split yields no empty
        // fields.
        const QByteArray fields = line.simplified();
        if (!fields.isEmpty() && !fields.startsWith('#'))
            lines.append(fields.split(' '));
    }
    return lines;
}

bool IsHeader(const QList<QByteArray>& fields, std::string_view name) {
    if (fields.size() != 2 || fields[0] != Bytes(name))
        return false;
    const std::optional<std::uint32_t> version = ReadNumber(fields[1]);
    return version && *version >= 1;
}

} // namespace

QByteArray Bytes(std::string_view text) {
    return QByteArrayView(text).toByteArray();
}

std::optional<FieldLineList> LinesAfterHeader(const QByteArray& text, std::string_view name) {
    FieldLineList lines = FieldLines(text);
    if (lines.isEmpty() || !IsHeader(lines.front(), name))
        return std::nullopt;
    lines.removeFirst();
    return lines;
}

std::optional<std::uint32_t> ReadNumber(const QByteArray& field) {
    if (field.isEmpty())
        return std::nullopt;
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (const char digit : field) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        // Capping at every digit keeps the product within 64 bits: 4294967296 gives 4294967295,
        // however many digits follow.
        value = std::min(value * 10 + std::uint64_t(digit - '0'), Largest);
    }
    return static_cast<std::uint32_t>(value);
}

QByteArray HeaderLine(std::string_view name, int version) {
    return Bytes(name) + ' ' + QByteArray::number(version) + '\n';
}

} // namespace kadrel
