// Boards written as text in tests. The notation is the program's own: 16
// characters in board index order (index 4x + y, column by column): '.' Empty,
// '#' Forbidden, 'X' Cross, 'O' Circle. Where a picture of the board reads
// better, the rows from the top are written instead, through the named
// helpers below.
#pragma once

#include "KadrelTypes.h"

#include <QMetaType>
#include <QString>

#include <string_view>

// The rules' types as columns of Qt Test data tables.
Q_DECLARE_METATYPE(kadrel::TBoard)
Q_DECLARE_METATYPE(kadrel::Outcome)
Q_DECLARE_METATYPE(kadrel::CellValue)

namespace kadrel::test {

inline TBoard BoardFromIndexText(std::string_view text) {
    return BoardFromText(text).value();
}

// Rows from the top, each read from the left: "XX..", "O...", ...
inline TBoard BoardFromRows(std::string_view top, std::string_view row1, std::string_view row2,
                            std::string_view bottom) {
    constexpr std::string_view cellChars = ".#XO";
    const std::string_view rows[4] = {top, row1, row2, bottom};
    TBoard board{};
    for (int y = 0; y < BoardSide; ++y)
        for (int x = 0; x < BoardSide; ++x)
            board[CellIndex(x, y)] = static_cast<CellValue>(cellChars.find(rows[y][x]));
    return board;
}

// The same four rows written one after the other: "XX..O...........".
inline TBoard BoardFromRowText(std::string_view rows) {
    return BoardFromRows(rows.substr(0, 4), rows.substr(4, 4), rows.substr(8, 4),
                         rows.substr(12, 4));
}

// The rows from the top, one after the other, as BoardFromRowText reads them.
inline QString BoardRowText(const TBoard& board) {
    constexpr std::string_view cellChars = ".#XO";
    QString rows;
    for (int y = 0; y < BoardSide; ++y)
        for (int x = 0; x < BoardSide; ++x)
            rows += QLatin1Char(cellChars[board[CellIndex(x, y)]]);
    return rows;
}

} // namespace kadrel::test
