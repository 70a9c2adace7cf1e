// The review's verdicts: each kind on hand-made positions, with its text in
// the coach's words; over random games, every verdict agrees with the exact
// engine, and the result of each move played is the next position's best
// seen one ply earlier; the summary of each side.
#include "BoardText.h"
#include "GameReview.h"
#include "RandomGames.h"
#include "TestSettings.h"

#include <QTest>

using namespace kadrel;
using kadrel::test::BoardFromRows;

// Lets a QTest column carry the type: addColumn and QFETCH pass values through Qt's meta-type
// system. The macro has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(kadrel::VerdictKind)
Q_DECLARE_METATYPE(kadrel::GamePlayers)

namespace {

constexpr std::uint64_t ReviewSeed = 1789;
// Sanitized and debug builds analyse many times slower.
const int ReviewedGames = test::SlowBuild ? 60 : 400;

// The verdict kinds as the issue defines them, from the two results.
std::optional<VerdictKind> KindByDefinition(const MoveResult& best, const MoveResult& played) {
    using enum MoveOutcome;
    // Equality comes first, so that the next test, on the outcome alone, is left with results that
    // differ in their ply: a win at ply 3 against a win at ply 5 is an inaccuracy.
    if (played == best)
        return VerdictKind::BestMove;
    if (played.outcome == best.outcome)
        return VerdictKind::Inaccuracy;
    if ((best.outcome == Win && played.outcome == Draw) ||
        (best.outcome == Draw && played.outcome == Loss))
        return VerdictKind::Mistake;
    if (best.outcome == Win && played.outcome == Loss)
        return VerdictKind::Blunder;
    return std::nullopt; // the move played would be better than the best
}

// The value of the move that led to a position whose best move leads to
// `next`: the other side's win at ply q is a loss at ply q + 1, and so on.
MoveResult OnePlyEarlier(const MoveResult& next) {
    // With the numbers: if the next side's best is a loss at ply 2, the move that led there wins
    // at ply 3; if it is a win at ply 1, that move loses at ply 2. A draw keeps ply 0 and is not
    // counted up.
    switch (next.outcome) {
    case MoveOutcome::Win:
        return {MoveOutcome::Loss, next.ply + 1};
    case MoveOutcome::Loss:
        return {MoveOutcome::Win, next.ply + 1};
    case MoveOutcome::Draw:
        break;
    }
    return {MoveOutcome::Draw, 0};
}

// For failure messages. The outcome's numeric value indexes the names, so the enumerators of
// MoveOutcome must stay in the order win, draw, loss.
QString Text(const MoveResult& result) {
    constexpr const char* names[] = {"win", "draw", "loss"};
    return QStringLiteral("%1 %2").arg(names[static_cast<int>(result.outcome)]).arg(result.ply);
}

VerdictKind KindOfLetter(QChar letter) {
    return static_cast<VerdictKind>(QStringLiteral("BIMG").indexOf(letter));
}

} // namespace

class TestGameReview : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void verdictsAgreeWithTheEngine();
    void summaries_data();
    void summaries();
};

void TestGameReview::kinds_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<CellValue>("side");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<VerdictKind>("kind");
    QTest::addColumn<QString>("text");
    using enum VerdictKind;
    // The circle wins in 2 moves on (1, 0), in 5 on (1, 2); (3, 0) draws,
    // and every other cell loses.
    const TBoard winning = BoardFromRows("..O.", //
                                         ".#X.", //
                                         "....", //
                                         "....");
    QTest::newRow("the sooner win")
        << winning << Circle << 1 << 0 << BestMove << "meilleur coup\u00a0: victoire en 2 coups";
    // The outcome is a win either way, so only the delay makes it an inaccuracy. For kinds other
    // than the best move, the text gives the best result first, then the one played.
    QTest::newRow("a slower win") << winning << Circle << 1 << 2 << Inaccuracy
                                  << "imprécision\u00a0: victoire en 2 coups → victoire en 5 coups";
    QTest::newRow("a win given up for a draw")
        << winning << Circle << 3 << 0 << Mistake
        << "erreur\u00a0: victoire en 2 coups → partie nulle";
    QTest::newRow("a win given up for a loss")
        << winning << Circle << 0 << 0 << Blunder
        << "gaffe\u00a0: victoire en 2 coups → défaite en 3 coups";
    // The circle draws on (0, 2) and (1, 1); the other cells lose.
    const TBoard drawing = BoardFromRows("O.X.", //
                                         "..#O", //
                                         "..X#", //
                                         "#...");
    QTest::newRow("the draw") << drawing << Circle << 0 << 2 << BestMove
                              << "meilleur coup\u00a0: partie nulle";
    // A verdict compares results, not cells: a move other than the advised one is still a best
    // move when its result is equal.
    QTest::newRow("a draw as good as the advised one")
        << drawing << Circle << 1 << 1 << BestMove << "meilleur coup\u00a0: partie nulle";
    QTest::newRow("a draw given up for a loss")
        << drawing << Circle << 0 << 1 << Mistake
        << "erreur\u00a0: partie nulle → défaite en 2 coups";
    // The cross loses whatever it plays: later on (3, 1), at once elsewhere.
    const TBoard losing = BoardFromRows("....", //
                                        "....", //
                                        "..O.", //
                                        ".OX.");
    // A lost position has a best move too, the one that holds out longest, so losing is not in
    // itself a mistake.
    QTest::newRow("the later loss")
        << losing << Cross << 3 << 1 << BestMove << "meilleur coup\u00a0: défaite en 2 coups";
    QTest::newRow("a quicker loss") << losing << Cross << 0 << 0 << Inaccuracy
                                    << "imprécision\u00a0: défaite en 2 coups → défaite en 1 coup";
}

void TestGameReview::kinds() {
    QFETCH(TBoard, board);
    QFETCH(CellValue, side);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(VerdictKind, kind);
    QFETCH(QString, text);
    const MoveVerdict verdict = VerdictOf(AnalysePosition(board, side), CellIndex(x, y));
    QCOMPARE(verdict.kind, kind);
    QCOMPARE(VerdictText(verdict), text);
}

// Checks each verdict twice: against a fresh analysis of the position before the move, then
// against what the position after it is worth. The second check ties neighbouring verdicts
// together, so it can catch an error that the review and a single analysis would share.
void TestGameReview::verdictsAgreeWithTheEngine() {
    std::mt19937_64 random(ReviewSeed);
    // How often each kind came up, indexed by its numeric value and starting from zero.
    std::array<int, VerdictKindCount> seen{};
    for (int game = 0; game < ReviewedGames; ++game) {
        const GameRecord record = test::RandomGame(random);
        const std::vector<MoveVerdict> verdicts = ReviewGame(record);
        // The loop below uses one index for both lists, so their sizes have to agree first.
        QCOMPARE(verdicts.size(), record.moves.size());
        // boards[move] is the position before that move and boards[move + 1] the one after it, so
        // the list needs one more entry than there are moves.
        const std::vector<TBoard> boards = GameBoards(record);
        for (std::size_t move = 0; move < verdicts.size(); ++move) {
            const MoveVerdict& verdict = verdicts[move];
            const int cell = record.moves[move];
            const PositionAnalysis before = AnalysePosition(boards[move], record.MarkOfMove(move));
            QCOMPARE(verdict.best, before.Best());
            QCOMPARE(verdict.bestCell, before.bestCell);
            // The dereference relies on the analysis holding a result for the cell about to be
            // played.
            QCOMPARE(verdict.played, *before.cells[cell]);
            // The definition's result is optional, so the verdict's kind is wrapped to match. An
            // empty one, for a move better than the best, equals no kind and fails here.
            QCOMPARE(std::optional(verdict.kind), KindByDefinition(verdict.best, verdict.played));
            ++seen[static_cast<std::size_t>(verdict.kind)];

            // What the move played leads to, from the position it made.
            const TBoard& after = boards[move + 1];
            // The order of the cases matters. A win is looked for before a full board, since the
            // last free cell can also complete a win. Next, the following verdict's best is turned
            // back one ply. The last recorded move has no following verdict, and its game may not
            // be over, so its position is analysed for the side that would play next.
            MoveResult expected;
            if (Winner(after, record.players.CellOutcomes()) != NoWinner)
                expected = {MoveOutcome::Win, 1};
            else if (EmptyCellCount(after) == 0)
                expected = {MoveOutcome::Draw, 0};
            else if (move + 1 < verdicts.size())
                expected = OnePlyEarlier(verdicts[move + 1].best);
            else
                expected =
                    OnePlyEarlier(AnalysePosition(after, record.MarkOfMove(move + 1)).Best());
            QVERIFY2(verdict.played == expected,
                     qPrintable(QStringLiteral("game %1, move %2: %3, the next position says %4")
                                    .arg(game)
                                    .arg(move + 1)
                                    .arg(Text(verdict.played), Text(expected))));
        }
    }
    // Each kind must have come up at least once, or the checks above would have proved nothing
    // about it. Fewer games or another seed can therefore make this fail.
    for (const int count : seen)
        QVERIFY(count > 0);
}

void TestGameReview::summaries_data() {
    QTest::addColumn<GamePlayers>("players");
    QTest::addColumn<CellValue>("firstMark");
    QTest::addColumn<QString>("kinds"); // per move: Best, Inaccuracy, Mistake, Gaffe
    QTest::addColumn<QString>("player1");
    QTest::addColumn<QString>("other");
    // The first mark has moves 1, 3 and 5, here B, B and M: two best moves and one mistake for
    // player 1. Moves 2 and 4, both G, are player 2's blunders.
    QTest::newRow("two players")
        << GamePlayers::TwoPlayers() << Cross << "BGBGM"
        << "Joueur 1\u00a0: 3 coups, 2 meilleurs coups, 0 imprécision, 1 erreur, 0 gaffe"
        << "Joueur 2\u00a0: 2 coups, 0 meilleur coup, 0 imprécision, 0 erreur, 2 gaffes";
    // The computer has moves 1, 3 and 5 (B, M, G) and player 1 moves 2 and 4 (B, I), yet player
    // 1's summary still comes first.
    QTest::newRow("the computer began")
        << GamePlayers::OnePlayer(1) << Circle << "BBMIG"
        << "Joueur 1\u00a0: 2 coups, 1 meilleur coup, 1 imprécision, 0 erreur, 0 gaffe"
        << "Ordinateur\u00a0: 3 coups, 1 meilleur coup, 0 imprécision, 1 erreur, 1 gaffe";
    // Without moves, both lines still appear in full. Zero takes the singular, as in French: "0
    // coup".
    QTest::newRow("no move") << GamePlayers::OnePlayer(5) << Cross << ""
                             << "Joueur 1\u00a0: 0 coup, 0 meilleur coup, 0 imprécision, "
                                "0 erreur, 0 gaffe"
                             << "Ordinateur\u00a0: 0 coup, 0 meilleur coup, 0 imprécision, "
                                "0 erreur, 0 gaffe";
}

void TestGameReview::summaries() {
    QFETCH(GamePlayers, players);
    QFETCH(CellValue, firstMark);
    QFETCH(QString, kinds);
    QFETCH(QString, player1);
    QFETCH(QString, other);
    GameRecord record;
    record.players = players;
    record.firstMark = firstMark;
    std::vector<MoveVerdict> verdicts;
    for (const QChar letter : kinds) {
        // Filler cells 0, 1, 2 and so on: what counts here is how many moves there are and whose
        // turn each one is.
        record.moves.push_back(static_cast<int>(record.moves.size()));
        // The results and the advised cell are left blank, as the expected texts depend on the
        // kinds alone.
        verdicts.push_back({KindOfLetter(letter), {}, {}, -1});
    }
    const std::array<SideSummary, 2> sides = SummariseSides(record, verdicts);
    QCOMPARE(SummaryText(sides[0]), player1);
    QCOMPARE(SummaryText(sides[1]), other);
}

QTEST_APPLESS_MAIN(TestGameReview)
#include "tst_gamereview.moc"
