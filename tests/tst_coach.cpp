// The coach: how the exact analysis is told (marks, figures, texts), and the
// two commands in the window, offscreen: "Conseil" advises the best cell
// until the position changes, "Afficher l'analyse" marks every cell of a
// player's turn; neither ever draws into the board picture itself, and
// screen readers hear the marks in the cells' descriptions.
#include "BoardText.h"
#include "Coach.h"
#include "GameWindowTest.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace kadrel;
using kadrel::test::BoardFromRows;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;
using kadrel::test::Grabbed;

namespace {

// Offscreen no screen reader switches accessibility on: a test does, through
// Qt's platform layer, as a reader's arrival does, for as long as it lasts.
struct AccessibilityOn {
    AccessibilityOn() { SetActive(true); }
    ~AccessibilityOn() { SetActive(false); }
    AccessibilityOn(const AccessibilityOn&) = delete;
    AccessibilityOn& operator=(const AccessibilityOn&) = delete;
    static void SetActive(bool active) {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
    }
};

} // namespace

Q_DECLARE_METATYPE(kadrel::CoachMark)

class TestCoach : public GameWindowTest {
    Q_OBJECT

public:
    TestCoach() : GameWindowTest(3) {}

private slots:
    void marks_data();
    void marks();
    void texts_data();
    void texts();
    void analysesTheSideToMove_data();
    void analysesTheSideToMove();
    void hintAdvisesTheBestCellUntilTheNextMove();
    void hintBelongsToTheMomentItWasAskedFor_data();
    void hintBelongsToTheMomentItWasAskedFor();
    void hintOnlyInAPlayersTurn();
    void analysisMarksEveryCellOfAPlayersTurn();
    void analysisIsReadToScreenReaders();
    void hintIsReadAndPlayedWithTheKeys();
    void nothingShownWhileNoSideIsToMove_data();
    void nothingShownWhileNoSideIsToMove();

private:
    // Player 1 to move in a two-player game, with player 2 threatening the
    // bottom row and player 1 able to win on the top row at once.
    TFormMain& OpenThreats();
    BoardView* View() const { return game->window->findChild<BoardView*>(); }
};

void TestCoach::marks_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("ply");
    QTest::addColumn<CoachMark>("mark");
    using O = MoveOutcome;
    QTest::newRow("win at once") << int(O::Win) << 1 << CoachMark{CoachMark::Win, 1};
    QTest::newRow("win with the second move") << int(O::Win) << 3 << CoachMark{CoachMark::Win, 2};
    QTest::newRow("loss at the reply") << int(O::Loss) << 2 << CoachMark{CoachMark::Loss, 1};
    QTest::newRow("loss at the other's third move")
        << int(O::Loss) << 6 << CoachMark{CoachMark::Loss, 3};
    QTest::newRow("no winner") << int(O::Draw) << 0 << CoachMark{CoachMark::Draw, 0};
}

void TestCoach::marks() {
    QFETCH(int, outcome);
    QFETCH(int, ply);
    QFETCH(CoachMark, mark);
    QCOMPARE(MarkOf(MoveResult{MoveOutcome(outcome), ply}), mark);
}

void TestCoach::texts_data() {
    QTest::addColumn<CoachMark>("mark");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("figure");
    QTest::newRow("win in one") << CoachMark{CoachMark::Win, 1}
                                << QStringLiteral("Conseil\u00a0: victoire en 1 coup")
                                << QStringLiteral("victoire en 1 coup") << QStringLiteral("+1");
    QTest::newRow("win in three") << CoachMark{CoachMark::Win, 3}
                                  << QStringLiteral("Conseil\u00a0: victoire en 3 coups")
                                  << QStringLiteral("victoire en 3 coups") << QStringLiteral("+3");
    QTest::newRow("no winner") << CoachMark{CoachMark::Draw, 0}
                               << QStringLiteral("Conseil\u00a0: partie nulle")
                               << QStringLiteral("partie nulle") << QStringLiteral("=");
    QTest::newRow("loss in two") << CoachMark{CoachMark::Loss, 2}
                                 << QString::fromUtf8("Conseil\u00a0: défaite en 2 coups")
                                 << QString::fromUtf8("défaite en 2 coups")
                                 << QStringLiteral("\u22122");
    QTest::newRow("no mark") << CoachMark{} << QString() << QString() << QString();
}

void TestCoach::texts() {
    QFETCH(CoachMark, mark);
    QFETCH(QString, hint);
    QFETCH(QString, description);
    QFETCH(QString, figure);
    QCOMPARE(HintText(mark), hint);
    QCOMPARE(MarkDescription(mark), description);
    QCOMPARE(MarkFigure(mark), figure);
}

void TestCoach::analysesTheSideToMove_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("best");
    QTest::addColumn<CoachMark>("bestMark");
    // Crosses can complete the top row at (2, 0), circles the bottom one at (2, 3).
    QTest::newRow("player 1") << int(Player1Turn) << CellIndex(2, 0)
                              << CoachMark{CoachMark::Win, 1};
    QTest::newRow("player 2") << int(Player2Turn) << CellIndex(2, 3)
                              << CoachMark{CoachMark::Win, 1};
    QTest::newRow("the computer's turn") << int(ComputerTurn) << -1 << CoachMark{};
    QTest::newRow("the setup") << int(ForbidSetup) << -1 << CoachMark{};
    QTest::newRow("no game") << int(NoGame) << -1 << CoachMark{};
}

void TestCoach::analysesTheSideToMove() {
    QFETCH(int, state);
    QFETCH(int, best);
    QFETCH(CoachMark, bestMark);
    const TBoard board = BoardFromRows("XX..", "....", "....", "OO.#");
    TCoach coach;
    const PositionAnalysis analysis = coach.Analyse(board, TurnState(state));
    QCOMPARE(analysis.bestCell, best);
    if (best >= 0) {
        QCOMPARE(MarkOf(analysis.Best()), bestMark);
        // Every Empty cell is marked, and only those.
        const auto marks = MarksOf(analysis);
        for (int cell = 0; cell < CellCount; ++cell)
            QCOMPARE(marks[cell].kind != CoachMark::None, board[cell] == Empty);
    }
}

TFormMain& TestCoach::OpenThreats() {
    TFormMain& window = game->OpenShown();
    game->Choose("TwoPlayers");
    game->Choose("HorizontalMode"); // the middle rows only
    window.MenuNewGameClick();
    game->PressCell(0, 0);
    game->PressCell(0, 3);
    game->PressCell(1, 0);
    game->PressCell(1, 3);
    return window;
}

void TestCoach::hintAdvisesTheBestCellUntilTheNextMove() {
    TFormMain& window = OpenThreats();
    const QImage picture = window.BoardPicture();
    const QImage before = Grabbed(View());
    QVERIFY(game->Action("Hint")->isEnabled());

    game->Choose("Hint");
    QCOMPARE(View()->Coach().hintCell, std::optional<int>(CellIndex(2, 0)));
    QCOMPARE(window.StatusText(), QStringLiteral("Conseil\u00a0: victoire en 1 coup"));
    // The highlight lies over the advised cell only; the picture is untouched.
    QCOMPARE(window.BoardPicture(), picture);
    const QImage shown = Grabbed(View());
    QVERIFY(shown.pixel(2 * 30 + 15, 15) != before.pixel(2 * 30 + 15, 15));
    QCOMPARE(shown.copy(0, 30, 121, 91), before.copy(0, 30, 121, 91));

    game->PressCell(3, 0); // another move: the hint goes
    QCOMPARE(View()->Coach().hintCell, std::nullopt);
    QCOMPARE(window.StatusText(), QStringLiteral("Tour du joueur 2"));
    QVERIFY(View()->Coach().IsEmpty());
}

void TestCoach::hintBelongsToTheMomentItWasAskedFor_data() {
    // After the hint, the game comes back to the position it was asked in.
    QTest::addColumn<QString>("back");
    QTest::newRow("a move, then Recommencer") << "restart";
    QTest::newRow("undo, then redo") << "undo and redo";
    QTest::newRow("Terminer partie, then the same layout again") << "later game";
}

void TestCoach::hintBelongsToTheMomentItWasAskedFor() {
    QFETCH(QString, back);
    TFormMain& window = back == "undo and redo" ? OpenThreats() : game->Open();
    if (back == "restart") {
        game->Choose("TwoPlayers");
        window.MenuNewGameClick();
    } else if (back == "later game") {
        game->Choose("OnePlayer");
        game->Choose("DiagonalMode");
        GameWindowFixture::ScriptDraws({}); // every draw 0: one of the two layouts each time
        window.MenuNewGameClick();          // Yes: player 1 begins
    }
    const TBoard asked = Board;
    const QString turn = window.StatusText();
    game->Choose("Hint");
    QVERIFY(View()->Coach().hintCell);
    const int hintCell = *View()->Coach().hintCell;
    QVERIFY(window.StatusText().startsWith(QStringLiteral("Conseil\u00a0: ")));

    if (back == "restart") {
        game->PressCell(CellColumn(hintCell), CellRow(hintCell));
        game->Choose("MenuRecommencer");
    } else if (back == "undo and redo") {
        game->Choose("UndoMove");
        game->Choose("RedoMove");
    } else {
        game->Choose("TerminateGame");
        game->Choose("MenuNewGame");
    }
    // The position is the one the hint was asked in, but the hint is gone.
    QCOMPARE(Board, asked);
    QCOMPARE(window.StatusText(), turn);
    QCOMPARE(View()->Coach().hintCell, std::nullopt);
    // Asked again, it comes back.
    game->Choose("Hint");
    QVERIFY(View()->Coach().hintCell);
}

void TestCoach::hintOnlyInAPlayersTurn() {
    TFormMain& window = game->Open();
    QVERIFY(!game->Action("Hint")->isEnabled()); // no game
    game->Choose("CustomMode");
    window.MenuNewGameClick();
    QVERIFY(!game->Action("Hint")->isEnabled()); // the setup
    TComputerThread::SetEngine(SearchEngine::Reference);
    game->Choose("Level5");
    game->answers = {tovk::IDNO};
    window.MenuRecommencerClick(); // the computer begins, searching for seconds
    QCOMPARE(window.State(), ComputerTurn);
    QVERIFY(!game->Action("Hint")->isEnabled());
    game->Choose("TerminateGame");
    TComputerThread::SetEngine(SearchEngine::Fast);
    QVERIFY(!game->Action("Hint")->isEnabled());
}

void TestCoach::analysisMarksEveryCellOfAPlayersTurn() {
    TFormMain& window = OpenThreats();
    const QImage picture = window.BoardPicture();
    const QImage plain = Grabbed(View());
    QVERIFY(!game->Action("ShowAnalysis")->isChecked()); // off by default

    game->Choose("ShowAnalysis");
    const CoachMarks& marks = View()->Coach();
    QCOMPARE(marks.cells[CellIndex(2, 0)], (CoachMark{CoachMark::Win, 1}));
    // Anything else lets player 2 complete the bottom row at once.
    QCOMPARE(marks.cells[CellIndex(3, 0)], (CoachMark{CoachMark::Loss, 1}));
    for (int cell = 0; cell < CellCount; ++cell)
        QCOMPARE(marks.cells[cell].kind != CoachMark::None, Board[cell] == Empty);
    QCOMPARE(window.BoardPicture(), picture);
    // The loss's corner shows in its colour at the top left of the cell.
    const QImage shown = Grabbed(View());
    QCOMPARE(QColor(shown.pixel(3 * 30 + 3, 3)), MarkColour(CoachMark::Loss));

    // Recomputed after every move: now player 2 can win at once.
    game->PressCell(3, 0);
    QCOMPARE(View()->Coach().cells[CellIndex(2, 3)], (CoachMark{CoachMark::Win, 1}));
    QCOMPARE(View()->Coach().cells[CellIndex(3, 0)], CoachMark{});

    // Off again: the board shows pixel for pixel what it shows without the coach.
    game->Choose("ShowAnalysis");
    QVERIFY(View()->Coach().IsEmpty());
    game->Choose("UndoMove");
    QCOMPARE(Grabbed(View()), plain);
}

void TestCoach::analysisIsReadToScreenReaders() {
    const AccessibilityOn readerPresent;
    OpenThreats();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View());
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface* topRight = table->tableInterface()->cellAt(0, 2); // row 1, column 3
    QVERIFY(topRight);
    QCOMPARE(topRight->text(QAccessible::Name), QStringLiteral("Ligne 1, colonne 3\u00a0: vide"));
    QCOMPARE(topRight->text(QAccessible::Description), QString());
    game->Choose("ShowAnalysis");
    QCOMPARE(topRight->text(QAccessible::Description), QStringLiteral("victoire en 1 coup"));
    game->Choose("ShowAnalysis");
    QCOMPARE(topRight->text(QAccessible::Description), QString());
}

void TestCoach::hintIsReadAndPlayedWithTheKeys() {
    const AccessibilityOn readerPresent;
    TFormMain& window = OpenThreats();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View());
    QAccessibleInterface* advised = table->tableInterface()->cellAt(0, 2); // row 1, column 3
    QCOMPARE(View()->FocusedCell(), QPoint(0, 0));

    game->Key(Qt::Key_H, Qt::ControlModifier);
    // The advised cell is the keyboard's, and says so to a screen reader.
    QCOMPARE(View()->FocusedCell(), QPoint(2, 0));
    QVERIFY(advised->state().focused);
    QCOMPARE(advised->text(QAccessible::Description),
             QStringLiteral("conseillée\u00a0: victoire en 1 coup"));
    // The highlight is drawn as before: no mark besides it.
    QCOMPARE(View()->Coach().hintCell, std::optional<int>(CellIndex(2, 0)));
    QCOMPARE(View()->Coach().cells, (std::array<CoachMark, CellCount>{}));

    game->Key(Qt::Key_Space);
    QCOMPARE(Board[CellIndex(2, 0)], Cross);
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(advised->text(QAccessible::Description), QString());
}

void TestCoach::nothingShownWhileNoSideIsToMove_data() {
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("command"); // a command, or a cell that wins
    QTest::newRow("the start question of a new game") << "OnePlayer"
                                                      << "MenuNewGame";
    // The same board and the same turn come back after the answer.
    QTest::newRow("the start question of a restart") << "OnePlayer"
                                                     << "MenuRecommencer";
    QTest::newRow("the end box") << "TwoPlayers"
                                 << "winning move";
}

void TestCoach::nothingShownWhileNoSideIsToMove() {
    QFETCH(QString, players);
    QFETCH(QString, command);
    TFormMain& window = game->Open();
    game->Choose(qPrintable(players));
    game->Choose("HorizontalMode"); // the middle rows only
    game->Choose("ShowAnalysis");
    window.MenuNewGameClick(); // Yes: player 1 begins
    if (players == "TwoPlayers") {
        for (const QPoint cell : {QPoint(0, 0), QPoint(0, 3), QPoint(1, 0), QPoint(1, 3)})
            game->PressCell(cell.x(), cell.y());
    }
    game->Choose("Hint");
    QVERIFY(View()->Coach().hintCell);
    QVERIFY(window.StatusText().startsWith(QStringLiteral("Conseil\u00a0: ")));

    // While the box is open, the board shows no mark and no hint, to the eye
    // and to screen readers, and the status bar no advice.
    int boxesSeen = 0;
    game->whileBoxIsOpen = [&](const test::ShownBox&) {
        ++boxesSeen;
        QVERIFY(View()->Coach().IsEmpty());
        QVERIFY(!window.StatusText().startsWith(QStringLiteral("Conseil")));
        QVERIFY(!game->Action("Hint")->isEnabled());
    };
    if (command == "winning move")
        game->PressCell(2, 0);
    else
        game->Choose(qPrintable(command));
    QCOMPARE(boxesSeen, 1);
    if (QTest::currentTestFailed())
        return;
    // Then the coach follows the position on screen.
    if (window.State() == Player1Turn) {
        const PositionAnalysis analysis = TCoach().Analyse(Board, Player1Turn);
        QCOMPARE(View()->Coach().cells, MarksOf(analysis));
    } else {
        QVERIFY(View()->Coach().IsEmpty());
    }
}

QTEST_MAIN(TestCoach)
#include "tst_coach.moc"
