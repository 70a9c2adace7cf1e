#include "ForbiddenLayouts.h"

namespace kadrel {

namespace {

enum TestedLine : std::uint8_t { Column1, Column2, Row1, Row2, MainDiagonal, AntiDiagonal };

constexpr std::array<std::array<CellPosition, 4>, 6> TestedLineCells = {{
    {{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}, // column 1
    {{{2, 0}, {2, 1}, {2, 2}, {2, 3}}}, // column 2
    {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}, // row 1
    {{{0, 2}, {1, 2}, {2, 2}, {3, 2}}}, // row 2
    {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, // main diagonal
    {{{3, 0}, {2, 1}, {1, 2}, {0, 3}}}, // anti-diagonal
}};

// The line through each cell, by board index (4x + y). The middles of the
// top and bottom edges take their column, the middles of the side edges their
// row, (0, 0) and (3, 3) the main diagonal, and every other cell (the two
// other corners, and the inner cells, which are never asked about) the
// anti-diagonal.
constexpr std::array<TestedLine, CellCount> LineThroughCell = {
    MainDiagonal, Row1,         Row2,         AntiDiagonal, // x = 0
    Column1,      AntiDiagonal, AntiDiagonal, Column1,      // x = 1
    Column2,      AntiDiagonal, AntiDiagonal, Column2,      // x = 2
    AntiDiagonal, Row1,         Row2,         MainDiagonal, // x = 3
};

// A border cell on each line of the three pairs, for the fifth cell of Border.
constexpr std::array<std::array<CellPosition, 2>, 3> LinePairs = {{
    {{{1, 0}, {2, 0}}}, // the middle columns
    {{{0, 1}, {0, 2}}}, // the middle rows
    {{{0, 0}, {3, 0}}}, // the long diagonals
}};

// What each mode lays out: one of the inner groups, drawn with
// Random(choiceCount), of innerCells cells each; then borderCells border
// cells; and for Border a fifth one unless a pair of lines is still whole.
struct ModeLayout {
    int choiceCount;
    int innerCells;
    std::array<std::array<CellPosition, 2>, 4> choices;
    int borderCells;
    bool fifthUnlessPairOpen;
};

constexpr std::array<ModeLayout, ForbiddenModeCount> ModeLayouts = {{
    {2, 2, {{{{{1, 1}, {2, 2}}}, {{{2, 1}, {1, 2}}}}}, 0, false},         // Diagonal
    {2, 2, {{{{{1, 1}, {1, 2}}}, {{{2, 1}, {2, 2}}}}}, 0, false},         // Vertical
    {2, 2, {{{{{1, 1}, {2, 1}}}, {{{1, 2}, {2, 2}}}}}, 0, false},         // Horizontal
    {4, 1, {{{{{1, 1}}}, {{{1, 2}}}, {{{2, 1}}}, {{{2, 2}}}}}, 2, false}, // CenterAndBorder
    {0, 0, {}, 4, true},                                                  // Border
    {0, 0, {}, 0, false},                                                 // Custom
}};

void Forbid(TBoard& board, CellPosition cell) {
    board[CellIndex(cell.x, cell.y)] = Forbidden;
}

bool LineIsEmpty(const TBoard& board, TestedLine line) {
    for (const CellPosition& cell : TestedLineCells[line])
        if (board[CellIndex(cell.x, cell.y)] != Empty)
            return false;
    return true;
}

bool SomePairOfLinesIsEmpty(const TBoard& board) {
    for (const auto& [first, second] : LinePairs)
        if (LineThroughIsEmpty(first.x, first.y, board) &&
            LineThroughIsEmpty(second.x, second.y, board))
            return true;
    return false;
}

} // namespace

bool LineThroughIsEmpty(int x, int y, const TBoard& board) {
    if (x < 0 || x >= BoardSide || y < 0 || y >= BoardSide)
        return false;
    return LineIsEmpty(board, LineThroughCell[CellIndex(x, y)]);
}

void ForbidRandomBorderCell(TBoard& board) {
    ForbidRandomBorderCell(board, Random);
}

void ForbidRandomBorderCell(TBoard& board, const RandomSource& draw) {
    const int count = static_cast<int>(BorderCellOrder.size());
    int k = draw(count);
    for (int tested = 0; tested < count; ++tested) {
        k = (k + 1) % count;
        const CellPosition cell = BorderCellOrder.at(k); // checked: a test's source may stray
        if (LineThroughIsEmpty(cell.x, cell.y, board)) {
            Forbid(board, cell);
            return;
        }
    }
}

void PlaceForbiddenCells(ForbiddenMode mode, TBoard& board) {
    PlaceForbiddenCells(mode, board, Random);
}

void PlaceForbiddenCells(ForbiddenMode mode, TBoard& board, const RandomSource& draw) {
    if (mode >= ModeLayouts.size())
        return;
    const ModeLayout& layout = ModeLayouts[mode];
    if (layout.choiceCount > 0) {
        const auto& inner = layout.choices.at(draw(layout.choiceCount));
        for (int i = 0; i < layout.innerCells; ++i)
            Forbid(board, inner[i]);
    }
    for (int i = 0; i < layout.borderCells; ++i)
        ForbidRandomBorderCell(board, draw);
    if (layout.fifthUnlessPairOpen && !SomePairOfLinesIsEmpty(board))
        ForbidRandomBorderCell(board, draw);
}

} // namespace kadrel
