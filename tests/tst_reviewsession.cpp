// The review as its window uses it, without the window: the move chosen and
// the position shown, the rows of the move list with the engine's verdicts,
// the summaries, and the game that a replay starts.
#include "RecordCheck.h"
#include "ReviewGames.h"
#include "ReviewSession.h"

#include <QTest>

using namespace kadrel;
using kadrel::test::ComputerBlunders;

// Each test below builds its own session from a fresh ComputerBlunders() record, so none depends
// on what another chose. Qt Test finds the functions because they are private slots, and runs one
// once for each row supplied by the slot of the same name plus _data.
class TestReviewSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void choosing_data();
    void choosing();
    void rowsAreTheEnginesVerdicts();
    void summaryLinesAreTheSides();
    void replayStartsBeforeTheChosenMove_data();
    void replayStartsBeforeTheChosenMove();
    void computersPositionsAreCoached();
    void aGameWithoutMoves();
};

void TestReviewSession::initTestCase() {
    // A failure here makes Qt Test skip the other functions. They index into the record's moves
    // and points without checks of their own, so the record has to pass first.
    QVERIFY(!CheckGame(ComputerBlunders()));
}

// Moves are chosen within the game; the board shows the position after the
// chosen move, with that move's cell outlined.
void TestReviewSession::choosing_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("marks"); // the marks on the board shown
    QTest::addColumn<int>("state");
    // The start already holds two marks, so the position after move i, counted from 0, holds 2 + i
    // + 1: three after move 0, six after move 3. Nothing changes in this row because a new session
    // already stands on the last move.
    QTest::newRow("the last move, chosen at first") << 3 << 3 << false << 6 << int(NoGame);
    QTest::newRow("the first move") << 0 << 0 << true << 3 << int(Player1Turn);
    QTest::newRow("the second") << 1 << 1 << true << 4 << int(ComputerTurn);
    QTest::newRow("before the first") << -1 << 0 << true << 3 << int(Player1Turn);
    // Clamped to 3, which is already chosen, so nothing changes; -1 above is clamped to 0 and does
    // change the choice.
    QTest::newRow("past the last") << 7 << 3 << false << 6 << int(NoGame);
}

void TestReviewSession::choosing() {
    QFETCH(int, asked);
    QFETCH(int, chosen);
    QFETCH(bool, changed);
    QFETCH(int, marks);
    QFETCH(int, state);
    const GameRecord record = ComputerBlunders();
    ReviewSession session(record);
    QCOMPARE(session.Choose(asked), changed);
    QCOMPARE(session.ChosenMove(), std::optional<int>(chosen));
    QCOMPARE(session.LastMoveCell(), std::optional<int>(record.moves[chosen]));
    const GamePoint shown = session.ShownPoint();
    QCOMPARE(int(shown.state), state);
    // GamePoints begins with the starting position, so the board after move i is at i + 1; the
    // first move's is at index 1.
    QCOMPARE(shown.board, GamePoints(record)[chosen + 1].board);
    const auto count = std::count_if(shown.board.begin(), shown.board.end(), IsMark);
    QCOMPARE(int(count), marks);
}

void TestReviewSession::rowsAreTheEnginesVerdicts() {
    const GameRecord record = ComputerBlunders();
    const ReviewSession session(record);
    const std::vector<MoveVerdict> verdicts = ReviewGame(record);
    QCOMPARE(session.Verdicts(), verdicts);
    // Comparing the session with ReviewGame would pass whatever the engine said; this pins one
    // verdict outright.
    QCOMPARE(verdicts[0].kind, VerdictKind::Blunder);
    const ReviewMoveList list(session);
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(list.columnCount(), 4);
    const QStringList titles = {"Coup", "Joueur", "Case", "Verdict"};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(list.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                 titles[column]);
    const QStringList movers = {"Ordinateur", "Joueur 1", "Ordinateur", "Joueur 1"};
    const QStringList cells = {"Ligne 1, colonne 1", "Ligne 1, colonne 2", "Ligne 1, colonne 4",
                               "Ligne 3, colonne 4"};
    for (int row = 0; row < 4; ++row) {
        const auto text = [&](int column, int role = Qt::DisplayRole) {
            return list.data(list.index(row, column), role).toString();
        };
        const QString verdict = VerdictText(verdicts[static_cast<std::size_t>(row)]);
        QCOMPARE(text(ReviewMoveList::NumberColumn), QString::number(row + 1));
        QCOMPARE(text(ReviewMoveList::MoverColumn), movers[row]);
        QCOMPARE(text(ReviewMoveList::PlaceColumn), cells[row]);
        QCOMPARE(text(ReviewMoveList::VerdictColumn), verdict);
        // A screen reader hears the whole row from its first cell.
        QCOMPARE(text(ReviewMoveList::NumberColumn, Qt::AccessibleTextRole),
                 QStringLiteral("Coup %1, %2, %3, %4")
                     .arg(row + 1)
                     .arg(movers[row].toLower(), cells[row], verdict));
    }
    // The loop takes its expected verdict from VerdictText, so a change of wording there would go
    // unnoticed; this literal fixes the start of a row, with the no-break space before the colon.
    QVERIFY(session.RowText(0).startsWith(
        QString::fromUtf8("Coup 1, ordinateur, Ligne 1, colonne 1, gaffe\u00a0: victoire")));
}

void TestReviewSession::summaryLinesAreTheSides() {
    const GameRecord record = ComputerBlunders();
    const ReviewSession session(record);
    const auto sides = SummariseSides(record, ReviewGame(record));
    QCOMPARE(session.SummaryLines(), QStringList({SummaryText(sides[0]), SummaryText(sides[1])}));
    // The computer moves first in this record, yet its summary comes second: the order is by side,
    // not by who began.
    QVERIFY(session.SummaryLines()[1].startsWith(QStringLiteral("Ordinateur")));
}

void TestReviewSession::replayStartsBeforeTheChosenMove_data() {
    QTest::addColumn<int>("move");
    QTest::newRow("the computer's blunder") << 0;
    QTest::newRow("player 1's second move") << 3;
}

void TestReviewSession::replayStartsBeforeTheChosenMove() {
    QFETCH(int, move);
    const GameRecord record = ComputerBlunders();
    ReviewSession session(record);
    session.Choose(move);
    const QDate today(2027, 1, 2);
    const std::optional<GameRecord> replay = session.ReplayRecord(today);
    QVERIFY(replay);
    QCOMPARE(*replay, ReplayFrom(record, static_cast<std::size_t>(move), today));
    // The index is move, not move + 1, for the position before the chosen move: for move 3, the
    // board after three moves, with five marks.
    QCOMPARE(replay->start, GamePoints(record)[static_cast<std::size_t>(move)].board);
    QCOMPARE(replay->MoverOf(0), record.MoverOf(static_cast<std::size_t>(move)));
    QCOMPARE(replay->players, record.players);
    QVERIFY(replay->moves.empty());
}

// The coach weighs the computer's positions for its circle.
void TestReviewSession::computersPositionsAreCoached() {
    ReviewSession session(ComputerBlunders());
    session.Choose(1);
    QCOMPARE(session.ShownPoint().state, ComputerTurn);
    // Only the coach's state is translated; ShownPoint still reports the computer's turn, and
    // player 1's turn below passes unchanged.
    QCOMPARE(session.CoachState(), Player2Turn);
    session.Choose(0);
    QCOMPARE(session.CoachState(), Player1Turn);
}

void TestReviewSession::aGameWithoutMoves() {
    GameRecord record = ComputerBlunders();
    record.moves.clear();
    record.outcome.reset();
    ReviewSession session(record);
    QCOMPARE(session.MoveCount(), 0);
    QVERIFY(!session.ChosenMove());
    // With no move to clamp to, even 0 is refused, and the board shown falls back on the starting
    // position.
    QVERIFY(!session.Choose(0));
    QCOMPARE(session.ShownPoint().board, record.start);
    QVERIFY(!session.LastMoveCell());
    QVERIFY(!session.ReplayRecord(QDate(2027, 1, 2)));
    QCOMPARE(ReviewMoveList(session).rowCount(), 0);
}

// No application object is created: the session and the list model are called directly and need
// neither windows nor an event loop.
QTEST_APPLESS_MAIN(TestReviewSession)
#include "tst_reviewsession.moc"
