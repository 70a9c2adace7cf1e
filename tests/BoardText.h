// Boards written as text in tests: 16 characters in board index order
// (index 4x + y, column by column): '.' Empty, '#' Forbidden, 'X' Cross,
// 'O' Circle. Or as a picture of four rows, top row first.
#pragma once

#include "KadrelTypes.h"

#include <string_view>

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
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            board[CellIndex(x, y)] = static_cast<CellValue>(cellChars.find(rows[y][x]));
    return board;
}

} // namespace kadrel::test
