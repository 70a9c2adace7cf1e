// The coach as the main window shows it, without a window: the hint belongs
// to the position it was asked in (by its number, not by its look), nothing
// shows while no side is to move on the screen, and the analysis marks only
// when the player chose them.
#include "BoardText.h"
#include "CoachDisplay.h"

#include <QTest>

using namespace kadrel;
using kadrel::test::BoardFromRows;

Q_DECLARE_METATYPE(kadrel::GameScreen)

namespace {

// Player 1 to move: crosses win at once at (2, 0), circles threaten (2, 3).
GameScreen Threats(int positionNumber) {
    GameScreen screen;
    screen.position = {BoardFromRows("XX..", "....", "....", "OO.#"), Player1Turn, NoWinner};
    screen.positionNumber = positionNumber;
    screen.sideToMove = Cross;
    return screen;
}

const int Advised = CellIndex(2, 0);
const QString Advice = QStringLiteral("Conseil\u00a0: victoire en 1 coup");

} // namespace

class TestCoachDisplay : public QObject {
    Q_OBJECT

private slots:
    void hintShowsOnlyInItsPosition_data();
    void hintShowsOnlyInItsPosition();
    void noHintWithoutASideToMove_data();
    void noHintWithoutASideToMove();
    void analysisOnlyWhenChosen();
};

void TestCoachDisplay::hintShowsOnlyInItsPosition_data() {
    QTest::addColumn<GameScreen>("later");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the same position") << Threats(7) << true;
    // The same board and turn, reached again (a restart, undo then redo).
    QTest::newRow("the same look, another number") << Threats(8) << false;
    GameScreen step = Threats(7);
    step.stepRunning = true;
    step.sideToMove.reset();
    QTest::newRow("a step of the flow runs") << step << false;
    GameScreen end = Threats(7);
    end.position.state = NoGame;
    end.sideToMove.reset();
    QTest::newRow("between games") << end << false;
}

void TestCoachDisplay::hintShowsOnlyInItsPosition() {
    QFETCH(GameScreen, later);
    QFETCH(bool, shown);
    TCoachDisplay coach;
    QCOMPARE(coach.AskHint(Threats(7)), std::optional<int>(Advised));
    const CoachMarks marks = coach.MarksOn(later, false);
    QCOMPARE(marks.hintCell, shown ? std::optional<int>(Advised) : std::nullopt);
    QCOMPARE(marks.advice, shown ? (CoachMark{CoachMark::Win, 1}) : CoachMark{});
    QCOMPARE(coach.HintTextOn(later), shown ? std::optional<QString>(Advice) : std::nullopt);
    // The analysis was not asked for: no cell is marked.
    QCOMPARE(marks.cells, (std::array<CoachMark, CellCount>{}));
}

void TestCoachDisplay::noHintWithoutASideToMove_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("stepRunning");
    QTest::newRow("the computer's turn") << int(ComputerTurn) << false;
    QTest::newRow("the hand-made setup") << int(ForbidSetup) << false;
    QTest::newRow("no game") << int(NoGame) << false;
    QTest::newRow("player 1, a step running") << int(Player1Turn) << true;
}

void TestCoachDisplay::noHintWithoutASideToMove() {
    QFETCH(int, state);
    QFETCH(bool, stepRunning);
    GameScreen screen = Threats(3);
    screen.position.state = TurnState(state);
    screen.stepRunning = stepRunning;
    screen.sideToMove.reset();
    TCoachDisplay coach;
    QCOMPARE(coach.AskHint(screen), std::nullopt);
    QVERIFY(coach.MarksOn(screen, true).IsEmpty());
    // Nor does an earlier hint come back on it.
    QVERIFY(coach.AskHint(Threats(3)));
    QVERIFY(coach.MarksOn(screen, true).IsEmpty());
    QCOMPARE(coach.HintTextOn(screen), std::nullopt);
}

void TestCoachDisplay::analysisOnlyWhenChosen() {
    TCoachDisplay coach;
    const GameScreen screen = Threats(1);
    QVERIFY(coach.MarksOn(screen, false).IsEmpty());
    const CoachMarks marks = coach.MarksOn(screen, true);
    QCOMPARE(marks.cells, MarksOf(TCoach().Analyse(screen.position.board, Player1Turn)));
    QCOMPARE(marks.cells[Advised], (CoachMark{CoachMark::Win, 1}));
    QCOMPARE(marks.hintCell, std::nullopt);
}

QTEST_GUILESS_MAIN(TestCoachDisplay)
#include "tst_coachdisplay.moc"
