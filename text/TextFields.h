// What the game's text files share: a first line that names the format and
// its version, then lines of fields read leniently (StatisticsFormat.h tells
// the rules; the puzzles' files follow the same); and what a saved game's
// text shares with them: its numbers, and the bytes of its constant texts.
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kadrel {

// The bytes of a constant text.
QByteArray Bytes(std::string_view text);

// The meaningful lines after the first, each split into its fields, when the
// first is the header of the format `name`: its name and a version of 1 or
// more (a later version is read as this one); none when it is not. Carriage
// returns and runs of spaces or tabs are one separator; blank lines and
// comments (lines starting with "#") are dropped.
using FieldLineList = QList<QList<QByteArray>>;
std::optional<FieldLineList> LinesAfterHeader(const QByteArray& text, std::string_view name);

// Decimal digits only; a number above the largest std::uint32_t reads as that
// largest one, so that a number too large for its field costs no other field.
std::optional<std::uint32_t> ReadNumber(const QByteArray& field);

// The first line of the format `name` at `version`, with its line feed.
QByteArray HeaderLine(std::string_view name, int version);

} // namespace kadrel
