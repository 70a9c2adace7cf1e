// The game being played as the main window's additions know it, without a
// window: its record, made with the players it began with; a game abandoned,
// or whose options changed after its end, over for good; and where a replay
// comes from, said only on its first position.
#include "BoardText.h"
#include "PlayedGame.h"

#include <QTest>

using namespace kadrel;
using kadrel::test::BoardFromIndexText;

namespace {

const QDate Day(2026, 5, 14);

// Two cells forbidden; crosses take cell 0, then circles cell 1.
const GamePoint Start = {BoardFromIndexText(".....##........."), Player1Turn, NoWinner};
const GamePoint CrossPlayed = {BoardFromIndexText("X....##........."), ComputerTurn, NoWinner};
const GamePoint CirclePlayed = {BoardFromIndexText("XO...##........."), Player1Turn, NoWinner};

// One player against the computer at level 3, up to the circle's move.
TPlayedGame PlayedAgainstLevel3(std::optional<int> replayedMove = std::nullopt) {
    TPlayedGame played;
    played.GameBegan({GamePlayers::OnePlayer(3), replayedMove});
    for (const GamePoint& point : {Start, CrossPlayed, CirclePlayed})
        played.PositionChanged(point);
    return played;
}

GameScreen ScreenOf(const GamePoint& position, bool stepRunning = false) {
    GameScreen screen;
    screen.position = position;
    screen.stepRunning = stepRunning;
    if (!stepRunning)
        screen.sideToMove = StateMarks[position.state];
    return screen;
}

} // namespace

class TestPlayedGame : public QObject {
    Q_OBJECT

private slots:
    void recordIsTheGameWithItsPlayers();
    void overForGood_data();
    void overForGood();
    void replayOriginOnItsFirstPosition_data();
    void replayOriginOnItsFirstPosition();
};

void TestPlayedGame::recordIsTheGameWithItsPlayers() {
    const TPlayedGame played = PlayedAgainstLevel3();
    const std::optional<GameRecord> record = played.Record(Day);
    QVERIFY(record);
    QCOMPARE(record->start, Start.board);
    QCOMPARE(record->players, GamePlayers::OnePlayer(3));
    QCOMPARE(record->moves, (std::vector<int>{0, 1}));
    QCOMPARE(record->outcome, std::nullopt);
    QCOMPARE(record->date, Day);
    // Before any game there is nothing to record.
    QCOMPARE(TPlayedGame().Record(Day), std::nullopt);
}

void TestPlayedGame::overForGood_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("kept");
    QTest::newRow("abandoned") << "Cancelled" << false;
    QTest::newRow("options changed after the end") << "won, then forgotten" << false;
    QTest::newRow("won") << "won" << true;
}

void TestPlayedGame::overForGood() {
    QFETCH(QString, end);
    QFETCH(bool, kept);
    TPlayedGame played = PlayedAgainstLevel3();
    if (end == "Cancelled") {
        played.PositionChanged({CirclePlayed.board, NoGame, Cancelled});
        played.GameEnded(Cancelled);
    } else {
        // Crosses complete the top row.
        played.PositionChanged({BoardFromIndexText("XO..X##........."), ComputerTurn, NoWinner});
        played.PositionChanged({BoardFromIndexText("XOO.X##........."), Player1Turn, NoWinner});
        played.PositionChanged({BoardFromIndexText("XOO.X##.X......."), NoGame, Player1Won});
        played.GameEnded(Player1Won);
        if (end != "won")
            played.Forget();
    }
    QCOMPARE(played.Record(Day).has_value(), kept);
    QCOMPARE(played.History().CanUndo(), kept);
}

void TestPlayedGame::replayOriginOnItsFirstPosition_data() {
    QTest::addColumn<int>("replayedMove"); // 0: a game on an empty board
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("origin"); // empty: none
    const QString fifth = QStringLiteral("Reprise au coup 5");
    QTest::newRow("its first position") << 5 << "" << fifth;
    QTest::newRow("after a move") << 5 << "move" << QString();
    QTest::newRow("undone back to it") << 5 << "move undo" << fifth;
    QTest::newRow("while a step runs") << 5 << "step" << QString();
    QTest::newRow("no replay") << 0 << "" << QString();
}

void TestPlayedGame::replayOriginOnItsFirstPosition() {
    QFETCH(int, replayedMove);
    QFETCH(QString, then);
    QFETCH(QString, origin);
    TPlayedGame played;
    played.GameBegan({GamePlayers::TwoPlayers(),
                      replayedMove ? std::optional<int>(replayedMove) : std::nullopt});
    played.PositionChanged(Start);
    GameScreen screen = ScreenOf(Start, then == "step");
    if (then.startsWith("move")) {
        const GamePoint next = {CrossPlayed.board, Player2Turn, NoWinner};
        played.PositionChanged(next);
        screen = ScreenOf(next);
    }
    if (then.endsWith("undo"))
        screen = ScreenOf(played.History().Undo());
    QCOMPARE(played.ReplayOriginOn(screen).value_or(QString()), origin);
}

QTEST_GUILESS_MAIN(TestPlayedGame)
#include "tst_playedgame.moc"
