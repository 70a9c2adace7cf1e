// What the game's text files share: a first line that names the format and
// its version, then lines of fields read leniently (StatisticsFormat.h tells
// the rules; the puzzles' files follow the same).
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kadrel {

// A number or a version has at most this many digits (after leading zeros).
constexpr int MaxNumberDigits = 9;

QByteArray Bytes(std::string_view text);

// The meaningful lines of a text, each split into its fields: carriage
// returns and runs of spaces or tabs are one separator, blank lines and
// comments (lines starting with "#") are dropped.
QList<QList<QByteArray>> FieldLines(const QByteArray& text);

// Decimal digits only, at most MaxNumberDigits once leading zeros are dropped.
std::optional<std::uint32_t> ReadNumber(const QByteArray& field);

// Whether the fields are the first line of the format `name`: its name and a
// version of 1 or more (a later version is read as this one).
bool IsHeader(const QList<QByteArray>& fields, std::string_view name);

// That first line, at `version`, with its line feed.
QByteArray HeaderLine(std::string_view name, int version);

} // namespace kadrel
