// Undo and redo over the positions of a game, as a table of transitions: a
// script of positions the game reaches and of undo and redo commands, and
// where it leaves the game. Then the positions of a game's record, and the
// record made from the positions the window announces.
#include "GameHistory.h"
#include "RandomGames.h"
#include "ReviewGames.h"

#include <QStringList>
#include <QTest>

using namespace kadrel;

namespace {

constexpr std::uint64_t RandomGamesSeed = 20240614;
constexpr int RandomGameCount = 3000;

// Script words: the position reached after each move (P1 player 1 to play,
// P2 player 2, C the computer searching, S the hand-made setup, E the end of
// the game), U an undo, Y a redo. The n-th position written is told apart by
// its board: cell n holds a cross. "=" records the current position again.
struct Replay {
    int current = -1; // which written position the game is at
    bool canUndo = false;
    bool canRedo = false;
    QList<int> line; // the written positions of the game as it stands
};

GamePoint PointOf(const QString& word, int n) {
    static const QHash<QString, TurnState> states = {{QStringLiteral("P1"), Player1Turn},
                                                     {QStringLiteral("P2"), Player2Turn},
                                                     {QStringLiteral("C"), ComputerTurn},
                                                     {QStringLiteral("S"), ForbidSetup},
                                                     {QStringLiteral("E"), NoGame}};
    GamePoint point;
    point.board[n] = Cross;
    point.state = states.value(word, NoGame);
    point.outcome = point.state == NoGame ? Player1Won : NoWinner;
    return point;
}

int NumberOf(const GamePoint& point) {
    for (int n = 0; n < CellCount; ++n)
        if (point.board[n] == Cross)
            return n;
    return -1;
}

Replay Play(const QString& script) {
    GameHistory history;
    int written = 0;
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("U"))
            history.Undo();
        else if (word == QLatin1String("Y"))
            history.Redo();
        else if (word == QLatin1String("="))
            history.Record(*history.Current());
        else
            history.Record(PointOf(word, written++));
    }
    const auto current = history.Current();
    QList<int> line;
    for (const GamePoint& point : history.Line())
        line << NumberOf(point);
    return {current ? NumberOf(*current) : -1, history.CanUndo(), history.CanRedo(), line};
}

} // namespace

class TestGameHistory : public QObject {
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void clearForgetsEverything();
    void targetsAreThePositionsRecorded();
    void lineEndsWhereTheGameIs_data();
    void lineEndsWhereTheGameIs();
    void gamePoints();
    void randomGamesThroughTheirPoints();
    void recordOfTheWindowsPoints();
    void recordOfPointsRefusesWhatNoGamePlays_data();
    void recordOfPointsRefusesWhatNoGamePlays();
};

void TestGameHistory::transitions_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");
    // Two players: one move at a time.
    QTest::newRow("two players, one undo") << "P1 P2 P1 U" << 1 << true << true;
    QTest::newRow("two players, back to the start") << "P1 P2 P1 U U" << 0 << false << true;
    QTest::newRow("two players, a won game reopened") << "P1 P2 E U" << 1 << true << true;
    // One player: the computer's reply and the player's move go together.
    QTest::newRow("one player, reply and move") << "P1 C P1 C P1 U" << 2 << true << true;
    QTest::newRow("one player, twice") << "P1 C P1 C P1 U U" << 0 << false << true;
    QTest::newRow("during the search") << "P1 C U" << 0 << false << true;
    QTest::newRow("redo a move whose search was cancelled") << "P1 C U Y" << 1 << true << false;
    QTest::newRow("the computer began") << "C P1 C P1 U" << 1 << false << true;
    QTest::newRow("its first move is not taken back alone") << "C P1" << 1 << false << false;
    QTest::newRow("a game the player won") << "P1 C P1 E U" << 2 << true << true;
    QTest::newRow("a game the computer won") << "P1 C P1 C E U" << 2 << true << true;
    // Redo replays what was undone, to the next turn of a player or the end.
    QTest::newRow("redo a move and its reply") << "P1 C P1 U Y" << 2 << true << false;
    QTest::newRow("redo to the end") << "P1 C E U Y" << 2 << true << false;
    QTest::newRow("redo twice") << "P1 C P1 C P1 U U Y Y" << 4 << true << false;
    QTest::newRow("a new move forgets the undone ones") << "P1 C P1 U C" << 3 << true << false;
    QTest::newRow("two players, a new move after an undo") << "P1 P2 P1 U P1" << 3 << true << false;
    // The hand-made setup: one forbidden cell at a time, and play that began
    // goes back to it.
    QTest::newRow("setup") << "S S S U" << 1 << true << true;
    QTest::newRow("setup, nothing forbidden yet") << "S" << 0 << false << false;
    QTest::newRow("play begun after the setup") << "S S P1 U" << 1 << true << true;
    QTest::newRow("the computer's first search after the setup") << "S S C U" << 1 << true << true;
    // The computer's opening move is not taken back alone after a setup either.
    QTest::newRow("the computer's opening after the setup") << "S S C P1" << 3 << false << false;
    QTest::newRow("the computer began after the setup") << "S S C P1 C P1 U" << 3 << false << true;
    QTest::newRow("nothing recorded") << "" << -1 << false << false;
    QTest::newRow("the current position again") << "P1 C P1 U =" << 0 << false << true;
}

void TestGameHistory::transitions() {
    QFETCH(QString, script);
    QFETCH(int, current);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    const Replay replay = Play(script);
    QCOMPARE(replay.current, current);
    QCOMPARE(replay.canUndo, canUndo);
    QCOMPARE(replay.canRedo, canRedo);
}

void TestGameHistory::clearForgetsEverything() {
    GameHistory history;
    history.Record(PointOf(QStringLiteral("P1"), 0));
    history.Record(PointOf(QStringLiteral("P2"), 1));
    history.Undo();
    history.Clear();
    QVERIFY(!history.Current());
    QVERIFY(!history.CanUndo());
    QVERIFY(!history.CanRedo());
}

void TestGameHistory::targetsAreThePositionsRecorded() {
    GameHistory history;
    const GamePoint start = PointOf(QStringLiteral("P1"), 0);
    const GamePoint search = PointOf(QStringLiteral("C"), 1);
    GamePoint end = PointOf(QStringLiteral("E"), 2);
    end.outcome = ComputerWon;
    history.Record(start);
    history.Record(search);
    history.Record(end);
    QCOMPARE(history.UndoTarget(), std::optional<GamePoint>(start));
    QCOMPARE(history.Undo(), start);
    QCOMPARE(history.RedoTarget(), std::optional<GamePoint>(end));
    QCOMPARE(history.Redo(), end);
    QCOMPARE(history.Current()->outcome, ComputerWon);
}

// The game as it stands, which a saved record holds: what was undone is not
// in it until it is redone, and a new move replaces it.
void TestGameHistory::lineEndsWhereTheGameIs_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("line");
    QTest::newRow("nothing recorded") << "" << QList<int>{};
    QTest::newRow("a whole game") << "P1 C P1 E" << QList<int>{0, 1, 2, 3};
    QTest::newRow("undone") << "P1 C P1 C P1 U" << QList<int>{0, 1, 2};
    QTest::newRow("undone, then redone") << "P1 C P1 C P1 U Y" << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("undone, then another move") << "P1 P2 P1 U P1" << QList<int>{0, 1, 3};
}

void TestGameHistory::lineEndsWhereTheGameIs() {
    QFETCH(QString, script);
    QFETCH(QList<int>, line);
    QCOMPARE(Play(script).line, line);
}

void TestGameHistory::gamePoints() {
    GameRecord record = test::ReplayedGame();
    TBoard board = record.start;
    const std::vector<GamePoint> points = GamePoints(record);
    QCOMPARE(points.size(), std::size_t{4});
    QCOMPARE(points[0], (GamePoint{board, Player1Turn, NoWinner}));
    board[CellIndex(0, 1)] = Cross;
    QCOMPARE(points[1], (GamePoint{board, ComputerTurn, NoWinner}));
    board[CellIndex(2, 0)] = Circle;
    QCOMPARE(points[2], (GamePoint{board, Player1Turn, NoWinner}));
    board[CellIndex(0, 2)] = Cross;
    QCOMPARE(points[3], (GamePoint{board, NoGame, Player1Won}));

    // Unfinished: the last position is the next mover's turn.
    record.moves.pop_back();
    record.outcome.reset();
    QCOMPARE(GamePoints(record).back().state, Player1Turn);
    record.moves.pop_back();
    QCOMPARE(GamePoints(record).back().state, ComputerTurn);
}

void TestGameHistory::randomGamesThroughTheirPoints() {
    std::mt19937_64 random(RandomGamesSeed);
    for (int game = 0; game < RandomGameCount; ++game) {
        const GameRecord record = test::RandomGame(random);
        // The positions make the same game (who was to move is lost only
        // where no move was played and the game is over: it does not matter).
        const std::optional<GameRecord> ofPoints =
            RecordOfPoints(GamePoints(record), record.players, record.date);
        QVERIFY2(ofPoints && GamePoints(*ofPoints) == GamePoints(record),
                 qPrintable(QString::number(game)));
    }
}

void TestGameHistory::recordOfTheWindowsPoints() {
    // The window announces the hand-made setup cell by cell, then the start,
    // each move, and the end; a position may be told twice.
    const GameRecord game = test::ReplayedGame();
    std::vector<GamePoint> points;
    TBoard setup{};
    points.push_back({setup, ForbidSetup, NoWinner});
    setup[CellIndex(1, 1)] = Forbidden;
    points.push_back({setup, ForbidSetup, NoWinner});
    for (const GamePoint& point : GamePoints(game)) {
        points.push_back(point);
        points.push_back(point);
    }
    const std::optional<GameRecord> record = RecordOfPoints(points, game.players, game.date);
    QVERIFY(record);
    QCOMPARE(*record, game);

    // "Terminer partie": the position where a player was to move, then the
    // end on the same board.
    GameRecord cancelled = game;
    cancelled.moves.pop_back();
    cancelled.outcome = Cancelled;
    points = GamePoints(cancelled);
    const GamePoint end = points.back();
    points.back() = {end.board, Player1Turn, NoWinner};
    points.push_back(end);
    QCOMPARE(RecordOfPoints(points, game.players, game.date), cancelled);
}

void TestGameHistory::recordOfPointsRefusesWhatNoGamePlays_data() {
    QTest::addColumn<int>("changedCells");
    QTest::addColumn<CellValue>("mark");
    QTest::newRow("two cells at once") << 2 << Circle;
    QTest::newRow("the mover's own mark twice") << 1 << Cross;
    QTest::newRow("a cell made Forbidden in play") << 1 << Forbidden;
}

void TestGameHistory::recordOfPointsRefusesWhatNoGamePlays() {
    QFETCH(int, changedCells);
    QFETCH(CellValue, mark);
    // After player 1's cross, the next position changes these cells.
    std::vector<GamePoint> points = {{TBoard{}, Player1Turn, NoWinner}};
    TBoard board{};
    board[0] = Cross;
    points.push_back({board, Player2Turn, NoWinner});
    for (int cell = 1; cell <= changedCells; ++cell)
        board[cell] = mark;
    points.push_back({board, Player1Turn, NoWinner});
    QVERIFY(!RecordOfPoints(points, GamePlayers::TwoPlayers(), {}));
    points.pop_back();
    QVERIFY(RecordOfPoints(points, GamePlayers::TwoPlayers(), {}));
}

QTEST_APPLESS_MAIN(TestGameHistory)
#include "tst_gamehistory.moc"
