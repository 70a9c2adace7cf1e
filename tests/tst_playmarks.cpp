// The marks of play without a window: the cell a move filled, the last move
// and the winning line of the position shown as the game's history goes on
// (moves, undo, an end), and what a screen reader hears of them.
#include "BoardText.h"
#include "PlayMarks.h"

#include <QTest>

using namespace kadrel;

using kadrel::test::BoardFromRowText;

namespace {

// A position from its rows, from the top.
GamePoint Point(const char* rows, TurnState state, Outcome outcome = NoWinner) {
    return {BoardFromRowText(rows), state, outcome};
}

} // namespace

class TestPlayMarks : public QObject {
    Q_OBJECT

private slots:
    void movedCell_data();
    void movedCell();
    void followsTheGame();
    void showsTheLineOfAWonGameOnly_data();
    void showsTheLineOfAWonGameOnly();
    void describesTheMarks_data();
    void describesTheMarks();
};

void TestPlayMarks::movedCell_data() {
    QTest::addColumn<TBoard>("before");
    QTest::addColumn<TBoard>("after");
    QTest::addColumn<int>("cell"); // -1: none
    const TBoard start = BoardFromRowText("#....#..........");
    QTest::newRow("a cross") << start << BoardFromRowText("#....#....X.....") << CellIndex(2, 2);
    QTest::newRow("a circle") << start << BoardFromRowText("#..O.#..........") << CellIndex(3, 0);
    QTest::newRow("the same board") << start << start << -1;
    QTest::newRow("a forbidden cell") << start << BoardFromRowText("#....#.........#") << -1;
    QTest::newRow("a board cleared") << BoardFromRowText("X....O..........") << TBoard{} << -1;
}

void TestPlayMarks::movedCell() {
    QFETCH(TBoard, before);
    QFETCH(TBoard, after);
    QFETCH(int, cell);
    QCOMPARE(MovedCell(before, after).value_or(-1), cell);
}

void TestPlayMarks::followsTheGame() {
    GameHistory history;
    const GamePoint start = Point("#....#..........", Player1Turn);
    const GamePoint first = Point("#....#..X.......", ComputerTurn);
    const GamePoint second = Point("#....#..X...O...", Player1Turn);
    history.Record(start);
    QCOMPARE(PlayMarksOf(history, start), PlayMarks{});
    // Shown a moment before the history records it, and after.
    QCOMPARE(PlayMarksOf(history, first).lastMove, CellIndex(0, 2));
    history.Record(first);
    QCOMPARE(PlayMarksOf(history, first).lastMove, CellIndex(0, 2));
    history.Record(second);
    QCOMPARE(PlayMarksOf(history, second).lastMove, CellIndex(0, 3));
    // Undo goes back to the player's turn before the computer's move: no
    // move before it.
    QCOMPARE(history.Undo(), start);
    QCOMPARE(PlayMarksOf(history, start), PlayMarks{});
    QCOMPARE(history.Redo(), second);
    QCOMPARE(PlayMarksOf(history, second).lastMove, CellIndex(0, 3));
    QVERIFY(!PlayMarksOf(history, second).winningLine);
    // A new game forgets the history: nothing is marked.
    history.Clear();
    QCOMPARE(PlayMarksOf(history, second), PlayMarks{});
}

void TestPlayMarks::showsTheLineOfAWonGameOnly_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("lineShown");
    QTest::newRow("won by player 1") << int(NoGame) << int(Player1Won) << true;
    QTest::newRow("won by the computer") << int(NoGame) << int(ComputerWon) << true;
    QTest::newRow("won by player 2") << int(NoGame) << int(Player2Won) << true;
    // Undo reopened the game: the line is gone with the end.
    QTest::newRow("reopened") << int(Player1Turn) << int(NoWinner) << false;
    QTest::newRow("abandoned") << int(NoGame) << int(Cancelled) << false;
}

void TestPlayMarks::showsTheLineOfAWonGameOnly() {
    QFETCH(int, state);
    QFETCH(int, outcome);
    QFETCH(bool, lineShown);
    const GamePoint won = Point("XXX.OO..........", TurnState(state), Outcome(outcome));
    const std::optional<LineCells> line = PlayMarksOf(GameHistory{}, won).winningLine;
    QCOMPARE(line.has_value(), lineShown);
    if (line)
        QCOMPARE(*line, (LineCells{CellIndex(0, 0), CellIndex(1, 0), CellIndex(2, 0)}));
}

void TestPlayMarks::describesTheMarks_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("description");
    QTest::newRow("the last move on the line") << CellIndex(2, 0) << "dernier coup, ligne gagnante";
    QTest::newRow("on the line") << CellIndex(0, 0) << "ligne gagnante";
    QTest::newRow("elsewhere") << CellIndex(3, 3) << "";
}

void TestPlayMarks::describesTheMarks() {
    QFETCH(int, cell);
    QFETCH(QString, description);
    const PlayMarks marks = {CellIndex(2, 0),
                             LineCells{CellIndex(0, 0), CellIndex(1, 0), CellIndex(2, 0)}};
    QCOMPARE(PlayMarkDescription(marks, cell), description);
    QCOMPARE(PlayMarkDescription({CellIndex(3, 3), std::nullopt}, CellIndex(3, 3)),
             QStringLiteral("dernier coup"));
}

QTEST_GUILESS_MAIN(TestPlayMarks)
#include "tst_playmarks.moc"
