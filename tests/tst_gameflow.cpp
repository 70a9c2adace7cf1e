// Whole games driven through the real main window, offscreen: presses on the
// board, menu commands and shortcuts, boxes answered through the message-box
// seam, computer moves that really arrive from the search thread.
#include "BoardText.h"
#include "FastSearch.h"
#include "GameWindowTest.h"
#include "HelpViewer.h"
#include "KadrelApplication.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>

using namespace kadrel;
using kadrel::test::BoardFromRows;
using kadrel::test::Count;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;

namespace {

// Forbidden cells are not counted, so this also holds on a board whose layout is drawn but on
// which nobody has played.
bool HasNoMarks() {
    return Count(Cross) == 0 && Count(Circle) == 0;
}

} // namespace

// Qt Test runs the private slots as test cases, in the order they are declared. A slot whose name
// ends in _data is not a case itself: it fills the table for the slot of the same name, which then
// runs once per row. Helpers such as Open therefore stay outside the slots section.
class TestGameFlow : public GameWindowTest {
    Q_OBJECT

public:
    TestGameFlow() : GameWindowTest(3) {}

private slots:
    void windowOpensWithNoGame();
    void windowHasItsFixedGeometry();
    void twoPlayersPlayToTheEnd_data();
    void twoPlayersPlayToTheEnd();
    void computerMovesArriveFromTheThread();
    void answerNoLetsTheComputerBegin();
    void customModeForbidsCellsUntilARightPress();
    void sixteenForbiddenCellsEndAtOnce();
    void bothButtonsStartPlayAndMarkTheCell();
    void restartKeepsTheForbiddenCells();
    void restartDuringSetupPlaysOnTheCellsSoFar();
    void cancelledSearchNeverDelivers_data();
    void cancelledSearchNeverDelivers();
    void failedSearchShowsTheErrorAndTheGameGoesOn_data();
    void failedSearchShowsTheErrorAndTheGameGoesOn();
    void ignoredPresses();
    void cursorFollowsTheState();
    void shortcutsWorkInEveryState();
    void optionsAreRadioGroups();
    void optionsChangeOnlyBetweenGames_data();
    void optionsChangeOnlyBetweenGames();
    void menuHintsNeverReachTheStatusBar();
    void helpShowsTheFirstTopic();
    void errorBoxText_data();
    void errorBoxText();

private:
    TFormMain& Open() { return game->Open(); }
};

void TestGameFlow::windowOpensWithNoGame() {
    TFormMain& window = Open();
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), QStringLiteral("Aucune partie en cours"));
    QVERIFY(game->OptionsEnabled());
    QVERIFY(HasNoMarks());
    // Cells are 30 pixels apart, so four of them take pixels 0 to 119, and one more pixel at 120
    // closes the picture: 4 × 30 + 1 = 121.
    QCOMPARE(window.BoardPicture().size(), QSize(121, 121));
    QCOMPARE(game->ImageGame()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(window.windowTitle(), QStringLiteral("Kadrel 2.2"));
    QVERIFY(game->Action("DiagonalMode")->isChecked());
    QVERIFY(game->Action("OnePlayer")->isChecked());
    QVERIFY(game->Action("Level1")->isChecked());
    QVERIFY(game->boxes.empty());
}

// The expected numbers add up from the board: 16 + 121 + 16 = 153 gives the width and also the
// height between menu and status bar, and 153 + 19 for the status bar gives 172. A change to a
// margin or to the board size must be carried through all of them.
void TestGameFlow::windowHasItsFixedGeometry() {
    TFormMain& window = Open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The menu bar's height depends on the style and the font, so it is measured, and only once
    // the window is exposed and laid out.
    const int menuHeight = window.menuBar()->height();
    QCOMPARE(window.size(), QSize(153, menuHeight + 172));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(game->ImageGame()->geometry(), QRect(16, 16, 121, 121));
    QCOMPARE(window.statusBar()->geometry(), QRect(0, menuHeight + 153, 153, 19));
    QVERIFY(!window.statusBar()->isSizeGripEnabled());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!game->Action("CompLibOptions")->isVisible());
}

// Moves are listed in playing order, starting with player 1: even positions are crosses, odd ones
// circles. A row must end on its deciding move, because the test expects a turn to be open before
// each press.
void TestGameFlow::twoPlayersPlayToTheEnd_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QString>("outcome");
    // Diagonal layout drawn as 0: (1, 1) and (2, 2) are forbidden.
    QTest::newRow("cross wins on the top edge")
        << "DiagonalMode" << QList<QPoint>{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}}
        << "Le joueur 1 a gagné";
    // Circles take (3, 0), (3, 1) and (3, 2), three in a column, with the sixth move. The crosses
    // at (0, 0), (0, 3) and (1, 3) never line up three.
    QTest::newRow("circle wins on the right edge")
        << "DiagonalMode" << QList<QPoint>{{0, 0}, {3, 0}, {0, 3}, {3, 1}, {1, 3}, {3, 2}}
        << "Le joueur 2 a gagné";
    // No forbidden cell: the board fills up as XXOO / OOXX / XXOO / OOXX.
    QList<QPoint> fullBoard;
    // This filling has eight marks of each kind and no three alike in a row, column or diagonal,
    // so the game can only end when the last cell is taken.
    const TBoard full = BoardFromRows("XXOO", "OOXX", "XXOO", "OOXX");
    QList<QPoint> crosses, circles;
    // The finished board is turned back into moves: its cells are sorted by mark, then dealt out
    // alternately so that crosses fall on the even positions. Both lists must be equally long,
    // here eight each, since one index walks through both.
    for (int i = 0; i < CellCount; ++i)
        (full[i] == Cross ? crosses : circles).append(QPoint(CellColumn(i), CellRow(i)));
    for (int i = 0; i < crosses.size(); ++i)
        fullBoard << crosses[i] << circles[i];
    QTest::newRow("full board") << "CustomMode" << fullBoard << "Personne n'a gagné";
}

void TestGameFlow::twoPlayersPlayToTheEnd() {
    QFETCH(QString, mode);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QString, outcome);
    TFormMain& window = Open();
    game->Choose("TwoPlayers");
    game->Action(qPrintable(mode))->trigger();
    // The draw has to be scripted before the new game, which uses it to place the forbidden cells.
    // With 0 the diagonal layout leaves the cells in the rows above free.
    GameWindowFixture::ScriptDraws({0});
    window.MenuNewGameClick();
    // Custom mode waits in its setup until a right press. Pressing at once starts play with no
    // forbidden cell, which the full board needs.
    if (mode == "CustomMode")
        game->PressCell(0, 0, Qt::RightButton);
    QVERIFY(!game->OptionsEnabled());

    // The state is checked before the press, so a game that ends too early fails at the exact
    // move. For i = 3 player 2 must be to move, and the pressed cell must then hold a circle.
    for (int i = 0; i < moves.size(); ++i) {
        QCOMPARE(window.State(), i % 2 == 0 ? Player1Turn : Player2Turn);
        game->PressCell(moves[i].x(), moves[i].y());
        QCOMPARE(Board[CellIndex(moves[i].x(), moves[i].y())], i % 2 == 0 ? Cross : Circle);
    }
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), outcome);
    QVERIFY(game->OptionsEnabled());
    // No start question in a two-player game; only the end box.
    QCOMPARE(game->boxes.size(), std::size_t(1));
    QCOMPARE(game->boxes[0].title, QStringLiteral("Partie terminée"));
    QCOMPARE(game->boxes[0].text, outcome);
    QCOMPARE(game->boxes[0].flags, std::uint32_t(tovk::MB_ICONINFORMATION | tovk::MB_OK));
}

// No answer is scripted, so the start question is answered Yes and player 1 begins. The game
// itself is not scripted either: the test checks what holds in any game, whatever the computer
// plays.
void TestGameFlow::computerMovesArriveFromTheThread() {
    TFormMain& window = Open();
    window.MenuNewGameClick();
    QCOMPARE(game->boxes.at(0).title, QStringLiteral("Commencement de la partie"));
    QCOMPARE(game->boxes.at(0).text, QStringLiteral("Joueur 1, voulez-vous commencer ?"));
    QCOMPARE(game->boxes.at(0).flags, std::uint32_t(tovk::MB_ICONQUESTION | tovk::MB_YESNO));
    QCOMPARE(window.State(), Player1Turn);

    // Play the first Empty cell each turn until the game ends.
    while (window.State() == Player1Turn) {
        // The iterator difference is the index of the first Empty cell. The loop relies on a
        // player's turn meaning that such a cell exists; on a full board the index would lie past
        // the end.
        const auto empty = std::find(Board.begin(), Board.end(), Empty) - Board.begin();
        const int circlesBefore = Count(Circle);
        game->PressCell(CellColumn(int(empty)), CellRow(int(empty)));
        // The player's move may itself end the game. Then no search is started, and the loop
        // condition ends the loop.
        if (window.State() == ComputerTurn) {
            QCOMPARE(window.StatusText(), QStringLiteral("Tour de l'ordinateur (patientez)"));
            QVERIFY(!game->OptionsEnabled());
            // The macro keeps running the event loop while it waits, which lets the thread's
            // result reach the window. A plain check would block that delivery.
            QTRY_VERIFY(window.State() != ComputerTurn);
            QCOMPARE(Count(Circle), circlesBefore + 1);
            QCOMPARE(window.SearchThread(), nullptr);
        }
    }
    QCOMPARE(window.State(), NoGame);
    QVERIFY(game->OptionsEnabled());
    const QString end = game->boxes.back().text;
    // The result depends on the computer's moves, so each regular ending is accepted. A cancelled
    // game has another text and would fail here.
    QVERIFY2(end == "L'ordinateur a gagné" || end == "Le joueur 1 a gagné" ||
                 end == "Personne n'a gagné",
             qPrintable(end));
}

void TestGameFlow::answerNoLetsTheComputerBegin() {
    TFormMain& window = Open();
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    // State and thread are checked before the event loop runs again, while the search is still
    // pending. Only the waiting check that follows lets the move come in.
    QCOMPARE(window.State(), ComputerTurn);
    QVERIFY(window.SearchThread() != nullptr);
    QTRY_COMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Circle), 1);
    QCOMPARE(Count(Cross), 0);
}

// During the setup a left press forbids a cell and a right press starts play. With two players no
// start question follows, which is why no box may have been shown by the end.
void TestGameFlow::customModeForbidsCellsUntilARightPress() {
    TFormMain& window = Open();
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ForbidSetup);
    QCOMPARE(window.StatusText(), QStringLiteral("Clic droit pour cesser interdit"));
    QVERIFY(!game->OptionsEnabled());
    QCOMPARE(Count(Forbidden), 0);

    game->PressCell(1, 2);
    game->PressCell(1, 2); // a Forbidden cell cannot be taken back
    game->PressCell(3, 0);
    QCOMPARE(window.State(), ForbidSetup);
    QCOMPARE(Board[CellIndex(1, 2)], Forbidden);
    QCOMPARE(Board[CellIndex(3, 0)], Forbidden);
    QCOMPARE(Count(Forbidden), 2);
    // The picture shows the forbidden cells at once.
    QCOMPARE(window.BoardPicture().pixelColor(30 + 3, 60 + 2), QColor(Qt::black));

    game->PressCell(0, 0, Qt::RightButton);
    QCOMPARE(window.State(), Player1Turn);
    QVERIFY(game->boxes.empty());
}

// One player remains selected, so play that really began would first ask who starts. The single
// box shows that the full layout is noticed before that question.
void TestGameFlow::sixteenForbiddenCellsEndAtOnce() {
    TFormMain& window = Open();
    game->Choose("CustomMode");
    window.MenuNewGameClick();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            game->PressCell(x, y);
    game->PressCell(2, 2, Qt::RightButton);
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), QStringLiteral("Personne n'a gagné"));
    // No start question, only the end box.
    QCOMPARE(game->boxes.size(), std::size_t(1));
    QCOMPARE(game->boxes[0].text, QStringLiteral("Personne n'a gagné"));
    // A restart of that layout ends at once too.
    window.MenuRecommencerClick();
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(game->boxes.size(), std::size_t(2));
}

void TestGameFlow::bothButtonsStartPlayAndMarkTheCell() {
    TFormMain& window = Open();
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    // One press on the board that both buttons are down at: the right one
    // pressed while the left one is held.
    const QPoint pixel(45, 75);
    // The event is built by hand because it must name the right button as the one that changed
    // while both count as down. The right button ends the setup, and the left one, still held,
    // then plays the cell in the same press.
    QMouseEvent press(QEvent::MouseButtonPress, pixel, game->ImageGame()->mapToGlobal(pixel),
                      Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(game->ImageGame(), &press);
    // Player 2 being to move proves both halves: the setup ended and player 1's cross was placed.
    // The pixel (45, 75) gives column 45 / 30 = 1 and row 75 / 30 = 2.
    QCOMPARE(window.State(), Player2Turn);
    QCOMPARE(Board[CellIndex(1, 2)], Cross);
}

// Options take no effect during a game, so each change below is made after TerminateGame. A
// restart reuses the layout of the last game but reads the number of players anew; the mode is
// read only by a new game.
void TestGameFlow::restartKeepsTheForbiddenCells() {
    TFormMain& window = Open();
    game->Choose("TwoPlayers");
    game->Choose("VerticalMode");
    GameWindowFixture::ScriptDraws({1}); // column 2
    window.MenuNewGameClick();
    // This cross gives the restart something to wipe: the later comparison covers the whole board,
    // so the mark must be gone while the forbidden cells stay.
    game->PressCell(0, 0);
    const TBoard vertical = BoardFromRows("....", "..#.", "..#.", "....");

    // A new mode, chosen between games, takes effect at the next new game,
    // not at a restart.
    game->Choose("TerminateGame");
    game->Choose("HorizontalMode");
    window.MenuRecommencerClick();
    QCOMPARE(Board, vertical);
    QCOMPARE(window.State(), Player1Turn);

    // Players and level apply at once on a restart.
    game->Choose("TerminateGame");
    game->Choose("OnePlayer");
    window.MenuRecommencerClick();
    QCOMPARE(PlayerCount, std::uint8_t(1));
    QCOMPARE(game->boxes.back().title, QStringLiteral("Commencement de la partie"));

    GameWindowFixture::ScriptDraws({0}); // row 1
    window.MenuNewGameClick();
    QCOMPARE(Board, BoardFromRows("....", ".##.", "....", "...."));
    QCOMPARE(window.Mode(), Horizontal);
}

// A restart skips the setup in custom mode. It plays on whatever cells are forbidden at that
// moment, none before the first game, and so takes the place of the right press.
void TestGameFlow::restartDuringSetupPlaysOnTheCellsSoFar() {
    TFormMain& window = Open();
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    window.MenuRecommencerClick(); // before any game: no forbidden cell, play at once
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Forbidden), 0);

    window.MenuNewGameClick();
    game->PressCell(2, 1);
    window.MenuRecommencerClick();
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Board, BoardFromRows("....", "..#.", "....", "...."));
}

// The rows must supply a "command" column with the names of actions, since the test looks each one
// up and triggers it.
void TestGameFlow::cancelledSearchNeverDelivers_data() {
    test::AddGameLeavingCommands();
}

void TestGameFlow::cancelledSearchNeverDelivers() {
    QFETCH(QString, command);
    // The reference engine at level 5 searches this opening for seconds.
    TComputerThread::SetEngine(SearchEngine::Reference);
    TFormMain& window = Open();
    game->Choose("Level5");
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ComputerTurn);
    // A QPointer turns null when its object is destroyed, so the test can follow the old thread
    // object after the window has let go of it.
    QPointer<TComputerThread> search = window.SearchThread();
    QVERIFY(search);

    // The scripted No has to go first: a command that starts another game would otherwise let the
    // computer begin again, and neither the player's turn nor the count of zero circles would
    // hold.
    game->answers.clear(); // Yes at a start question
    game->Action(qPrintable(command))->trigger();
    // The window must drop the old search at once, without waiting for it to finish. The old
    // object must still exist here, because a destroyed one would make the QPointer null and equal
    // to an empty SearchThread.
    QCOMPARE(window.SearchThread() == search, false);
    QTRY_VERIFY(search.isNull());
    QCOMPARE(TComputerThread::LiveCount(), 0);
    // A move already queued by the old thread would be delivered now. Without this call, finding
    // no circle would prove little.
    QCoreApplication::processEvents();
    QCOMPARE(Count(Circle), 0);
    if (command == "TerminateGame") {
        QCOMPARE(window.State(), NoGame);
        QCOMPARE(window.StatusText(), QStringLiteral("Partie annulée"));
        QCOMPARE(game->boxes.back().text, QStringLiteral("Partie annulée"));
        QVERIFY(game->OptionsEnabled());
    } else {
        QCOMPARE(window.State(), Player1Turn);
        QVERIFY(!game->OptionsEnabled());
    }
}

// The first column only selects which fault the test sets up; the second is the exact text
// expected in the error box.
void TestGameFlow::failedSearchShowsTheErrorAndTheGameGoesOn_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("thread not created")
        << "thread" << QStringLiteral("Impossible de créer le fil d'exécution de l'ordinateur.");
    QTest::newRow("no memory for the table") << "memory" << QStringLiteral("Mémoire insuffisante.");
}

void TestGameFlow::failedSearchShowsTheErrorAndTheGameGoesOn() {
    QFETCH(QString, failure);
    QFETCH(QString, message);
    // A failing check returns from the function at once. The destructor still runs then, so the
    // static settings do not spoil the tests that follow.
    struct Restore {
        ~Restore() {
            TComputerThread::SetStackSize(0);
            FastSearch::SetTableAllocator(nullptr);
        }
    } restore;
    if (failure == "thread")
        TComputerThread::SetStackSize(1); // a stack the system refuses
    else
        FastSearch::SetTableAllocator([](std::size_t, std::size_t) -> void* { return nullptr; });

    QCoreApplication::setApplicationName(QStringLiteral("Kadrel")); // as the program names itself
    TFormMain& window = Open();
    game->answers = {tovk::IDNO}; // the computer begins
    window.MenuNewGameClick();
    // The first box is the start question and the second the error. The wait is needed because a
    // failure may be reported only once the event loop runs.
    QTRY_COMPARE(game->boxes.size(), std::size_t(2));
    QCOMPARE(game->boxes[1].title, QStringLiteral("Kadrel"));
    QCOMPARE(game->boxes[1].text, message);
    QCOMPARE(game->boxes[1].flags, std::uint32_t(tovk::MB_ICONERROR | tovk::MB_OK));
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QCOMPARE(window.SearchThread(), nullptr);
    // A failed search makes no move and does not end the game, so it stays the computer's turn
    // until the player uses a menu command.
    QCOMPARE(window.State(), ComputerTurn);
    QCOMPARE(Count(Circle), 0);

    // The player can still end the game, and play the next one.
    game->Choose("TerminateGame");
    QCOMPARE(window.State(), NoGame);
    QVERIFY(game->OptionsEnabled());
    // The next game is played inside this same test, so the settings must be undone here already;
    // the guard object acts only on return.
    TComputerThread::SetStackSize(0);
    FastSearch::SetTableAllocator(nullptr);
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QTRY_COMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Circle), 1);
}

void TestGameFlow::ignoredPresses() {
    TFormMain& window = Open();
    // NoGame: nothing happens.
    game->PressCell(1, 1);
    QVERIFY(HasNoMarks());

    game->Choose("TwoPlayers");
    GameWindowFixture::ScriptDraws({0});
    window.MenuNewGameClick();
    const TBoard start = Board;
    // Pixel 120 belongs to no cell; forbidden cells cannot be played; right
    // presses outside the setup do nothing.
    QTest::mouseClick(game->ImageGame(), Qt::LeftButton, {}, QPoint(120, 10));
    QTest::mouseClick(game->ImageGame(), Qt::LeftButton, {}, QPoint(10, 120));
    game->PressCell(1, 1);
    game->PressCell(0, 0, Qt::RightButton);
    QCOMPARE(Board, start);
    QCOMPARE(window.State(), Player1Turn);
    game->PressCell(0, 0);
    game->PressCell(0, 0); // taken: player 2 stays to move
    QCOMPARE(window.State(), Player2Turn);
    QCOMPARE(Count(Cross), 1);
    QCOMPARE(Count(Circle), 0);

    // ComputerTurn: presses are ignored.
    TComputerThread::SetEngine(SearchEngine::Reference);
    game->Choose("TerminateGame");
    game->Choose("OnePlayer");
    game->Choose("Level5");
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ComputerTurn);
    game->PressCell(0, 0);
    QCOMPARE(Board[0], Empty);
    // Ending the game cancels the search that is still running, so the test does not leave it
    // behind.
    window.TerminateGameExecute();
}

// Setup, each player's turn, the computer's turn and no game have their own cursors. Both players'
// cursors have the same shape value, BitmapCursor, so only their pixmaps can tell them apart.
void TestGameFlow::cursorFollowsTheState() {
    TFormMain& window = Open();
    QWidget* board = game->ImageGame();
    QCOMPARE(board->cursor().shape(), Qt::ArrowCursor);
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    QCOMPARE(board->cursor().shape(), Qt::ForbiddenCursor);
    game->PressCell(0, 0, Qt::RightButton);
    QCOMPARE(board->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(board->cursor().hotSpot(), QPoint(16, 16));
    const QImage cross = board->cursor().pixmap().toImage();
    game->PressCell(0, 0);
    QCOMPARE(board->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(board->cursor().pixmap().toImage() != cross);

    game->Choose("TerminateGame");
    QCOMPARE(board->cursor().shape(), Qt::ArrowCursor);
    game->Choose("OnePlayer");
    game->Choose("DiagonalMode");
    TComputerThread::SetEngine(SearchEngine::Reference);
    game->Choose("Level5");
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QCOMPARE(board->cursor().shape(), Qt::WaitCursor);
    window.TerminateGameExecute();
    QCOMPARE(board->cursor().shape(), Qt::ArrowCursor);
}

void TestGameFlow::shortcutsWorkInEveryState() {
    TFormMain& window = Open();
    window.show();
    window.activateWindow();
    // Shortcuts are matched only in the active window, so the key presses must wait for the
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");

    QTest::keyClick(&window, Qt::Key_F2); // NoGame -> ForbidSetup
    QCOMPARE(window.State(), ForbidSetup);
    game->PressCell(3, 3);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier); // restart on the cells so far
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Board[CellIndex(3, 3)], Forbidden);
    QTest::keyClick(&window, Qt::Key_F1);
    QVERIFY(HelpViewer::Instance() && HelpViewer::Instance()->isVisible());
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier); // Terminer partie
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), QStringLiteral("Partie annulée"));
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier); // also in NoGame
    // Both presses of Ctrl+A showed a box, the second with no game to end. Two players get no
    // start question, so these are the only two.
    QCOMPARE(game->boxes.size(), std::size_t(2));

    // The NewGame action never acts: F2 belongs to the menu item.
    QVERIFY(game->Action("NewGame")->associatedObjects().isEmpty());

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
    // The help viewer is a window of its own and must not stay for later tests. Deleting a null
    // pointer does nothing, so this also works if it is already gone.
    delete HelpViewer::Instance();
}

void TestGameFlow::optionsAreRadioGroups() {
    Open();
    const char* levels[] = {"Level1", "Level2", "Level3", "Level4", "Level5"};
    game->Choose("Level3");
    game->Choose("Level3"); // choosing the checked one keeps it checked
    // QByteArray compares the characters; comparing the two const char pointers would compare
    // addresses.
    for (const char* level : levels)
        QCOMPARE(game->Action(level)->isChecked(), QByteArray(level) == "Level3");
    game->Choose("TwoPlayers");
    QVERIFY(!game->Action("OnePlayer")->isChecked());
    game->Choose("BorderMode");
    QVERIFY(!game->Action("DiagonalMode")->isChecked());
    // Choosing an option starts nothing.
    QCOMPARE(game->window->State(), NoGame);
    QVERIFY(game->boxes.empty());
}

// Two routes times five moments give ten rows. Both strings are also keys that the test compares
// literally, so a changed wording must be changed there too.
void TestGameFlow::optionsChangeOnlyBetweenGames_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("moment");
    for (const char* route : {"the action", "a screen reader's action"})
        for (const char* moment : {"a player's turn", "the setup", "the computer's turn",
                                   "the start question", "the end box"})
            QTest::addRow("%s, %s", route, moment) << route << moment;
}

void TestGameFlow::optionsChangeOnlyBetweenGames() {
    QFETCH(QString, route);
    QFETCH(QString, moment);
    TFormMain& window = Open();
    // The list touches the mode, the players and the level. With each starting choice below, at
    // least one entry in each of these groups differs from what is checked, so an option that
    // wrongly took effect would show.
    const QStringList options = {"VerticalMode", "CustomMode", "OnePlayer",
                                 "TwoPlayers",   "Level3",     "Level5"};
    const auto choose = [&](const QString& name) {
        if (route == "the action")
            game->Choose(qPrintable(name));
        else
            game->ChooseByAccessibleAction(qPrintable(name));
    };
    // Tries every option; true when none changed anything.
    const auto tryEveryOption = [&] {
        const QStringList before = game->CheckedOptions();
        bool unchanged = true;
        for (const QString& name : options) {
            choose(name);
            unchanged = unchanged && game->CheckedOptions() == before;
        }
        return unchanged;
    };

    TComputerThread::SetEngine(SearchEngine::Reference); // level 5: searches for seconds
    game->Choose(moment == "the setup" ? "CustomMode" : "HorizontalMode");
    game->Choose(moment == "a player's turn" || moment == "the setup" || moment == "the end box"
                     ? "TwoPlayers"
                     : "OnePlayer");
    game->Choose("Level5");
    if (moment == "the computer's turn")
        game->answers = {tovk::IDNO};
    // Starting from false and counting the attempts guards against an empty pass: if the expected
    // box never opened, the options would never be tried and both checks below would fail.
    bool unchanged = false;
    int boxes = 0;
    // For the two box moments the options must be tried while the box is open, inside
    // MenuNewGameClick or the last PressCell. By the time those calls return, the moment is over.
    game->whileBoxIsOpen = [&](const test::ShownBox& box) {
        if (moment == "the start question" || box.title == QStringLiteral("Partie terminée")) {
            ++boxes;
            unchanged = tryEveryOption();
        }
    };
    window.MenuNewGameClick();
    if (moment == "the end box") {
        // No draw is scripted, so the moves keep to the outer rows 0 and 3, away from the inner
        // cells a layout may forbid. Crosses complete (0, 0), (1, 0), (2, 0) with the fifth press,
        // which opens the end box.
        for (const QPoint cell :
             {QPoint(0, 0), QPoint(0, 3), QPoint(1, 0), QPoint(1, 3), QPoint(2, 0)})
            game->PressCell(cell.x(), cell.y());
    } else if (moment != "the start question") {
        ++boxes;
        unchanged = tryEveryOption();
    }
    QCOMPARE(boxes, 1);
    QVERIFY(unchanged);
    // The callback refers to local variables and must not outlive them. It also has to be gone
    // before the next command, whose box would otherwise try the options again.
    game->whileBoxIsOpen = {};

    // Between games every route changes them.
    if (window.State() != NoGame)
        game->Choose("TerminateGame");
    QVERIFY(game->OptionsEnabled());
    // Level 5 was selected before, so Level3 being checked shows that the same route works once no
    // game is running.
    choose(QStringLiteral("Level3"));
    QVERIFY(game->Action("Level3")->isChecked());
}

void TestGameFlow::menuHintsNeverReachTheStatusBar() {
    // The menu opened from the menu bar, and the pointer moved over each of
    // its items, as a player does: each hovered item sends its hint through
    // the menu bar to the window.
    TFormMain& window = Open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* menuBar = window.findChild<QMenuBar*>(QStringLiteral("MainMenu"));
    auto* gameMenu = window.findChild<QMenu*>(QStringLiteral("BigMenuGame"));
    menuBar->setActiveAction(gameMenu->menuAction());
    QTRY_VERIFY(gameMenu->isVisible());
    int hovered = 0;
    for (QAction* item : gameMenu->actions()) {
        // Separators and items without a tip have no hint to send, so hovering over them would
        // prove nothing.
        if (item->isSeparator() || item->statusTip().isEmpty() || !item->isEnabled())
            continue;
        QTest::mouseMove(gameMenu, gameMenu->actionGeometry(item).center());
        // Waiting for the item to become active shows that the hover really arrived; otherwise the
        // unchanged status text could simply mean that nothing had happened yet.
        QTRY_COMPARE(gameMenu->activeAction(), item);
        ++hovered;
        QCOMPARE(window.StatusText(), QStringLiteral("Aucune partie en cours"));
    }
    // The loop skips items, so this lower bound keeps the test from passing when hardly any were
    // hovered.
    QVERIFY(hovered >= 3);
    gameMenu->close();
}

void TestGameFlow::helpShowsTheFirstTopic() {
    Open();
    game->Choose("HelpTopics");
    HelpViewer* viewer = HelpViewer::Instance();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    // Only the end of the path is compared, because the folder depends on where the program was
    // built.
    QVERIFY(viewer->DocumentPath().endsWith(QStringLiteral("/Kadrel.html")));
    // The document ships beside the executable: its first topic shows the rules.
    QVERIFY(viewer->toPlainText().contains(QStringLiteral("4 × 4")));
    delete viewer;
}

// A period is added when the message ends in a letter or digit. One that already ends in
// punctuation keeps its ending, and an empty one stays empty, having no last character to judge.
void TestGameFlow::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Erreur"
                            << "Erreur.";
    QTest::newRow("digit") << "Erreur 5"
                           << "Erreur 5.";
    QTest::newRow("period") << "Erreur."
                            << "Erreur.";
    QTest::newRow("exclamation mark") << "Erreur !"
                                      << "Erreur !";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGameFlow::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

// The macro supplies main, with the application object that widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestGameFlow)
#include "tst_gameflow.moc"
