// What a player who follows the game by ear is told besides the status bar:
// why a press on a cell did nothing, and the cells each position of a game
// changed.
#include "Narration.h"

#include <QTest>

using namespace kadrel;

namespace {

TBoard BoardWith(std::initializer_list<std::pair<int, CellValue>> cells) {
    TBoard board{};
    for (const auto& [index, value] : cells)
        board[index] = value;
    return board;
}

} // namespace

class TestNarration : public QObject {
    Q_OBJECT

private slots:
    void pressRefusal_data();
    void pressRefusal();
    void movesAreToldByTheirCells();
    void aNewGameIsNotToldCellByCell();
};

void TestNarration::pressRefusal_data() {
    QTest::addColumn<TurnState>("state");
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<QString>("refusal"); // empty: the press plays or blocks the cell
    QTest::newRow("player 1 plays an empty cell") << Player1Turn << Empty << "";
    QTest::newRow("player 2 plays an empty cell") << Player2Turn << Empty << "";
    QTest::newRow("an empty cell is blocked") << ForbidSetup << Empty << "";
    QTest::newRow("forbidden cell") << Player1Turn << Forbidden << "Case interdite";
    QTest::newRow("forbidden cell, while blocking") << ForbidSetup << Forbidden << "Case interdite";
    QTest::newRow("cross") << Player2Turn << Cross << "Case déjà prise";
    QTest::newRow("circle") << Player1Turn << Circle << "Case déjà prise";
    QTest::newRow("computer's turn") << ComputerTurn << Empty << "Tour de l'ordinateur (patientez)";
    QTest::newRow("computer's turn, before the taken cell")
        << ComputerTurn << Cross << "Tour de l'ordinateur (patientez)";
    QTest::newRow("no game") << NoGame << Empty << "Aucune partie en cours";
    QTest::newRow("no game, before the taken cell") << NoGame << Circle << "Aucune partie en cours";
}

void TestNarration::pressRefusal() {
    QFETCH(TurnState, state);
    QFETCH(CellValue, value);
    QFETCH(QString, refusal);
    const std::optional<QString> told = PressRefusal(state, value);
    QCOMPARE(told.has_value(), !refusal.isEmpty());
    QCOMPARE(told.value_or(QString()), refusal);
}

void TestNarration::movesAreToldByTheirCells() {
    TNarrator narrator;
    narrator.GameBegan();
    const TBoard start = BoardWith({{CellIndex(1, 1), Forbidden}});
    QCOMPARE(narrator.PositionReached(start), QStringList());
    TBoard moved = start;
    moved[CellIndex(3, 0)] = Cross;
    QCOMPARE(narrator.PositionReached(moved), QStringList({"Ligne 1, colonne 4\u00a0: croix"}));
    QCOMPARE(narrator.PositionReached(moved), QStringList()); // nothing changed
    TBoard answered = moved;
    answered[CellIndex(0, 2)] = Circle;
    QCOMPARE(narrator.PositionReached(answered), QStringList({"Ligne 3, colonne 1\u00a0: rond"}));
    // Undo takes both back: told in board order, column by column.
    QCOMPARE(narrator.PositionReached(start),
             QStringList({"Ligne 3, colonne 1\u00a0: vide", "Ligne 1, colonne 4\u00a0: vide"}));
}

void TestNarration::aNewGameIsNotToldCellByCell() {
    TNarrator narrator;
    narrator.PositionReached(BoardWith({{0, Cross}, {5, Circle}, {9, Cross}}));
    narrator.GameBegan();
    const TBoard layout = BoardWith({{CellIndex(2, 1), Forbidden}, {CellIndex(1, 2), Forbidden}});
    QCOMPARE(narrator.PositionReached(layout), QStringList());
    // Cells blocked by hand are told as the first move would be.
    TBoard blocked = layout;
    blocked[CellIndex(0, 0)] = Forbidden;
    QCOMPARE(narrator.PositionReached(blocked),
             QStringList({"Ligne 1, colonne 1\u00a0: interdite"}));
}

QTEST_APPLESS_MAIN(TestNarration)
#include "tst_narration.moc"
