// The set of puzzles the game ships: every one proven sound by the exact
// engine and solved through an attempt as the window plays it, the grades
// full, every kind of layout in it, no two alike, and each grade from the
// easiest to the hardest.
#include "Puzzle.h"
#include "PuzzleAttempt.h"
#include "PuzzleGenerator.h"
#include "PuzzleSetFormat.h"

#include <QTest>

#include <set>

using namespace kadrel;

// Checks the shipped puzzles one by one and as a whole, working out solutions and difficulties
// afresh with the exact search. A first check stops the run if the set is empty, since loops over
// no puzzles would pass without testing anything. Each puzzle then has its own row, where its
// solution is replayed through an attempt; the remaining tests go over the whole set for its
// sizes, variety, ids and order.
class TestPuzzleSet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPuzzleIsSoundAndSolved_data();
    void everyPuzzleIsSoundAndSolved();
    void gradesHoldTheirSizes();
    void layoutsOfEveryKind();
    void noTwoPuzzlesAlike();
    void gradesGoFromEasyToHard();
};

void TestPuzzleSet::initTestCase() {
    QVERIFY2(!ShippedPuzzles().empty(), "the set compiled in is missing or damaged");
}

void TestPuzzleSet::everyPuzzleIsSoundAndSolved_data() {
    QTest::addColumn<int>("index");
    // The row carries only the index, and its name gives the puzzle's number from 1, its side,
    // grade and board, so a failure can be traced without a debugger. One row for each puzzle lets
    // the others run on after a failure.
    for (std::size_t i = 0; i < ShippedPuzzles().size(); ++i)
        QTest::addRow("%zu: %s %d %s", i + 1, ShippedPuzzles()[i].solver == Cross ? "X" : "O",
                      ShippedPuzzles()[i].grade, BoardText(ShippedPuzzles()[i].board).c_str())
            << static_cast<int>(i);
}

void TestPuzzleSet::everyPuzzleIsSoundAndSolved() {
    QFETCH(int, index);
    const Puzzle& puzzle = ShippedPuzzles()[index];
    FastSearch engine;
    const PuzzleCheck check = CheckPuzzle(puzzle, engine);
    QVERIFY2(check.IsSound(),
             qPrintable(QStringLiteral("fault %1 at turn %2: %3")
                            .arg(static_cast<int>(check.fault))
                            .arg(check.turn)
                            .arg(QString::fromStdString(BoardText(check.position)))));

    // The solver's moves of the solution, played through an attempt, meet the
    // solution's defence and end the puzzle solved.
    TPuzzleAttempt attempt;
    attempt.Start(puzzle);
    const std::vector<PuzzleMove> solution = SolutionOf(puzzle, engine);
    // A win in n takes n moves of the solver and n - 1 replies: grade 3 gives 5 moves.
    QCOMPARE(static_cast<int>(solution.size()), 2 * puzzle.grade - 1);
    // Even places are the solver's moves and odd ones the defence's. In grade 3, i goes 0, 2, 4,
    // and 4 is the last; there is no solution[5], so the reply is compared only before that.
    for (std::size_t i = 0; i < solution.size(); i += 2) {
        const PuzzleAnswer answer = attempt.Play(solution[i].cell);
        const bool last = i + 1 == solution.size();
        QCOMPARE(answer.kind, last ? PuzzleAnswer::Solved : PuzzleAnswer::Defended);
        if (!last)
            QCOMPARE(answer.defenceCell, solution[i + 1].cell);
    }
    QCOMPARE(attempt.CurrentPhase(), TPuzzleAttempt::Phase::Solved);
    QVERIFY(!attempt.HasFailed());
}

void TestPuzzleSet::gradesHoldTheirSizes() {
    std::array<int, LongestGrade> sizes{};
    int lastGrade = 1;
    for (const Puzzle& puzzle : ShippedPuzzles()) {
        // Starting from 1, this also keeps grade - 1 from going below the first counter.
        QVERIFY(puzzle.grade >= lastGrade); // grade by grade
        lastGrade = puzzle.grade;
        ++sizes[puzzle.grade - 1];
    }
    QCOMPARE(sizes, GradeSizes);
    // A floor of its own: if GradeSizes and the set shrank together, the comparison above would
    // still pass.
    QVERIFY(ShippedPuzzles().size() >= 200);
}

void TestPuzzleSet::layoutsOfEveryKind() {
    std::set<ForbiddenMode> modes;
    std::set<CellValue> sides;
    for (const Puzzle& puzzle : ShippedPuzzles()) {
        modes.insert(LayoutMode(puzzle.board));
        sides.insert(puzzle.solver);
    }
    // The sets drop repeats, so reaching the full count means that each mode occurs at least once;
    // likewise for the two sides.
    QCOMPARE(modes.size(), std::size_t{ForbiddenModeCount});
    QCOMPARE(sides.size(), std::size_t{2});
}

void TestPuzzleSet::noTwoPuzzlesAlike() {
    std::set<PuzzleId> ids;
    // Insertion fails on an id already seen. Progress is recorded by id, so two puzzles sharing
    // one would also share their record.
    for (const Puzzle& puzzle : ShippedPuzzles())
        QVERIFY2(ids.insert(IdOf(puzzle)).second, BoardText(puzzle.board).c_str());
}

void TestPuzzleSet::gradesGoFromEasyToHard() {
    FastSearch engine;
    const std::vector<Puzzle>& puzzles = ShippedPuzzles();
    // Comparing neighbours is enough, because the puzzles of a grade stand together, as
    // gradesHoldTheirSizes checks. Equal difficulties pass, and nothing is compared across two
    // grades.
    for (std::size_t i = 1; i < puzzles.size(); ++i)
        if (puzzles[i].grade == puzzles[i - 1].grade)
            QVERIFY2(DifficultyOf(puzzles[i - 1], engine) <= DifficultyOf(puzzles[i], engine),
                     BoardText(puzzles[i].board).c_str());
}

QTEST_APPLESS_MAIN(TestPuzzleSet)
#include "tst_puzzleset.moc"
