// The "Problèmes" window, opened from the real main window offscreen: a
// puzzle of each grade solved with the mouse or the keys, a wrong move
// explained, another try, the solution shown move by move, the progress kept
// across a restart and two windows, files that cannot be kept, and what
// screen readers are told.
#include "GameWindowTest.h"
#include "HeardTexts.h"
#include "PuzzleProgressFile.h"
#include "PuzzleSetFormat.h"
#include "PuzzleTexts.h"
#include "PuzzleWindow.h"
#include "TestFiles.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace kadrel;
using kadrel::test::AnnouncedText;
using kadrel::test::GameWindowTest;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

namespace {

// What readers were told to say, in order.
QStringList Heard;

void RecordEvent(QAccessibleEvent* event) {
    if (const std::optional<QString> text = AnnouncedText(event))
        Heard << *text;
}

// The solver's moves of the puzzle's solution, in turn.
std::vector<int> SolverMoves(const Puzzle& puzzle) {
    FastSearch engine;
    std::vector<int> moves;
    for (const PuzzleMove& move : SolutionOf(puzzle, engine))
        if (move.mark == puzzle.solver)
            moves.push_back(move.cell);
    return moves;
}

// An Empty cell whose move does not win in time: any but the solution's.
int WrongCell(const Puzzle& puzzle) {
    const int winning = SolverMoves(puzzle).front();
    for (int cell = 0; cell < CellCount; ++cell)
        if (puzzle.board[cell] == Empty && cell != winning)
            return cell;
    return -1;
}

// The first puzzle of the set in the grade.
int FirstOfGrade(int grade) {
    const std::vector<Puzzle>& puzzles = ShippedPuzzles();
    return static_cast<int>(
        std::find_if(puzzles.begin(), puzzles.end(),
                     [grade](const Puzzle& puzzle) { return puzzle.grade == grade; }) -
        puzzles.begin());
}

constexpr QFile::Permissions ReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

class TestPuzzleWindow : public GameWindowTest {
    Q_OBJECT

public:
    TestPuzzleWindow() : GameWindowTest(5) {}

private slots:
    void initTestCase();
    void menuItemFollowsTheStatistics();
    void neverOpenedLeavesNoTrace();
    void solvesAPuzzleOfEachGrade_data();
    void solvesAPuzzleOfEachGrade();
    void wrongMoveIsExplainedThenRetried();
    void solutionIsShownMoveByMove();
    void movesThroughTheSet();
    void movingWritesNothingUntilTheWindowCloses();
    void progressSurvivesARestart();
    void twoWindowsKeepEverySolve();
    void fileThatCannotBeKeptLetsPlayGoOn_data();
    void fileThatCannotBeKeptLetsPlayGoOn();
    void readersHearTheGoalTheAnswersAndTheOutcome();
    void menuOpensOneWindow();

private:
    TPuzzleWindow& OpenPuzzles();
    TPuzzleWindow& Window() const;
    QString Text(const char* label) const;
    // The status bar's line about the progress file.
    QString Notice() const {
        return Window().findChild<QStatusBar*>(QStringLiteral("Status"))->currentMessage();
    }
    QPushButton* Button(const char* name) const;
    void ClickCell(int cell) const;
    // The keys that move the focus from the focused cell to `cell`, then press it.
    void KeyCell(int cell) const;
    void ChooseGrade(int grade) const;
    void Solve(bool byKeys) const;
    // Alt and the button's letter, as the keyboard sends them; a button
    // pressed by its letter clicks once it has shown itself pressed.
    void PressByLetter(Qt::Key letter, const char* button) const;
    QString ProgressPath() const {
        return PuzzleProgressFilePath(game->folder.path() + QLatin1Char('/'));
    }
    PuzzleProgress FileProgress() const {
        return ReadPuzzleProgressText(ReadFile(ProgressPath())).value_or(PuzzleProgress{});
    }
};

void TestPuzzleWindow::initTestCase() {
    // Offscreen, no reader switches accessibility on: the test does, as a
    // reader would.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(RecordEvent);
}

TPuzzleWindow& TestPuzzleWindow::OpenPuzzles() {
    if (!game->window)
        game->OpenShown();
    game->Choose("Puzzles");
    // Active, as the menu leaves it on a desktop: its keys reach its
    // commands. (The offscreen platform gives the activation back to the
    // main window that its menu was chosen in.)
    Window().activateWindow();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &Window(); }))
        qWarning("the puzzles' window did not become active");
    return Window();
}

TPuzzleWindow& TestPuzzleWindow::Window() const {
    auto* window = qobject_cast<TPuzzleWindow*>(game->window->PuzzleWindow());
    if (!window)
        qFatal("the puzzles' window is not open");
    return *window;
}

QString TestPuzzleWindow::Text(const char* label) const {
    return Window().findChild<QLabel*>(QString::fromLatin1(label))->text();
}

QPushButton* TestPuzzleWindow::Button(const char* name) const {
    return Window().findChild<QPushButton*>(QString::fromLatin1(name));
}

void TestPuzzleWindow::ClickCell(int cell) const {
    QTest::mouseClick(Window().Board(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(30 * CellColumn(cell) + 15, 30 * CellRow(cell) + 15));
}

void TestPuzzleWindow::KeyCell(int cell) const {
    BoardView* board = Window().Board();
    board->setFocus();
    while (board->FocusedCell().x() != CellColumn(cell))
        QTest::keyClick(board, Qt::Key_Right);
    while (board->FocusedCell().y() != CellRow(cell))
        QTest::keyClick(board, Qt::Key_Down);
    QTest::keyClick(board, Qt::Key_Space);
}

void TestPuzzleWindow::ChooseGrade(int grade) const {
    // As the keys choose it: Home, then Down to the grade.
    auto* grades = Window().findChild<QComboBox*>(QStringLiteral("Grades"));
    QTest::keyClick(grades, Qt::Key_Home);
    for (int i = 1; i < grade; ++i)
        QTest::keyClick(grades, Qt::Key_Down);
}

void TestPuzzleWindow::Solve(bool byKeys) const {
    for (const int cell : SolverMoves(Window().Session().Current())) {
        if (byKeys)
            KeyCell(cell);
        else
            ClickCell(cell);
    }
}

void TestPuzzleWindow::PressByLetter(Qt::Key letter, const char* button) const {
    QSignalSpy clicked(Button(button), &QPushButton::clicked);
    QTest::keyClick(Window().windowHandle(), letter, Qt::AltModifier);
    QTRY_COMPARE(clicked.count(), 1);
}

void TestPuzzleWindow::menuItemFollowsTheStatistics() {
    game->Open();
    const QList<QAction*> items =
        game->window->findChild<QMenu*>(QStringLiteral("BigMenuGame"))->actions();
    const auto statistics = std::find(items.begin(), items.end(), game->Action("Statistics"));
    QVERIFY(statistics != items.end() && statistics + 1 != items.end());
    QAction* puzzles = *(statistics + 1);
    QCOMPARE(puzzles, game->Action("Puzzles"));
    QCOMPARE(puzzles->text(), QStringLiteral("&Problèmes…"));
    QVERIFY(puzzles->shortcuts().isEmpty());
    // Its access letter is its own in the menu.
    for (const QAction* action : items)
        if (action != puzzles && !action->isSeparator())
            QVERIFY2(QKeySequence::mnemonic(action->text()) != QKeySequence::mnemonic("&P"),
                     qPrintable(action->text()));
}

void TestPuzzleWindow::neverOpenedLeavesNoTrace() {
    const QByteArray settings = "[Options]\r\nForbidden=Vertical\r\nPlayers=2\r\nLevel=3\r\n";
    game->Open(&settings);
    game->window.reset();
    QCOMPARE(ReadFile(game->SettingsPath()), settings);
    QVERIFY(!QFile::exists(ProgressPath()));
    // Opened, it writes its own file and leaves the settings' bytes alone.
    game->Open(&settings);
    OpenPuzzles();
    game->window.reset();
    QCOMPARE(ReadFile(game->SettingsPath()), settings);
    QVERIFY(QFile::exists(ProgressPath()));
}

void TestPuzzleWindow::solvesAPuzzleOfEachGrade_data() {
    QTest::addColumn<int>("grade");
    QTest::addColumn<bool>("byKeys");
    for (int grade = 1; grade <= LongestGrade; ++grade) {
        QTest::addRow("en %d, with the mouse", grade) << grade << false;
        QTest::addRow("en %d, with the keys", grade) << grade << true;
    }
}

void TestPuzzleWindow::solvesAPuzzleOfEachGrade() {
    QFETCH(int, grade);
    QFETCH(bool, byKeys);
    TPuzzleWindow& window = OpenPuzzles();
    ChooseGrade(grade);
    const int index = FirstOfGrade(grade);
    QCOMPARE(window.Session().Index(), index);
    const Puzzle& puzzle = window.Session().Current();
    QCOMPARE(Text("Title"), PuzzleTitle(index + 1, grade));
    QCOMPARE(Text("Goal"), GoalText(puzzle));
    QCOMPARE(window.Board()->Cells(), puzzle.board);

    Solve(byKeys);
    QCOMPARE(Text("Outcome"), QStringLiteral("Résolu"));
    QCOMPARE(Text("Count"), QStringLiteral("1 résolu sur 240"));
    QVERIFY(window.Board()->WinningLine().has_value());
    // The next puzzle is offered: Space goes there.
    QCOMPARE(window.focusWidget(), Button("Next"));
    QCOMPARE(FileProgress().RecordOf(IdOf(puzzle)), (PuzzleRecord{true, false}));
    if (byKeys) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Space);
        QCOMPARE(window.Session().Index(), index + 1);
        QCOMPARE(Text("Outcome"), QString());
    }
}

void TestPuzzleWindow::wrongMoveIsExplainedThenRetried() {
    TPuzzleWindow& window = OpenPuzzles();
    ChooseGrade(3);
    const Puzzle puzzle = window.Session().Current();
    const int wrong = WrongCell(puzzle);
    ClickCell(wrong);
    QVERIFY2(Text("Outcome").startsWith(QStringLiteral("Ce coup ")), qPrintable(Text("Outcome")));
    QCOMPARE(Text("Outcome"), AnswerText({PuzzleAnswer::Wrong, -1,
                                          *AnalysePosition(puzzle.board, puzzle.solver)
                                               .cells[static_cast<std::size_t>(wrong)]}));
    // The attempt is over: the board plays no more.
    const TBoard after = window.Board()->Cells();
    ClickCell(SolverMoves(puzzle).front());
    QCOMPARE(window.Board()->Cells(), after);
    QVERIFY(Button("Retry")->isEnabled());
    QVERIFY(Button("ShowSolution")->isEnabled());

    QTest::mouseClick(Button("Retry"), Qt::LeftButton);
    QCOMPARE(window.Board()->Cells(), puzzle.board);
    QCOMPARE(Text("Outcome"), QString());
    QCOMPARE(window.focusWidget(), window.Board());
    Solve(false);
    QCOMPARE(Text("Outcome"), QStringLiteral("Résolu"));
    // Solved, but not at the first try.
    QCOMPARE(FileProgress().RecordOf(IdOf(puzzle)), (PuzzleRecord{true, true}));
}

void TestPuzzleWindow::solutionIsShownMoveByMove() {
    TPuzzleWindow& window = OpenPuzzles();
    ChooseGrade(4);
    const Puzzle puzzle = window.Session().Current();
    FastSearch engine;
    const std::vector<PuzzleMove> solution = SolutionOf(puzzle, engine);
    QCOMPARE(int(solution.size()), 7);
    // With the keys: Alt+V, then Space on "Coup suivant", which has the focus.
    PressByLetter(Qt::Key_V, "ShowSolution");
    TBoard expected = puzzle.board;
    for (std::size_t shown = 1; shown <= solution.size(); ++shown) {
        expected[solution[shown - 1].cell] = solution[shown - 1].mark;
        QCOMPARE(window.Board()->Cells(), expected);
        QCOMPARE(Text("Outcome"),
                 QStringLiteral("Solution\u00a0: coup %1 sur %2").arg(shown).arg(solution.size()));
        QCOMPARE(Button("NextSolutionMove")->isEnabled(), shown < solution.size());
        if (shown < solution.size())
            QTest::keyClick(window.focusWidget(), Qt::Key_Space);
    }
    QVERIFY(window.Board()->WinningLine().has_value());
    QCOMPARE(FileProgress().RecordOf(IdOf(puzzle)), (PuzzleRecord{false, true}));
    // Then the player may try it again.
    PressByLetter(Qt::Key_R, "Retry");
    QCOMPARE(window.Board()->Cells(), puzzle.board);
    Solve(true);
    QCOMPARE(Text("Outcome"), QStringLiteral("Résolu"));
}

void TestPuzzleWindow::movingWritesNothingUntilTheWindowCloses() {
    OpenPuzzles();
    QVERIFY(!QFile::exists(ProgressPath()));
    QTest::mouseClick(Button("Next"), Qt::LeftButton);
    ChooseGrade(3);
    QVERIFY(!QFile::exists(ProgressPath()));
    const PuzzleId current = IdOf(Window().Session().Current());
    Window().close();
    QTRY_VERIFY(!game->window->PuzzleWindow());
    QCOMPARE(FileProgress().current, std::optional<PuzzleId>(current));
}

void TestPuzzleWindow::movesThroughTheSet() {
    TPuzzleWindow& window = OpenPuzzles();
    QCOMPARE(window.Session().Index(), 0);
    QVERIFY(!Button("Previous")->isEnabled());
    PressByLetter(Qt::Key_S, "Next");
    PressByLetter(Qt::Key_S, "Next");
    QCOMPARE(window.Session().Index(), 2);
    QCOMPARE(Text("Title"), PuzzleTitle(3, ShippedPuzzles()[2].grade));
    PressByLetter(Qt::Key_P, "Previous");
    QCOMPARE(window.Session().Index(), 1);
    QCOMPARE(window.Board()->Cells(), ShippedPuzzles()[1].board);
    ChooseGrade(LongestGrade);
    QTest::mouseClick(Button("Next"), Qt::LeftButton);
    QCOMPARE(window.Session().Index(), FirstOfGrade(LongestGrade) + 1);
    // Escape closes it.
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!game->window->PuzzleWindow());
}

void TestPuzzleWindow::progressSurvivesARestart() {
    OpenPuzzles();
    Solve(false);
    QTest::mouseClick(Button("Next"), Qt::LeftButton);
    game->window.reset();

    TPuzzleWindow& window = OpenPuzzles();
    // Where the player left off: the next puzzle, one solved.
    QCOMPARE(window.Session().Index(), 1);
    QCOMPARE(Text("Count"), QStringLiteral("1 résolu sur 240"));
    QCOMPARE(Notice(), QString());
}

void TestPuzzleWindow::twoWindowsKeepEverySolve() {
    // Two copies of the game on the same folder, each with its puzzles open.
    TPuzzleWindow& first = OpenPuzzles();
    TFormMain other(game->folder.path() + QLatin1Char('/'));
    other.PuzzlesExecute();
    auto* second = qobject_cast<TPuzzleWindow*>(other.PuzzleWindow());
    QVERIFY(second);

    Solve(false); // puzzle 1, in the first
    QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("Next")), Qt::LeftButton);
    for (const int cell : SolverMoves(second->Session().Current()))
        QTest::mouseClick(second->Board(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(30 * CellColumn(cell) + 15, 30 * CellRow(cell) + 15));
    // The second window's save took in the first's solve, and shows both.
    QCOMPARE(second->findChild<QLabel*>(QStringLiteral("Count"))->text(),
             QStringLiteral("2 résolus sur 240"));
    const std::vector<Puzzle>& puzzles = ShippedPuzzles();
    QCOMPARE(FileProgress().SolvedCount(puzzles), 2);
    // The first sees both at its next save: a wrong move in the puzzle
    // that the second solved, which stays solved.
    QTest::mouseClick(Button("Next"), Qt::LeftButton);
    QCOMPARE(first.Session().Index(), 1);
    QCOMPARE(Text("Count"), QStringLiteral("1 résolu sur 240"));
    ClickCell(WrongCell(first.Session().Current()));
    QCOMPARE(Text("Count"), QStringLiteral("2 résolus sur 240"));
    QCOMPARE(FileProgress().SolvedCount(puzzles), 2);
    QVERIFY(FileProgress().RecordOf(IdOf(puzzles[1])).solved);
}

void TestPuzzleWindow::fileThatCannotBeKeptLetsPlayGoOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("notice");
    QTest::newRow("read-only") << "read-only"
                               << "Progression non enregistrée";
    QTest::newRow("damaged") << "damaged"
                             << "Progression illisible\u00a0: à zéro";
    QTest::newRow("a folder of that name") << "folder"
                                           << "Progression non enregistrée";
}

void TestPuzzleWindow::fileThatCannotBeKeptLetsPlayGoOn() {
    QFETCH(QString, kind);
    QFETCH(QString, notice);
    const QByteArray readOnly = "KadrelPuzzleProgress 1\n";
    if (kind == "read-only") {
        WriteFile(ProgressPath(), readOnly);
        QVERIFY(QFile::setPermissions(ProgressPath(), ReadAll));
    } else if (kind == "damaged") {
        WriteFile(ProgressPath(), "damaged");
    } else {
        QVERIFY(QDir().mkdir(ProgressPath()));
    }
    Heard.clear();
    OpenPuzzles();
    QCOMPARE(Notice(), notice);
    QVERIFY(Heard.contains(notice));
    QVERIFY(game->boxes.empty());
    // Play goes on.
    Solve(false);
    QCOMPARE(Text("Outcome"), QStringLiteral("Résolu"));
    QCOMPARE(Text("Count"), QStringLiteral("1 résolu sur 240"));
    QCOMPARE(Notice(), notice);
    if (kind == "read-only")
        QCOMPARE(ReadFile(ProgressPath()), readOnly);
    if (kind == "damaged") {
        QCOMPARE(ReadFile(ProgressPath() + ".illisible"), QByteArray("damaged"));
        QCOMPARE(FileProgress().SolvedCount(ShippedPuzzles()), 1);
    }
    if (kind == "folder")
        QVERIFY(QFileInfo(ProgressPath()).isDir());
}

void TestPuzzleWindow::readersHearTheGoalTheAnswersAndTheOutcome() {
    Heard.clear();
    TPuzzleWindow& window = OpenPuzzles();
    ChooseGrade(2);
    const Puzzle puzzle = window.Session().Current();
    const int index = window.Session().Index();
    QCOMPARE(Heard.last(), PuzzleTitle(index + 1, 2) + ". " + GoalText(puzzle));

    // The first move, then the defence's answer.
    Heard.clear();
    const std::vector<int> moves = SolverMoves(puzzle);
    KeyCell(moves[0]);
    FastSearch engine;
    const std::vector<PuzzleMove> solution = SolutionOf(puzzle, engine);
    QCOMPARE(Heard, QStringList(
                        {CellAccessibleName(CellColumn(moves[0]), CellRow(moves[0]), puzzle.solver),
                         CellAccessibleName(CellColumn(solution[1].cell), CellRow(solution[1].cell),
                                            solution[1].mark)}));
    Heard.clear();
    KeyCell(moves[1]);
    QCOMPARE(Heard.last(), QStringLiteral("Résolu"));

    // A wrong move, and a press after it.
    PressByLetter(Qt::Key_R, "Retry");
    Heard.clear();
    KeyCell(WrongCell(puzzle));
    QVERIFY2(Heard.size() == 2 && Heard[1].startsWith(QStringLiteral("Ce coup ")),
             qPrintable(Heard.join('|')));
    Heard.clear();
    KeyCell(moves[0]);
    QCOMPARE(Heard.last(), Text("Outcome"));
}

void TestPuzzleWindow::menuOpensOneWindow() {
    TPuzzleWindow& window = OpenPuzzles();
    game->Choose("Puzzles");
    QCOMPARE(&Window(), &window);
    QCOMPARE(game->window->findChildren<TPuzzleWindow*>().size(), 1);
}

QTEST_MAIN(TestPuzzleWindow)
#include "tst_puzzlewindow.moc"
