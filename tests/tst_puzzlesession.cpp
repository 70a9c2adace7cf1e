// The puzzles' window without its widgets: where it opens, the moves through
// the set, what it shows in each phase of an attempt, what the progress
// records, and what screen readers hear.
#include "BoardText.h"
#include "PuzzleSession.h"

#include <QTest>

using namespace kadrel;

namespace {

// Drives a puzzle session with short text scripts and compares its position, screen, progress and
// spoken texts with tables of expected values. Three small hand-made puzzles make up the set;
// cells are written x,y, column then row, both from 0. Each test builds a fresh session for its
// row, so no row depends on another, and where the table has a script, Run carries it out and
// hands back the answer to the last cell played. ScreenOf and AnswerAnnouncements then give what
// is shown and heard. The expected values rest on the three boards, so changing a board means
// checking the rows again.
Puzzle Rows(std::string_view rows, CellValue solver, int grade) {
    return {test::BoardFromRowText(rows), solver, grade};
}

// 1. The crosses win at once on (2, 0), and only there.
// 2. The crosses win in 2 with (1, 1) only; the circles block at (0, 1), and
//    (3, 1) wins. (1, 2) leads to no winner.
// 3. The circles win in 2, forking with (2, 1).
const std::vector<Puzzle>& Set() {
    // Built on the first call and shared by later ones. The order matters, since the tests name
    // puzzles by index, and so do the grades 1, 2, 2: grade 2 needs two puzzles for the choice
    // between its first and its first not solved.
    static const std::vector<Puzzle> puzzles = {Rows("XX.."
                                                     "OO.."
                                                     "...."
                                                     "...#",
                                                     Cross, 1),
                                                Rows("...."
                                                     "..X."
                                                     "O.#O"
                                                     "##..",
                                                     Cross, 2),
                                                Rows("###O"
                                                     "XX.."
                                                     "...#"
                                                     "#.O.",
                                                     Circle, 2)};
    return puzzles;
}

// Progress is kept by the puzzle's id, not by its place in the set; this turns the index used in
// the tables into that key.
PuzzleId Id(int index) {
    return IdOf(Set()[static_cast<std::size_t>(index)]);
}

// Without `current` the progress names no current puzzle, which leaves the session to choose where
// to open from the records alone.
PuzzleProgress ProgressOf(std::initializer_list<std::pair<int, PuzzleRecord>> records,
                          std::optional<int> current = std::nullopt) {
    PuzzleProgress progress;
    for (const auto& [index, record] : records)
        progress.records[Id(index)] = record;
    if (current)
        progress.current = Id(*current);
    return progress;
}

// The first flag is set once the puzzle is solved. The second tells that a wrong move or a look at
// the solution came before any solve; {false, false}, the default record, is a puzzle untried or
// still in play.
constexpr PuzzleRecord FirstTry{true, false};
constexpr PuzzleRecord SolvedLater{true, true};
constexpr PuzzleRecord Failed{false, true};

// Runs a script on the session: "go N" opens puzzle N (0 the first), "next",
// "previous", "grade G", "play X,Y" plays that cell, "retry", "solution"
// shows it, "step" plays its next move. Returns the last move's answer.
PuzzleAnswer Run(TPuzzleSession& session, const QString& script) {
    // Only "play" sets this, so a script that plays no cell returns a default answer, and later
    // commands such as "retry" leave the answer of the last play in place.
    PuzzleAnswer last;
    for (const QString& command : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList words = command.trimmed().split(' ');
        const QString& verb = words.front();
        // For "play 3,1" this is the column, 3, and the row is read further down; for "go 2" there
        // is no comma and the whole word is the number. Commands without an argument get 0, which
        // they don't use.
        const int number = words.size() > 1 ? words[1].section(',', 0, 0).toInt() : 0;
        if (verb == "go")
            session.GoTo(number);
        else if (verb == "next")
            session.GoToNext();
        else if (verb == "previous")
            session.GoToPrevious();
        else if (verb == "grade")
            session.GoToGrade(number);
        else if (verb == "play")
            last = session.Play(CellIndex(number, words[1].section(',', 1, 1).toInt()));
        else if (verb == "retry")
            session.Retry();
        else if (verb == "solution")
            session.ShowSolution();
        else if (verb == "step")
            session.NextSolutionMove();
        else
            qFatal("unknown command %s", qPrintable(verb));
    }
    return last;
}

// The window's switches, written short: each letter that is on.
// b the board plays, r Réessayer, s Voir la solution, c Coup suivant,
// p Précédent, n Suivant, o the next puzzle offered, l a winning line drawn.
QString Switches(const PuzzleScreen& screen) {
    QString on;
    // The order of this array is the order of the letters in the expected strings: a solved puzzle
    // with a next one gives "rspnol", never "lonpsr". A new switch needs its place here and in the
    // rows where it is on.
    const std::pair<bool, char> letters[] = {
        {screen.boardPlays, 'b'},      {screen.canRetry, 'r'},
        {screen.canShowSolution, 's'}, {screen.canStepSolution, 'c'},
        {screen.canGoPrevious, 'p'},   {screen.canGoNext, 'n'},
        {screen.offersNext, 'o'},      {screen.winningLine.has_value(), 'l'}};
    for (const auto& [set, letter] : letters)
        if (set)
            on += QLatin1Char(letter);
    return on;
}

} // namespace

// Data columns carry their values through Qt's metatype system, so the two types are declared to
// it. The macro specialises a template of the global namespace, which is why it stands outside
// kadrel.
Q_DECLARE_METATYPE(kadrel::PuzzleProgress)
Q_DECLARE_METATYPE(kadrel::PuzzleRecord)

class TestPuzzleSession : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs the slots by name: the one ending in _data fills the table, then the test runs
    // once for each row. Renaming one without the other would leave the test without its rows.
    void opensWhereThePlayerLeftOff_data();
    void opensWhereThePlayerLeftOff();
    void movesThroughTheSet_data();
    void movesThroughTheSet();
    void screenFollowsTheAttempt_data();
    void screenFollowsTheAttempt();
    void solutionIsShownMoveByMove();
    void progressRecordsEachAttempt_data();
    void progressRecordsEachAttempt();
    void announcements_data();
    void announcements();
};

void TestPuzzleSession::opensWhereThePlayerLeftOff_data() {
    QTest::addColumn<PuzzleProgress>("progress");
    QTest::addColumn<int>("index");
    QTest::newRow("nothing yet") << PuzzleProgress{} << 0;
    // The current puzzle wins over the records: puzzle index 1 is the first not solved here, yet
    // the session opens at 2.
    QTest::newRow("the current puzzle") << ProgressOf({{0, FirstTry}}, 2) << 2;
    // A failed puzzle counts as not solved, so the session stops at index 1 and does not go on to
    // the untried one at 2.
    QTest::newRow("the first not solved") << ProgressOf({{0, FirstTry}, {1, Failed}}) << 1;
    QTest::newRow("all solved: the first")
        << ProgressOf({{0, FirstTry}, {1, SolvedLater}, {2, FirstTry}}) << 0;
}

void TestPuzzleSession::opensWhereThePlayerLeftOff() {
    QFETCH(PuzzleProgress, progress);
    QFETCH(int, index);
    // The session is const: the constructor alone must choose the puzzle, start its attempt and
    // set the current id, even when the progress given named none.
    const TPuzzleSession session(Set(), progress);
    QCOMPARE(session.Index(), index);
    QCOMPARE(session.Attempt().Board(), Set()[static_cast<std::size_t>(index)].board);
    // Opening a puzzle makes it the current one.
    QCOMPARE(session.Progress().current, std::optional<PuzzleId>(Id(index)));
}

void TestPuzzleSession::movesThroughTheSet_data() {
    QTest::addColumn<PuzzleProgress>("progress");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("index");
    const PuzzleProgress none;
    QTest::newRow("next") << none << "next" << 1;
    QTest::newRow("next, next, next: the last") << none << "next; next; next" << 2;
    // A move that has nowhere to go still lands on a puzzle: the index is held to 0..2, so -3
    // gives 0 and 9 gives 2.
    QTest::newRow("previous of the first") << none << "previous" << 0;
    QTest::newRow("go below the set") << none << "go -3" << 0;
    QTest::newRow("go past the set") << none << "go 9" << 2;
    QTest::newRow("grade 2: its first") << none << "grade 2" << 1;
    QTest::newRow("grade 2: its first not solved") << ProgressOf({{1, FirstTry}}) << "grade 2" << 2;
    // Starts from index 2 so that the answer, 1, shows a real move back to the grade's first
    // puzzle.
    QTest::newRow("grade 2 all solved: its first")
        << ProgressOf({{1, FirstTry}, {2, SolvedLater}}) << "go 2; grade 2" << 1;
    // Grade 5 has no puzzle in this set, so the session stays at index 2, where "go 2" had left
    // it.
    QTest::newRow("a grade with no puzzle: no move") << none << "go 2; grade 5" << 2;
    QTest::newRow("back to grade 1") << none << "go 2; grade 1" << 0;
}

void TestPuzzleSession::movesThroughTheSet() {
    QFETCH(PuzzleProgress, progress);
    QFETCH(QString, script);
    QFETCH(int, index);
    TPuzzleSession session(Set(), progress);
    // No row names a current puzzle or has puzzle 1 solved, so each session opens there, where (2,
    // 1) is empty and wins nothing. The rows that end on index 0 without leaving it, such as
    // "previous", thus check that the attempt starts over even when the index does not change.
    Run(session, "play 2,1"); // a wrong move, which a move to a puzzle leaves behind
    Run(session, script);
    QCOMPARE(session.Index(), index);
    QCOMPARE(session.Attempt().Board(), Set()[static_cast<std::size_t>(index)].board);
    QCOMPARE(session.Attempt().CurrentPhase(), TPuzzleAttempt::Phase::Playing);
    QCOMPARE(session.Progress().current, std::optional<PuzzleId>(Id(index)));
}

void TestPuzzleSession::screenFollowsTheAttempt_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("switches");
    // The middle puzzle has one on each side, hence p and n. There is no r yet, as nothing has
    // been played that a retry could undo.
    QTest::newRow("opened") << "go 1"
                            << ""
                            << "bspn";
    QTest::newRow("a move the defence answered") << "go 1; play 1,1"
                                                 << ""
                                                 << "brspn";
    // The wrong move ends the attempt, so b goes out, while r and s stay on as the ways forward.
    QTest::newRow("a wrong move") << "go 1; play 1,2"
                                  << "Ce coup ne gagne plus\u00a0: partie nulle"
                                  << "rspn";
    // The press changes nothing, so r stays off: only a move really played makes a retry possible.
    QTest::newRow("a press on a Forbidden cell: nothing") << "go 1; play 2,2"
                                                          << ""
                                                          << "bspn";
    QTest::newRow("solved") << "go 1; play 1,1; play 3,1"
                            << "Résolu"
                            << "rspnol";
    // The circles take (2, 1), the crosses block the diagonal at (1, 2), and (2, 2) completes
    // column 2. With no puzzle after this one, both n and o are off.
    QTest::newRow("solved, the last puzzle: nothing next") << "go 2; play 2,1; play 2,2"
                                                           << "Résolu"
                                                           << "rspl";
    QTest::newRow("retried after a wrong move") << "go 1; play 1,2; retry"
                                                << ""
                                                << "bspn";
    // Showing the solution plays its first move at once, hence "coup 1". A win in 2 has 3 moves in
    // all: two of the solver's and one of the defence's. While it is shown, s gives way to c.
    QTest::newRow("the solution's first move") << "go 1; play 1,2; solution"
                                               << "Solution\u00a0: coup 1 sur 3"
                                               << "rcpn";
    QTest::newRow("the whole solution") << "go 1; solution; step; step"
                                        << "Solution\u00a0: coup 3 sur 3"
                                        << "rpnl";
    // The step past the end is ignored: the screen is the same as in the row above.
    QTest::newRow("a step past the solution's end") << "go 1; solution; step; step; step"
                                                    << "Solution\u00a0: coup 3 sur 3"
                                                    << "rpnl";
    QTest::newRow("the first puzzle") << "go 0"
                                      << ""
                                      << "bsn";
}

void TestPuzzleSession::screenFollowsTheAttempt() {
    QFETCH(QString, script);
    QFETCH(QString, outcome);
    QFETCH(QString, switches);
    TPuzzleSession session(Set(), {});
    Run(session, script);
    const PuzzleScreen screen = ScreenOf(session);
    QCOMPARE(screen.outcome, outcome);
    QCOMPARE(Switches(screen), switches);
    QCOMPARE(screen.board, session.Attempt().Board());
    // The title counts from 1 and takes its plural from the grade: index 0 gives "Problème 1, en 1
    // coup", index 1 gives "Problème 2, en 2 coups".
    QCOMPARE(screen.title, QStringLiteral("Problème %1, en %2 coup")
                                   .arg(session.Index() + 1)
                                   .arg(session.Current().grade) +
                               (session.Current().grade > 1 ? "s" : ""));
    QCOMPARE(screen.grade, session.Current().grade);
}

void TestPuzzleSession::solutionIsShownMoveByMove() {
    TPuzzleSession session(Set(), {});
    session.GoTo(1);
    const Puzzle& puzzle = session.Current();
    // ShowSolution both plays and returns the first move, so NextSolutionMove begins with the
    // defence's reply.
    const std::optional<PuzzleMove> first = session.ShowSolution();
    QCOMPARE(first, std::optional<PuzzleMove>(PuzzleMove{CellIndex(1, 1), Cross}));
    QCOMPARE(session.NextSolutionMove(),
             std::optional<PuzzleMove>(PuzzleMove{CellIndex(0, 1), Circle}));
    QCOMPARE(session.NextSolutionMove(),
             std::optional<PuzzleMove>(PuzzleMove{CellIndex(3, 1), Cross}));
    // Past the last move the answer is nullopt, and the board compared below must still hold just
    // the three moves.
    QCOMPARE(session.NextSolutionMove(), std::nullopt);
    // The puzzle's own board keeps its starting position while the attempt's board fills up, so
    // the expected board can be built from it.
    TBoard solved = puzzle.board;
    solved[CellIndex(1, 1)] = Cross;
    solved[CellIndex(0, 1)] = Circle;
    solved[CellIndex(3, 1)] = Cross;
    QCOMPARE(session.Attempt().Board(), solved);
    // The line lies in row 1: the two crosses just played, with the one the puzzle began with at
    // (2, 1) between them.
    QCOMPARE(
        ScreenOf(session).winningLine,
        std::optional<LineCells>(LineCells{CellIndex(1, 1), CellIndex(2, 1), CellIndex(3, 1)}));
}

void TestPuzzleSession::progressRecordsEachAttempt_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<PuzzleRecord>("record"); // of puzzle 2
    QTest::addColumn<QString>("count");
    QTest::newRow("untried") << "go 1" << PuzzleRecord{} << "0 résolu sur 3";
    // A correct move that does not yet win leaves the record untouched; it changes on a solve, a
    // wrong move or a look at the solution.
    QTest::newRow("a move answered") << "go 1; play 1,1" << PuzzleRecord{} << "0 résolu sur 3";
    QTest::newRow("solved at the first try")
        << "go 1; play 1,1; play 3,1" << FirstTry << "1 résolu sur 3";
    QTest::newRow("a wrong move") << "go 1; play 1,2" << Failed << "0 résolu sur 3";
    QTest::newRow("solved after a wrong move")
        << "go 1; play 1,2; retry; play 1,1; play 3,1" << SolvedLater << "1 résolu sur 3";
    // Looking at the solution counts like a wrong move: the later solve is recorded, but not as a
    // first try.
    QTest::newRow("solved after the solution")
        << "go 1; solution; retry; play 1,1; play 3,1" << SolvedLater << "1 résolu sur 3";
    // Once solved at the first try, a puzzle keeps that record; a later failure sets no flag and
    // leaves the count at 1.
    QTest::newRow("solved, then failed: still solved at the first try")
        << "go 1; play 1,1; play 3,1; retry; play 1,2" << FirstTry << "1 résolu sur 3";
    QTest::newRow("solved, then another puzzle")
        << "go 1; play 1,1; play 3,1; next; go 0" << FirstTry << "1 résolu sur 3";
}

void TestPuzzleSession::progressRecordsEachAttempt() {
    QFETCH(QString, script);
    QFETCH(PuzzleRecord, record);
    QFETCH(QString, count);
    TPuzzleSession session(Set(), {});
    Run(session, script);
    // The record read is that of index 1 wherever the script ends; the last row ends on index 0.
    QCOMPARE(session.Progress().RecordOf(Id(1)), record);
    QCOMPARE(ScreenOf(session).count, count);
}

void TestPuzzleSession::announcements_data() {
    QTest::addColumn<QString>("script"); // before the last move
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("heard");
    // The player's mark is heard first, then the defence's. Readers count from 1 and name the row
    // first, so (1, 1) is "Ligne 2, colonne 2" and the reply at (0, 1) is "Ligne 2, colonne 1".
    QTest::newRow("answered by the defence")
        << "go 1"
        << "play 1,1"
        << QStringList{"Ligne 2, colonne 2\u00a0: croix", "Ligne 2, colonne 1\u00a0: rond"};
    QTest::newRow("solved") << "go 1; play 1,1"
                            << "play 3,1"
                            << QStringList{"Ligne 2, colonne 4\u00a0: croix", "Résolu"};
    QTest::newRow("wrong") << "go 1"
                           << "play 1,2"
                           << QStringList{"Ligne 3, colonne 2\u00a0: croix",
                                          "Ce coup ne gagne plus\u00a0: partie nulle"};
    QTest::newRow("the circles' move")
        << "go 2"
        << "play 2,1"
        << QStringList{"Ligne 2, colonne 3\u00a0: rond", "Ligne 3, colonne 2\u00a0: croix"};
    QTest::newRow("a Forbidden cell") << "go 1"
                                      << "play 2,2" << QStringList{"Case interdite"};
    QTest::newRow("a taken cell") << "go 1"
                                  << "play 2,1" << QStringList{"Case déjà prise"};
    // Cell (0, 0) is empty, so the cell itself is no reason to refuse the press; the attempt is
    // over, and its outcome is said again.
    QTest::newRow("after a wrong move: why nothing")
        << "go 1; play 1,2"
        << "play 0,0" << QStringList{"Ce coup ne gagne plus\u00a0: partie nulle"};
}

void TestPuzzleSession::announcements() {
    QFETCH(QString, script);
    QFETCH(QString, move);
    QFETCH(QStringList, heard);
    TPuzzleSession session(Set(), {});
    Run(session, script);
    // The last move runs apart from the script, so that the answer is the one to this move alone.
    const PuzzleAnswer answer = Run(session, move);
    // The announcements need the pressed cell as well as the answer, so it is read back from the
    // command: "play 3,1" gives "3,1", then CellIndex(3, 1). The column must therefore hold a
    // single play command.
    const QString cell = move.section(' ', 1);
    const int index = CellIndex(cell.section(',', 0, 0).toInt(), cell.section(',', 1, 1).toInt());
    QCOMPARE(AnswerAnnouncements(session, index, answer), heard);
}

QTEST_GUILESS_MAIN(TestPuzzleSession)
#include "tst_puzzlesession.moc"
