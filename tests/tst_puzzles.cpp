// The puzzles' plain logic: the check that proves a puzzle sound, the
// defence, an attempt as the window drives it, the texts, the identity, and
// the text formats of a set of puzzles and of the player's progress. The set
// the game ships is checked by tst_puzzleset.
#include "BoardText.h"
#include "Puzzle.h"
#include "PuzzleAttempt.h"
#include "PuzzleGenerator.h"
#include "PuzzleProgress.h"
#include "PuzzleRecords.h"
#include "PuzzleSetFormat.h"
#include "PuzzleTexts.h"

#include <QTest>

#include <vector>

using namespace kadrel;
using kadrel::test::Failed;
using kadrel::test::FirstTry;
using kadrel::test::ProgressOf;
using kadrel::test::SolvedLater;

// Runs small hand-made puzzles through the puzzle logic, most tests as tables in which a _data
// slot fills the rows for the slot of the same name. Three fixtures recur: a win in 1 and a win in
// 2 for the crosses, and a fork for the circles. Tests that search make their own FastSearch, and
// those of an attempt drive their own TPuzzleAttempt through Start, Play, Retry and ShowSolution,
// so no test depends on another having run. The types declared here can then be stored in a
// QVariant, which is how QTest keeps the values of a row.
Q_DECLARE_METATYPE(kadrel::Puzzle)
Q_DECLARE_METATYPE(kadrel::PuzzleFault)
Q_DECLARE_METATYPE(kadrel::PuzzleAnswer)
Q_DECLARE_METATYPE(kadrel::PuzzleProgress)
Q_DECLARE_METATYPE(kadrel::PuzzleRecord)
Q_DECLARE_METATYPE(kadrel::MoveResult)
Q_DECLARE_METATYPE(kadrel::ForbiddenMode)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// A puzzle written as the rows of its board from the top.
Puzzle Rows(std::string_view rows, CellValue solver, int grade) {
    // The first four characters are the row y = 0, so the character at position 4 * y + x is the
    // cell (x, y).
    return {test::BoardFromRowText(rows), solver, grade};
}

// A puzzle written in the set's notation: board-index order.
Puzzle Indexed(std::string_view cells, CellValue solver, int grade) {
    // Board-index order goes down one column after another: "XO..XO.........." has crosses at 0
    // and 4, the cells (0, 0) and (1, 0), and so reads as the rows "XX..", "OO.." and two empty
    // ones.
    return {test::BoardFromIndexText(cells), solver, grade};
}

// The crosses win at once on (2, 0), and only there; (2, 1) wins later and
// every other cell loses.
const Puzzle OneWinningMove = Rows("XX.."
                                   "OO.."
                                   "...."
                                   "...#",
                                   Cross, 1);

// The crosses win in 2 with (1, 1) only; the circles then block at (0, 1) or
// (3, 1), and the other is the winning cell. (1, 2) and (3, 1) lead to no
// winner, (3, 0) wins in 3, (0, 0) loses in 2.
const Puzzle CrossesInTwo = Rows("...."
                                 "..X."
                                 "O.#O"
                                 "##..",
                                 Cross, 2);

// The circles fork with (2, 1): (1, 2) and (2, 2) would each complete a line.
const Puzzle CirclesFork = Rows("###O"
                                "XX.."
                                "...#"
                                "#.O.",
                                Circle, 2);

// The index is 4 * x + y, so (2, 1) is 9 and (0, 1) is 1. This order matters below: of two equally
// good defences, the one with the lower index is played.
int Cell(int x, int y) {
    return CellIndex(x, y);
}

// Puts the marks down without checking turns or whether a cell is free. The board is a copy, so
// the fixtures stay as they are.
TBoard Played(TBoard board, std::initializer_list<PuzzleMove> moves) {
    for (const PuzzleMove& move : moves)
        board[move.cell] = move.mark;
    return board;
}

// The puzzle turned or mirrored by a symmetry of the board.
Puzzle Image(const Puzzle& puzzle, const CellMap& map) {
    // Copying the whole puzzle first brings the solver and the grade along. The loop then writes
    // each cell of the image, since a symmetry sends no two cells to the same place.
    Puzzle image = puzzle;
    for (int cell = 0; cell < CellCount; ++cell)
        image.board[map[cell]] = puzzle.board[cell];
    return image;
}

// Empty and Forbidden cells have no other side and are left alone. The solver changes with the
// marks; otherwise the swapped puzzle would ask the wrong side to win.
Puzzle ColoursSwapped(Puzzle puzzle) {
    for (CellValue& value : puzzle.board)
        if (IsMark(value))
            value = OtherSide(value);
    puzzle.solver = OtherSide(puzzle.solver);
    return puzzle;
}

} // namespace

// The groups follow a puzzle's life: its check and solution, an attempt at it, its texts and
// identity, then the two file formats. Both formats are tested for a round trip, for what they
// tolerate and for what they refuse.
class TestPuzzles : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void noSoundPuzzleIsLongerThanTheLongestGrade();
    void bestDefences_data();
    void bestDefences();
    void solutionEndsWithTheSolversLine();
    void difficultyCountsTheMovesThatLookGood();

    void attemptAnswersEachMove();
    void wrongMove_data();
    void wrongMove();
    void retryKeepsTheFailure();
    void solutionIsPlayedMoveByMove();

    void texts_data();
    void texts();

    void identityOutlivesSymmetryAndColours();
    void layoutMode_data();
    void layoutMode();

    void setTextRoundTrip();
    void damagedSetText_data();
    void damagedSetText();

    void progressRecords_data();
    void progressRecords();
    void progressMerge();
    void resumeIndex_data();
    void resumeIndex();
    void progressTextRoundTrip();
    void lenientProgressText_data();
    void lenientProgressText();
    void damagedProgressText_data();
    void damagedProgressText();
};

// A sound puzzle gives turn 0. Otherwise turn is the solver's turn, counted from 1, at which the
// fault shows: 1 for a fault of the position itself, later for one found only after some moves and
// defences.
void TestPuzzles::check_data() {
    QTest::addColumn<Puzzle>("puzzle");
    QTest::addColumn<PuzzleFault>("fault");
    QTest::addColumn<int>("turn");
    QTest::addColumn<int>("turnsChecked"); // -1: not told

    // The solver's single turn is the only one to check, as the win ends the game.
    QTest::newRow("one winning move") << OneWinningMove << PuzzleFault::None << 0 << 1;
    // The first turn, then the turn after each of the two blocks.
    QTest::newRow("a win in 2") << CrossesInTwo << PuzzleFault::None << 0 << 3;
    QTest::newRow("each block of the fork leaves one win")
        << CirclesFork << PuzzleFault::None << 0 << 3;
    // The board is that of the sound puzzle above; only the grade is changed, so the fault can
    // come from nothing else.
    QTest::newRow("a win in 1 said to be in 2")
        << Puzzle{OneWinningMove.board, Cross, 2} << PuzzleFault::WrongLength << 1 << -1;
    QTest::newRow("a win in 2 said to be in 1")
        << Puzzle{CrossesInTwo.board, Cross, 1} << PuzzleFault::WrongLength << 1 << -1;
    // The crosses at (1, 0) and (2, 0) can be completed at either end, (0, 0) or (3, 0).
    QTest::newRow("two cells complete a line") << Rows(".XX."
                                                       "OO.."
                                                       "...."
                                                       "....",
                                                       Cross, 1)
                                               << PuzzleFault::SeveralWinningMoves << 1 << -1;
    // After (1, 2) and the best defence, (1, 1) and (2, 2) both complete a line.
    QTest::newRow("two winning moves at the second turn")
        << Rows("#..."
                "#OX."
                "X..."
                ".O..",
                Cross, 2)
        << PuzzleFault::SeveralWinningMoves << 2 << -1;
    // A Diagonal opening wins in 6, but from either of two symmetric cells.
    QTest::newRow("the Diagonal opening")
        << Indexed("......#..#......", Cross, 6) << PuzzleFault::SeveralWinningMoves << 1 << -1;
    // The one win in 7 there is (kadrel-puzzles --longest).
    QTest::newRow("the longest win")
        << Indexed("..#O.#..........", Cross, 7) << PuzzleFault::SeveralWinningMoves << 3 << -1;
    // Three crosses against one circle cannot arise with the crosses to move. They could also win
    // at once on (2, 0) or (0, 2), so this row shows that Unreachable is reported before
    // SeveralWinningMoves.
    QTest::newRow("too many crosses") << Rows("XX.."
                                              "XO.."
                                              "...."
                                              "....",
                                              Cross, 1)
                                      << PuzzleFault::Unreachable << 1 << -1;
    // Three marks each, so the counts are in order: it is the line of crosses already completed in
    // the top row that makes the position impossible, as the game would have ended.
    QTest::newRow("a completed line") << Rows("XXX."
                                              "OO.."
                                              "O..."
                                              "....",
                                              Cross, 1)
                                      << PuzzleFault::Unreachable << 1 << -1;
    // Empty is a CellValue like the others, so nothing in the type prevents it as a solver; the
    // check has to refuse it.
    QTest::newRow("no side to move")
        << Puzzle{OneWinningMove.board, Empty, 1} << PuzzleFault::Unreachable << 1 << -1;
}

void TestPuzzles::check() {
    QFETCH(Puzzle, puzzle);
    QFETCH(PuzzleFault, fault);
    QFETCH(int, turn);
    QFETCH(int, turnsChecked);
    // Made anew for each row, so no result can depend on which rows ran before.
    FastSearch engine;
    const PuzzleCheck check = CheckPuzzle(puzzle, engine);
    QCOMPARE(check.fault, fault);
    QCOMPARE(check.turn, turn);
    QCOMPARE(check.IsSound(), fault == PuzzleFault::None);
    // A row that expects -1 leaves the number of turns unchecked, as a check that meets a fault
    // need not have gone through them all.
    if (turnsChecked >= 0)
        QCOMPARE(check.turnsChecked, turnsChecked);
}

void TestPuzzles::noSoundPuzzleIsLongerThanTheLongestGrade() {
    // A win in LongestGrade + 1 needs that many Empty cells: every position
    // with room for one is tried.
    FastSearch engine;
    int longer = 0;
    // LongestGrade is 6, so a longer win takes at least 7 moves of the solver and 6 replies, 2 * 6
    // + 1 = 13 cells. Of 16 cells that leaves at most 3 filled, which keeps the enumeration small
    // enough to be complete.
    ForEachSmallPosition(CellCount - (2 * LongestGrade + 1), [&](const TBoard& board) {
        const int grade = MovesToWin(AnalysePosition(board, Cross, engine).Best());
        if (grade > LongestGrade) {
            ++longer;
            // Inside the lambda a failed QVERIFY returns from the lambda only: the test is marked
            // as failed, but the enumeration goes on to the next position.
            QVERIFY(!CheckPuzzle({board, Cross, grade}, engine).IsSound());
        }
    });
    // Guards against a loop that proves nothing because it found no long win. A mirrored board
    // wins in as many moves, so a count of 1 also relies on the enumeration giving one board for
    // all its symmetric images.
    QCOMPARE(longer, 1); // "the longest win" above
}

// A defence is best when it holds out longest, not only when it saves the game: in the first two
// rows every move loses, and the blocks are kept because they lose later.
void TestPuzzles::bestDefences_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<CellValue>("defender");
    QTest::addColumn<std::vector<int>>("defences");

    // Every move loses at the circles' next move but a block: two blocks.
    QTest::newRow("the fork's blocks") << Played(CirclesFork.board, {{Cell(2, 1), Circle}}) << Cross
                                       << std::vector<int>{Cell(1, 2), Cell(2, 2)};
    // Blocking at (0, 1) or (3, 1) holds out to the crosses' next move; every
    // other move loses at once.
    QTest::newRow("the latest loss") << Played(CrossesInTwo.board, {{Cell(1, 1), Cross}}) << Circle
                                     << std::vector<int>{Cell(0, 1), Cell(3, 1)};
    // A single threat: only its block holds out.
    QTest::newRow("the only block") << test::BoardFromRowText("...."
                                                              "...."
                                                              "..X."
                                                              ".OO#")
                                    << Cross << std::vector<int>{Cell(0, 3)};
    // The board is full and has no line of three, so the answer is an empty list and not an error.
    QTest::newRow("no move") << test::BoardFromRowText("XOXO"
                                                       "XOXO"
                                                       "OXOX"
                                                       "OXOX")
                             << Cross << std::vector<int>{};
}

// Checks both parts of each Defence: the cell to play and the analysis of the position it leaves,
// which a caller can use without searching again.
void TestPuzzles::bestDefences() {
    QFETCH(TBoard, board);
    QFETCH(CellValue, defender);
    QFETCH(std::vector<int>, defences);
    FastSearch engine;
    std::vector<int> cells;
    for (const Defence& defence : BestDefences(board, defender, engine)) {
        cells.push_back(defence.cell);
        // What each leaves is the solver's position after it.
        QCOMPARE(
            defence.solverAfter.cells,
            AnalysePosition(Played(board, {{defence.cell, defender}}), OtherSide(defender)).cells);
    }
    // Comparing vectors compares the order too: the defences must come by rising board index, as
    // (1, 2) = 6 before (2, 2) = 10. An attempt and the solution both rely on it to choose the
    // same reply.
    QCOMPARE(cells, defences);
}

// A win in 2 gives 2 * 2 - 1 = 3 moves, the solver's first and last. After (1, 1) both blocks hold
// out equally long; (0, 1) has index 1 and (3, 1) has 13, so the circles take (0, 1) and leave (3,
// 1) to win.
void TestPuzzles::solutionEndsWithTheSolversLine() {
    FastSearch engine;
    const std::vector<PuzzleMove> solution = SolutionOf(CrossesInTwo, engine);
    const std::vector<PuzzleMove> expected = {
        {Cell(1, 1), Cross}, {Cell(0, 1), Circle}, {Cell(3, 1), Cross}};
    QCOMPARE(solution, expected);
    TBoard board = CrossesInTwo.board;
    for (const PuzzleMove& move : solution)
        board[move.cell] = move.mark;
    // Replaying the moves proves that the last one completes a line, which the list alone does not
    // show. In one-player terms a line of crosses is Player1Won.
    QCOMPARE(Winner(board, OnePlayerCellOutcome), Player1Won);
}

// The count runs over the solver's turns and takes the moves that miss the win without losing.
// CrossesInTwo has two draws and one late win at the first turn and none at the second: 2 + 1 + 0
// = 3. A move that loses, such as (0, 0), adds nothing.
void TestPuzzles::difficultyCountsTheMovesThatLookGood() {
    FastSearch engine;
    // First turn: (1, 2) and (3, 1) lead to no winner, (3, 0) wins too late;
    // second turn (after (1, 1) and the block at (0, 1)): all other moves lose.
    QCOMPARE(DifficultyOf(CrossesInTwo, engine), 3);
    QCOMPARE(DifficultyOf(OneWinningMove, engine), 1); // (2, 1), a win that comes later
}

// Follows one attempt from start to end. Play answers with the move and the defence together, so
// after each answer it is the solver's turn again or the attempt is over.
void TestPuzzles::attemptAnswersEachMove() {
    TPuzzleAttempt attempt;
    attempt.Start(CrossesInTwo);
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Playing);
    QCOMPARE(attempt.MovesLeft(), 2);
    // A refused move gives the default PuzzleAnswer. It is not a wrong move: the board, the phase
    // and the moves left stay as they were, and HasFailed is still false at the end.
    QCOMPARE(attempt.Play(Cell(2, 1)), PuzzleAnswer{}); // a cross already there
    QCOMPARE(attempt.Play(Cell(2, 2)), PuzzleAnswer{}); // Forbidden
    QCOMPARE(attempt.Board(), CrossesInTwo.board);

    const PuzzleAnswer defended = attempt.Play(Cell(1, 1));
    QCOMPARE(defended.kind, PuzzleAnswer::Defended);
    QCOMPARE(defended.defenceCell, Cell(0, 1)); // the first block by board index
    QCOMPARE(attempt.Board(),
             Played(CrossesInTwo.board, {{Cell(1, 1), Cross}, {Cell(0, 1), Circle}}));
    // Only the solver's moves are counted: the cross at (1, 1) took one of the two, the circle's
    // reply none.
    QCOMPARE(attempt.MovesLeft(), 1);
    QCOMPARE(AnswerText(defended), QString());

    const PuzzleAnswer solved = attempt.Play(Cell(3, 1));
    QCOMPARE(solved.kind, PuzzleAnswer::Solved);
    QCOMPARE(AnswerText(solved), QStringLiteral("Résolu"));
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Solved);
    QCOMPARE(attempt.MovesLeft(), 0);
    QVERIFY(!attempt.HasFailed());
    // (0, 0) is still Empty, so it is the phase, not the cell, that refuses the move.
    QCOMPARE(attempt.Play(Cell(0, 0)), PuzzleAnswer{});
}

// MoveResult counts the moves of both sides, the texts those of the winning side alone. A win
// after 5 is the solver's third move, hence "en 3 coups"; a loss after 4 is the opponent's second,
// hence "en 2 coups".
void TestPuzzles::wrongMove_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<MoveResult>("result");
    QTest::addColumn<QString>("text");
    // A draw has no length to tell, so its result carries 0 and its text no number.
    QTest::newRow("no winner") << Cell(1, 2) << MoveResult{MoveOutcome::Draw, 0}
                               << QStringLiteral("Ce coup ne gagne plus\u00a0: partie nulle");
    QTest::newRow("a win too late")
        << Cell(3, 0) << MoveResult{MoveOutcome::Win, 5}
        << QStringLiteral("Ce coup gagne trop tard\u00a0: victoire en 3 coups");
    QTest::newRow("a loss") << Cell(0, 0) << MoveResult{MoveOutcome::Loss, 4}
                            << QStringLiteral("Ce coup ne gagne plus\u00a0: défaite en 2 coups");
}

void TestPuzzles::wrongMove() {
    QFETCH(int, cell);
    QFETCH(MoveResult, result);
    QFETCH(QString, text);
    TPuzzleAttempt attempt;
    attempt.Start(CrossesInTwo);
    const PuzzleAnswer answer = attempt.Play(cell);
    QCOMPARE(answer.kind, PuzzleAnswer::Wrong);
    QCOMPARE(answer.result, result);
    QCOMPARE(AnswerText(answer), text);
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Failed);
    // The wrong mark stays on the board with no reply to it, so the player sees the mistake but
    // not how it would have been met.
    QCOMPARE(attempt.Board(), Played(CrossesInTwo.board, {{cell, Cross}})); // no answer
    QVERIFY(attempt.HasFailed());
    // Even the right cell is refused now: only Retry, Start or ShowSolution leads out of the
    // Failed phase.
    QCOMPARE(attempt.Play(Cell(1, 1)), PuzzleAnswer{});
}

// Retry and Start both restore the board and the number of moves, but only Start clears the
// failure. Without that difference, failing and then retrying would count as a solve at the first
// try.
void TestPuzzles::retryKeepsTheFailure() {
    TPuzzleAttempt attempt;
    attempt.Start(CrossesInTwo);
    attempt.Play(Cell(1, 2));
    attempt.Retry();
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Playing);
    QCOMPARE(attempt.Board(), CrossesInTwo.board);
    QCOMPARE(attempt.MovesLeft(), 2);
    QCOMPARE(attempt.Play(Cell(1, 1)).kind, PuzzleAnswer::Defended);
    QCOMPARE(attempt.Play(Cell(3, 1)).kind, PuzzleAnswer::Solved);
    QVERIFY(attempt.HasFailed()); // solved, but not at the first try
    attempt.Start(CrossesInTwo);
    QVERIFY(!attempt.HasFailed());
}

// Asked for in the middle of an attempt, the solution starts again from the puzzle's own board and
// not from the moves already played.
void TestPuzzles::solutionIsPlayedMoveByMove() {
    TPuzzleAttempt attempt;
    attempt.Start(CrossesInTwo);
    attempt.Play(Cell(1, 1));
    attempt.ShowSolution();
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Solution);
    QCOMPARE(attempt.Board(), CrossesInTwo.board);
    // No wrong move was played here: asking for the solution is what counts as a failure.
    QVERIFY(attempt.HasFailed());
    QCOMPARE(attempt.Play(Cell(1, 1)), PuzzleAnswer{});
    FastSearch engine;
    TBoard board = CrossesInTwo.board;
    // NextSolutionMove both returns a move and plays it, so the board is compared after each step.
    // The expected moves come from a separate call of SolutionOf, and the attempt must hand out
    // the same ones in the same order.
    for (const PuzzleMove& move : SolutionOf(CrossesInTwo, engine)) {
        QCOMPARE(attempt.NextSolutionMove(), std::optional<PuzzleMove>(move));
        board[move.cell] = move.mark;
        QCOMPARE(attempt.Board(), board);
    }
    // Past the last move there is nullopt, which tells the caller to stop; the phase is still
    // Solution until Retry.
    QCOMPARE(attempt.NextSolutionMove(), std::nullopt);
    attempt.Retry();
    QCOMPARE(attempt.NextSolutionMove(), std::nullopt);
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Playing);
}

// The texts are built while the table is filled, so the test itself only compares strings. The
// goal's puzzles have an empty board because GoalText needs no more than the solver and the grade.
void TestPuzzles::texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("goal, crosses in 3") << GoalText(Puzzle{{}, Cross, 3})
                                        << QStringLiteral("Les croix jouent et gagnent en 3 coups");
    QTest::newRow("goal, circles in 1") << GoalText(Puzzle{{}, Circle, 1})
                                        << QStringLiteral("Les ronds jouent et gagnent en 1 coup");
    QTest::newRow("grade 1") << GradeName(1) << QStringLiteral("En 1 coup");
    QTest::newRow("grade 6") << GradeName(6) << QStringLiteral("En 6 coups");
    QTest::newRow("title") << PuzzleTitle(12, 3) << QStringLiteral("Problème 12, en 3 coups");
    // French takes the singular for 0 as well as for 1, so the plural "résolus" begins at 2; the
    // rows 0, 1 and 37 stand on both sides of that limit.
    QTest::newRow("none solved") << ProgressText(0, 240) << QStringLiteral("0 résolu sur 240");
    QTest::newRow("one solved") << ProgressText(1, 240) << QStringLiteral("1 résolu sur 240");
    QTest::newRow("37 solved") << ProgressText(37, 240) << QStringLiteral("37 résolus sur 240");
    QTest::newRow("refused") << AnswerText(PuzzleAnswer{}) << QString();
}

void TestPuzzles::texts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// A puzzle turned, mirrored or with its colours exchanged is the same problem for the player and
// must share one identity, or its progress would be lost when the set holds another image of it.
void TestPuzzles::identityOutlivesSymmetryAndColours() {
    const PuzzleId id = IdOf(CrossesInTwo);
    for (const CellMap& map : BoardSymmetries) {
        QCOMPARE(IdOf(Image(CrossesInTwo, map)), id);
        QCOMPARE(IdOf(ColoursSwapped(Image(CrossesInTwo, map))), id);
    }
    // A mark elsewhere, or the other side to move, is another puzzle.
    Puzzle moved = CrossesInTwo;
    // Exchanging the cross with an Empty cell keeps the number of marks, so an identity made from
    // counts alone would not pass.
    std::swap(moved.board[Cell(2, 1)], moved.board[Cell(3, 3)]);
    QVERIFY(IdOf(moved) != id);
    QVERIFY(IdOf({CrossesInTwo.board, Circle, 2}) != id);
    // Files keep identities: their definition never changes.
    QCOMPARE(IdOf(OneWinningMove), PuzzleId{0x0100b0b0});
}

// The mode is found from the Forbidden cells alone, so marks on the board do not disturb it.
// Custom is the answer for whatever no other mode would lay out, including a board with no
// Forbidden cell.
void TestPuzzles::layoutMode_data() {
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<ForbiddenMode>("mode");
    QTest::newRow("Diagonal") << test::BoardFromRowText("...."
                                                        ".#.."
                                                        "..#."
                                                        "....")
                              << Diagonal;
    QTest::newRow("Vertical") << test::BoardFromRowText("...."
                                                        "..#."
                                                        "..#."
                                                        "....")
                              << Vertical;
    QTest::newRow("Horizontal, with marks") << test::BoardFromRowText("X..."
                                                                      ".##."
                                                                      "...."
                                                                      "...O")
                                            << Horizontal;
    QTest::newRow("CenterAndBorder") << test::BoardFromRowText("..#."
                                                               ".#.."
                                                               "#..."
                                                               "....")
                                     << CenterAndBorder;
    QTest::newRow("Border, four cells") << test::BoardFromRowText("#..#"
                                                                  "#..."
                                                                  "...#"
                                                                  "....")
                                        << Border;
    QTest::newRow("Border, five cells") << test::BoardFromRowText("##.."
                                                                  "#..."
                                                                  "...#"
                                                                  "..#.")
                                        << Border;
    // Two border cells on one tested line: no mode lays them out.
    QTest::newRow("hand-made") << test::BoardFromRowText("#..#"
                                                         "...."
                                                         "...."
                                                         "....")
                               << Custom;
    QTest::newRow("no Forbidden cell") << TBoard{} << Custom;
}

void TestPuzzles::layoutMode() {
    QFETCH(TBoard, board);
    QFETCH(ForbiddenMode, mode);
    QCOMPARE(LayoutMode(board), mode);
}

void TestPuzzles::setTextRoundTrip() {
    const std::vector<Puzzle> puzzles = {OneWinningMove, CrossesInTwo, CirclesFork};
    const QByteArray text = PuzzleSetText(puzzles);
    QVERIFY(text.startsWith("KadrelPuzzleSet 1\n"));
    // The fields are the side, the grade and the board by index. The first four characters,
    // "..O#", are the column x = 0 of CrossesInTwo read from the top, not its first row.
    QVERIFY(text.contains("\nX 2 ..O#...#.X#...O.\n"));
    QCOMPARE(ReadPuzzleSetText(text), std::optional(puzzles));
    // Leniently: comments, blank lines, carriage returns, runs of blanks,
    // more fields, a later version.
    QCOMPARE(ReadPuzzleSetText("# made by hand\r\nKadrelPuzzleSet   2\r\n\n"
                               "X\t1 XO..XO.......... 4 later\r\n"),
             std::optional(std::vector<Puzzle>{Indexed("XO..XO..........", Cross, 1)}));
}

// Each row with a puzzle line has a single defect, so it shows which rule refuses it. One bad line
// condemns the whole set; the good lines are not kept.
void TestPuzzles::damagedSetText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no header") << QByteArray("X 1 XO..XO..........\n");
    // Later versions are read, as the test above shows with 2, but numbering starts at 1.
    QTest::newRow("version 0") << QByteArray("KadrelPuzzleSet 0\n");
    QTest::newRow("another format") << QByteArray("KadrelStatistics 1\n");
    QTest::newRow("no side") << QByteArray("KadrelPuzzleSet 1\nZ 1 XO..XO..........\n");
    QTest::newRow("grade 0") << QByteArray("KadrelPuzzleSet 1\nX 0 XO..XO..........\n");
    // One more than LongestGrade, and so a grade that no sound puzzle can have.
    QTest::newRow("grade 7") << QByteArray("KadrelPuzzleSet 1\nX 7 XO..XO..........\n");
    QTest::newRow("short board") << QByteArray("KadrelPuzzleSet 1\nX 1 XO..XO.........\n");
    QTest::newRow("odd cell") << QByteArray("KadrelPuzzleSet 1\nX 1 XO..XO.......+..\n");
    QTest::newRow("no board") << QByteArray("KadrelPuzzleSet 1\nX 1\n");
}

void TestPuzzles::damagedSetText() {
    QFETCH(QByteArray, text);
    QCOMPARE(ReadPuzzleSetText(text), std::nullopt);
}

// The first solve settles the record: failures before it make it SolvedLater, failures after it
// change nothing. So "SF" remains FirstTry, while "FS" and "FSFS" are both SolvedLater.
void TestPuzzles::progressRecords_data() {
    QTest::addColumn<QString>("events"); // F a failure, S solved, in turn
    QTest::addColumn<PuzzleRecord>("record");
    QTest::newRow("untried") << QString() << PuzzleRecord{};
    QTest::newRow("solved at once") << QStringLiteral("S") << FirstTry;
    QTest::newRow("failed") << QStringLiteral("FF") << Failed;
    QTest::newRow("solved after a failure") << QStringLiteral("FS") << SolvedLater;
    QTest::newRow("failed once solved") << QStringLiteral("SF") << FirstTry;
    QTest::newRow("solved again") << QStringLiteral("FSFS") << SolvedLater;
}

void TestPuzzles::progressRecords() {
    QFETCH(QString, events);
    QFETCH(PuzzleRecord, record);
    PuzzleProgress progress;
    for (const QChar event : events) {
        if (event == 'F')
            progress.RecordFailure(7);
        else
            progress.RecordSolved(7);
    }
    QCOMPARE(progress.RecordOf(7), record);
    // An identity never recorded gives the default record and no error, and what was recorded for
    // 7 does not reach it.
    QCOMPARE(progress.RecordOf(8), PuzzleRecord{});
    QCOMPARE(progress.RecordOf(7).SolvedAtFirstTry(), record == FirstTry);
}

// Merging keeps a solve from either side, but a failure on either side takes the first try away:
// puzzle 1 goes from FirstTry to SolvedLater because the other window failed it. Puzzles known to
// one side only, 3 and 4, are kept as they are.
void TestPuzzles::progressMerge() {
    PuzzleProgress kept = ProgressOf({{1, FirstTry}, {2, Failed}, {3, Failed}}, 1);
    // Another window solved 2 at once, and failed 1 and 4.
    kept.Merge(ProgressOf({{1, Failed}, {2, FirstTry}, {4, Failed}}, 4));
    QCOMPARE(kept, ProgressOf({{1, SolvedLater}, {2, SolvedLater}, {3, Failed}, {4, Failed}}, 4));
    // This progress has no current puzzle, so the merge leaves 4 in place; one that is set, as in
    // the merge before, replaces the old.
    kept.Merge(ProgressOf({{3, FirstTry}}));
    QCOMPARE(kept.current, std::optional<PuzzleId>(4));
    QCOMPARE(kept.RecordOf(3), SolvedLater);
}

// The current puzzle comes first, even when an earlier one is unsolved. Without one that is in the
// set, it is the first puzzle not solved, and a failed one counts as not solved; when all are
// solved, the set starts again at 0.
void TestPuzzles::resumeIndex_data() {
    QTest::addColumn<PuzzleProgress>("progress");
    QTest::addColumn<int>("index");
    const PuzzleId first = IdOf(OneWinningMove), second = IdOf(CrossesInTwo),
                   third = IdOf(CirclesFork);
    QTest::newRow("nothing yet") << PuzzleProgress{} << 0;
    QTest::newRow("the current puzzle") << ProgressOf({{first, FirstTry}}, third) << 2;
    // 12345 is the identity of none of the three puzzles, so the choice falls to the first not
    // solved: the first is solved, which gives index 1.
    QTest::newRow("a current puzzle no longer in the set")
        << ProgressOf({{first, FirstTry}}, 12345) << 1;
    QTest::newRow("the first not solved") << ProgressOf({{first, FirstTry}, {second, Failed}}) << 1;
    QTest::newRow("all solved")
        << ProgressOf({{first, FirstTry}, {second, SolvedLater}, {third, FirstTry}}) << 0;
}

void TestPuzzles::resumeIndex() {
    QFETCH(PuzzleProgress, progress);
    QFETCH(int, index);
    const std::vector<Puzzle> puzzles = {OneWinningMove, CrossesInTwo, CirclesFork};
    QCOMPARE(ResumeIndex(progress, puzzles), index);
}

void TestPuzzles::progressTextRoundTrip() {
    const PuzzleProgress progress = ProgressOf(
        {{0x0005a16c, FirstTry}, {0x01c40a9d, SolvedLater}, {0xfa0d1e44, Failed}}, 0x0005a16c);
    const QByteArray text = PuzzleProgressText(progress);
    // The line after the header is a comment, which the reader skips. The end of the text is
    // checked exactly, as other windows and later runs read it: identities are eight lowercase
    // hexadecimal digits with their leading zeros.
    QVERIFY(text.startsWith("KadrelPuzzleProgress 1\n#"));
    QVERIFY(text.endsWith("\nCurrent 0005a16c\nFirstTry 0005a16c\nSolved 01c40a9d\n"
                          "Failed fa0d1e44\n"));
    QCOMPARE(ReadPuzzleProgressText(text), std::optional(progress));
    QCOMPARE(ReadPuzzleProgressText(PuzzleProgressText({})), std::optional(PuzzleProgress{}));
    // Two puzzles are solved here, but the count is of the puzzles in the set passed, and that set
    // is empty.
    QCOMPARE(progress.SolvedCount({}), 0);
}

void TestPuzzles::lenientProgressText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<PuzzleProgress>("progress");
    // Unlike a set of puzzles, an empty progress text is accepted and simply means that nothing
    // has been tried.
    QTest::newRow("empty file") << QByteArray() << PuzzleProgress{};
    QTest::newRow("header only") << QByteArray("KadrelPuzzleProgress 1\n") << PuzzleProgress{};
    // Identities are read in either case although they are written in lower case: 0000002A is 2 *
    // 16 + 10 = 42.
    QTest::newRow("blanks, comments and carriage returns")
        << QByteArray("\r\n# kept by Kadrel\r\n  KadrelPuzzleProgress\t1 \r\n\n"
                      "Solved   0000002A\r\n# end\n")
        << ProgressOf({{42, SolvedLater}});
    // An unknown first word drops its line and extra fields are ignored, so progress written by a
    // later version can still be read for the part that is known.
    QTest::newRow("a later version's lines and fields")
        << QByteArray("KadrelPuzzleProgress 3\nStarred 0000002a\nFailed 0000002a 17 x\n")
        << ProgressOf({{42, Failed}});
}

void TestPuzzles::lenientProgressText() {
    QFETCH(QByteArray, text);
    QFETCH(PuzzleProgress, progress);
    QCOMPARE(ReadPuzzleProgressText(text), std::optional(progress));
}

// Tolerance ends where a known line cannot be understood or contradicts another: the whole text is
// then refused, and the caller gets nullopt instead of part of the progress.
void TestPuzzles::damagedProgressText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no header") << QByteArray("Solved 0000002a\n");
    QTest::newRow("version 0") << QByteArray("KadrelPuzzleProgress 0\n");
    QTest::newRow("the set's header") << QByteArray("KadrelPuzzleSet 1\n");
    QTest::newRow("no identity") << QByteArray("KadrelPuzzleProgress 1\nSolved\n");
    QTest::newRow("short identity") << QByteArray("KadrelPuzzleProgress 1\nSolved 2a\n");
    QTest::newRow("not hexadecimal") << QByteArray("KadrelPuzzleProgress 1\nSolved 0000002g\n");
    // Eight characters long, so the length alone would let it pass; many number parsers accept a
    // sign, and the reader must not.
    QTest::newRow("signed") << QByteArray("KadrelPuzzleProgress 1\nCurrent +000002a\n");
    // The two lines disagree on the same puzzle, and neither is preferred to the other.
    QTest::newRow("a puzzle twice")
        << QByteArray("KadrelPuzzleProgress 1\nSolved 0000002a\nFailed 0000002a\n");
    QTest::newRow("two current puzzles")
        << QByteArray("KadrelPuzzleProgress 1\nCurrent 0000002a\nCurrent 0000002b\n");
}

void TestPuzzles::damagedProgressText() {
    QFETCH(QByteArray, text);
    QCOMPARE(ReadPuzzleProgressText(text), std::nullopt);
}

// No application object is created: the logic tested here needs neither an event loop nor a
// window.
QTEST_APPLESS_MAIN(TestPuzzles)
#include "tst_puzzles.moc"
