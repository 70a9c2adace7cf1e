#include "BoardText.h"
#include "ForbiddenLayouts.h"
#include "KadrelTypes.h"

#include <QSet>
#include <QTest>

#include <random>
#include <vector>

using namespace kadrel;
using kadrel::test::BoardFromRows;

namespace {
// The layouts read best as rows from the top, written one after the other.
TBoard Rows(std::string_view rows) {
    return kadrel::test::BoardFromRowText(rows);
}
} // namespace

Q_DECLARE_METATYPE(kadrel::ForbiddenMode)

namespace {

// The six tested lines as bit masks over board indexes, written out here
// independently of the program's tables, and their pairs.
constexpr int Bit(int x, int y) {
    return 1 << CellIndex(x, y);
}
const std::array<int, 6> LineMasks = {
    Bit(1, 0) | Bit(1, 1) | Bit(1, 2) | Bit(1, 3), // column 1
    Bit(2, 0) | Bit(2, 1) | Bit(2, 2) | Bit(2, 3), // column 2
    Bit(0, 1) | Bit(1, 1) | Bit(2, 1) | Bit(3, 1), // row 1
    Bit(0, 2) | Bit(1, 2) | Bit(2, 2) | Bit(3, 2), // row 2
    Bit(0, 0) | Bit(1, 1) | Bit(2, 2) | Bit(3, 3), // main diagonal
    Bit(3, 0) | Bit(2, 1) | Bit(1, 2) | Bit(0, 3), // anti-diagonal
};
const int InnerMask = Bit(1, 1) | Bit(2, 1) | Bit(1, 2) | Bit(2, 2);
const int BorderMask = 0xFFFF & ~InnerMask;

int ForbiddenMask(const TBoard& board) {
    int mask = 0;
    for (int i = 0; i < CellCount; ++i)
        if (board[i] == Forbidden)
            mask |= 1 << i;
    return mask;
}

int CellsIn(int mask) {
    return __builtin_popcount(unsigned(mask));
}

// Which tested lines hold at least one cell of the mask, as a 6-bit set.
int LinesTouched(int mask) {
    int lines = 0;
    for (int line = 0; line < 6; ++line)
        if (mask & LineMasks[line])
            lines |= 1 << line;
    return lines;
}

bool SomePairOpen(int closedLines) {
    for (int pair = 0; pair < 3; ++pair)
        if ((closedLines & (3 << (2 * pair))) == 0)
            return true;
    return false;
}

// Border cells that each close one more line, none sharing a line.
bool BorderCellsOnDistinctLines(int borderCells) {
    int lines = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (!(borderCells & (1 << i)))
            continue;
        const int line = LinesTouched(1 << i);
        if (CellsIn(line) != 1 || (lines & line))
            return false;
        lines |= line;
    }
    return true;
}

// Every layout a mode may give, by enumeration of all sets of cells.
QSet<int> AllowedLayouts(ForbiddenMode mode) {
    QSet<int> allowed;
    switch (mode) {
    case Diagonal:
        return {Bit(1, 1) | Bit(2, 2), Bit(2, 1) | Bit(1, 2)};
    case Vertical:
        return {Bit(1, 1) | Bit(1, 2), Bit(2, 1) | Bit(2, 2)};
    case Horizontal:
        return {Bit(1, 1) | Bit(2, 1), Bit(1, 2) | Bit(2, 2)};
    case CenterAndBorder:
        for (int mask = 0; mask <= 0xFFFF; ++mask) {
            const int inner = mask & InnerMask, border = mask & BorderMask;
            if (CellsIn(inner) == 1 && CellsIn(border) == 2 && BorderCellsOnDistinctLines(border) &&
                !(LinesTouched(inner) & LinesTouched(border)))
                allowed.insert(mask);
        }
        return allowed;
    case Border:
        for (int mask = 0; mask <= 0xFFFF; ++mask) {
            const int cells = CellsIn(mask);
            if (mask & InnerMask || !BorderCellsOnDistinctLines(mask))
                continue;
            // Four cells leave one whole pair open; five leave a single line.
            if ((cells == 4 && SomePairOpen(LinesTouched(mask))) || cells == 5)
                allowed.insert(mask);
        }
        return allowed;
    case Custom:
        return {0};
    }
    return allowed;
}

// Replays the draws of a script; records every n asked for.
struct ScriptedSource {
    std::vector<int> draws;
    std::vector<int> asked;
    std::size_t next = 0;
    int operator()(int n) {
        asked.push_back(n);
        return next < draws.size() ? draws[next++] : 0;
    }
};

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetRandomSource({}); }

    void onlyAllowedLayoutsAndEveryOne_data();
    void onlyAllowedLayoutsAndEveryOne();
    void borderPlacesAFifthCellOnlyWhenNoPairIsOpen();
    void customPlacesNothing();
    void scriptedLayouts_data();
    void scriptedLayouts();

    void lineThroughIsEmpty();
    void borderWalk_data();
    void borderWalk();
    void borderWalkWithNoCellLeft();
};

void TestLayouts::onlyAllowedLayoutsAndEveryOne_data() {
    QTest::addColumn<ForbiddenMode>("mode");
    QTest::addColumn<int>("expectedLayouts");
    QTest::newRow("Diagonal") << Diagonal << 2;
    QTest::newRow("Vertical") << Vertical << 2;
    QTest::newRow("Horizontal") << Horizontal << 2;
    QTest::newRow("CenterAndBorder") << CenterAndBorder << 4 * 3 * 4;
    QTest::newRow("Border") << Border << 3 * 16 + 6 * 32;
}

void TestLayouts::onlyAllowedLayoutsAndEveryOne() {
    QFETCH(ForbiddenMode, mode);
    QFETCH(int, expectedLayouts);

    const QSet<int> allowed = AllowedLayouts(mode);
    QCOMPARE(allowed.size(), expectedLayouts);
    SeedRandom(20240611 + mode);
    QSet<int> seen;
    for (int game = 0; game < 30000; ++game) {
        TBoard board{};
        PlaceForbiddenCells(mode, board);
        const int layout = ForbiddenMask(board);
        QVERIFY2(allowed.contains(layout), qPrintable(QString::number(layout, 16)));
        QCOMPARE(EmptyCellCount(board), CellCount - CellsIn(layout)); // nothing but Forbidden
        seen.insert(layout);
    }
    QCOMPARE(seen, allowed);
}

void TestLayouts::borderPlacesAFifthCellOnlyWhenNoPairIsOpen() {
    // The board as it stood at every draw tells whether the fifth walk was due.
    TBoard board{};
    std::vector<TBoard> boardAtDraw;
    std::mt19937 engine(7);
    SetRandomSource([&](int n) {
        boardAtDraw.push_back(board);
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    });
    int fours = 0, fives = 0;
    for (int game = 0; game < 3000; ++game) {
        board = {};
        boardAtDraw.clear();
        PlaceForbiddenCells(Border, board);
        const int cells = CellsIn(ForbiddenMask(board));
        QCOMPARE(int(boardAtDraw.size()), cells); // one draw per walk, every walk places a cell
        const int afterFour = cells == 4 ? ForbiddenMask(board) : ForbiddenMask(boardAtDraw[4]);
        QCOMPARE(CellsIn(afterFour), 4);
        QCOMPARE(cells == 5, !SomePairOpen(LinesTouched(afterFour)));
        (cells == 4 ? fours : fives)++;
    }
    QVERIFY(fours > 0 && fives > 0);
}

void TestLayouts::customPlacesNothing() {
    ScriptedSource script;
    SetRandomSource(std::ref(script));
    TBoard board{};
    PlaceForbiddenCells(Custom, board);
    QCOMPARE(board, TBoard{});
    QVERIFY(script.asked.empty());
}

void TestLayouts::scriptedLayouts_data() {
    QTest::addColumn<ForbiddenMode>("mode");
    QTest::addColumn<std::vector<int>>("draws");
    QTest::addColumn<std::vector<int>>("asked");
    QTest::addColumn<TBoard>("expected");

    using V = std::vector<int>;
    QTest::newRow("Diagonal 0") << Diagonal << V{0} << V{2} << Rows(".....#....#.....");
    QTest::newRow("Diagonal 1") << Diagonal << V{1} << V{2} << Rows("......#..#......");
    QTest::newRow("Vertical 0") << Vertical << V{0} << V{2} << Rows(".....#...#......");
    QTest::newRow("Vertical 1") << Vertical << V{1} << V{2} << Rows("......#...#.....");
    QTest::newRow("Horizontal 0") << Horizontal << V{0} << V{2} << Rows(".....##.........");
    QTest::newRow("Horizontal 1") << Horizontal << V{1} << V{2} << Rows(".........##.....");
    // Inner (1,2) closes column 1, row 2 and the anti-diagonal; draw 11 takes
    // (0,0); draw 0 skips (1,0) on column 1 and takes (2,0).
    QTest::newRow("CenterAndBorder 1, 11, 0")
        << CenterAndBorder << V{1, 11, 0} << V{4, 12, 12} << Rows("#.#......#......");
    // Inner (2,1) closes column 2, row 1 and the anti-diagonal; draw 0 takes
    // (1,0); draw 0 again walks past (1,0), (2,0), (3,0), (3,1) to (3,2).
    QTest::newRow("CenterAndBorder 2, 0, 0")
        << CenterAndBorder << V{2, 0, 0} << V{4, 12, 12} << Rows(".#....#....#....");
    // (1,0) closes column 1, (2,0) column 2, (3,0) the anti-diagonal, (3,1)
    // row 1: row 2 and the main diagonal stay open, not a pair, so a fifth
    // walk skips the closed lines up to (3,2).
    QTest::newRow("Border, fifth")
        << Border << V{0, 0, 0, 0, 0} << V{12, 12, 12, 12, 12} << Rows(".###...#...#....");
    // (0,0) main, (1,0) col 1, (2,0) col 2, (3,0) anti: the rows stay open.
    QTest::newRow("Border, rows open")
        << Border << V{11, 11, 11, 11} << V{12, 12, 12, 12} << Rows("####............");
}

void TestLayouts::scriptedLayouts() {
    QFETCH(ForbiddenMode, mode);
    QFETCH(std::vector<int>, draws);
    QFETCH(std::vector<int>, asked);
    QFETCH(TBoard, expected);

    ScriptedSource script{draws, {}};
    SetRandomSource(std::ref(script));
    TBoard board{};
    PlaceForbiddenCells(mode, board);
    QCOMPARE(ForbiddenMask(board), ForbiddenMask(expected));
    QCOMPARE(script.asked, asked);
}

void TestLayouts::lineThroughIsEmpty() {
    // Every border cell against a mark on each of the 16 cells.
    for (int border = 0; border < CellCount; ++border) {
        if (!(BorderMask & (1 << border)))
            continue;
        const int line = LineMasks[__builtin_ctz(unsigned(LinesTouched(1 << border)))];
        const int x = CellColumn(border), y = CellRow(border);
        QVERIFY(LineThroughIsEmpty(x, y, TBoard{}));
        for (int marked = 0; marked < CellCount; ++marked)
            for (CellValue mark : {Forbidden, Cross, Circle}) {
                TBoard board{};
                board[marked] = mark;
                QCOMPARE(LineThroughIsEmpty(x, y, board), !(line & (1 << marked)));
            }
    }
}

void TestLayouts::borderWalk_data() {
    QTest::addColumn<int>("draw");
    QTest::addColumn<TBoard>("board"); // before the walk
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    const TBoard empty{};
    QTest::newRow("11 tests (0,0) first") << 11 << empty << 0 << 0;
    QTest::newRow("0 tests (1,0) first") << 0 << empty << 1 << 0;
    QTest::newRow("5 tests (3,3) first") << 5 << empty << 3 << 3;
    QTest::newRow("10 tests (0,2) first") << 10 << empty << 0 << 2;
    // A Circle at (3,3) closes the main diagonal: (0,0) is skipped.
    QTest::newRow("11, main diagonal closed") << 11 << Rows("...............O") << 1 << 0;
    // Crosses on (1,1) and (2,1) close every tested line but row 2.
    const TBoard onlyRow2 = Rows(".....XX.........");
    QTest::newRow("only row 2 open, draw 4") << 4 << onlyRow2 << 3 << 2;
    QTest::newRow("only row 2 open, draw 5") << 5 << onlyRow2 << 0 << 2;
    QTest::newRow("only row 2 open, draw 11: the drawn cell last") << 11 << onlyRow2 << 3 << 2;
}

void TestLayouts::borderWalk() {
    QFETCH(int, draw);
    QFETCH(TBoard, board);
    QFETCH(int, x);
    QFETCH(int, y);

    ScriptedSource script{{draw}, {}};
    SetRandomSource(std::ref(script));
    TBoard cells = board;
    TBoard expected = cells;
    expected[CellIndex(x, y)] = Forbidden;
    ForbidRandomBorderCell(cells);
    QCOMPARE(cells, expected);
    QCOMPARE(script.asked, std::vector<int>{12});
}

void TestLayouts::borderWalkWithNoCellLeft() {
    // The four inner cells close every tested line.
    TBoard board = BoardFromRows("....", ".XO.", ".OX.", "....");
    const TBoard before = board;
    for (int draw = 0; draw < 12; ++draw) {
        ScriptedSource script{{draw}, {}};
        SetRandomSource(std::ref(script));
        ForbidRandomBorderCell(board);
        QCOMPARE(board, before);
        QCOMPARE(script.asked.size(), std::size_t(1));
    }
}

QTEST_GUILESS_MAIN(TestLayouts)
#include "tst_layouts.moc"
