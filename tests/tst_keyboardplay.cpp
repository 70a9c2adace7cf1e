// The game played with the keyboard alone on the real main window, offscreen:
// keys typed into the window reach the board through the focus, as a player's
// do; the focus frame and what a mouse player sees.
#include "BoardView.h"
#include "GameWindowTest.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace kadrel;
using kadrel::test::Count;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;
using kadrel::test::Grabbed;

namespace {

// The board picture as a mouse player sees it for the current board.
QImage MousePlayerPicture() {
    QImage picture;
    PaintBoard(picture, Board);
    return picture;
}

} // namespace

class TestKeyboardPlay : public GameWindowTest {
    Q_OBJECT

public:
    TestKeyboardPlay() : GameWindowTest(5) {}

private slots:
    void boardHasTheFocusWhenTheWindowOpens();
    void twoPlayersPlayAWholeGameWithKeys();
    void keysPressAsTheMouseInEveryState();
    void autoRepeatPressesOnce();
    void keysNeverActWhileABoxIsOpen();
    void menuShortcutsStillWork();
    void frameOnlyAfterAKeyUntilTheNextMousePress();

private:
};

void TestKeyboardPlay::boardHasTheFocusWhenTheWindowOpens() {
    game->OpenShown();
    QCOMPARE(QApplication::focusWidget(), game->ImageGame());
    QCOMPARE(game->ImageGame()->FocusedCell(), QPoint(0, 0));
    QVERIFY(!game->ImageGame()->ShowsFocusFrame());
    // Tab has nowhere else to go: the board keeps the focus.
    game->Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), game->ImageGame());
}

void TestKeyboardPlay::twoPlayersPlayAWholeGameWithKeys() {
    TFormMain& window = game->OpenShown();
    BoardView* board = game->ImageGame();
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    game->Key(Qt::Key_F2);
    QCOMPARE(window.State(), ForbidSetup);

    // Up and Left from the top-left cell wrap to the bottom-right one.
    game->Keys({Qt::Key_Up, Qt::Key_Left});
    QCOMPARE(board->FocusedCell(), QPoint(3, 3));
    game->Key(Qt::Key_Return); // forbids the cell
    game->Key(Qt::Key_Space);  // a forbidden cell stays forbidden
    QCOMPARE(Board[CellIndex(3, 3)], Forbidden);
    QCOMPARE(window.State(), ForbidSetup);
    game->Key(Qt::Key_Return, Qt::ControlModifier); // ends the setup
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Forbidden), 1);

    // Right and Down wrap back to the top-left cell.
    game->Keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Space});
    QCOMPARE(Board[CellIndex(0, 0)], Cross);
    QCOMPARE(window.State(), Player2Turn);
    game->Keys({Qt::Key_Down, Qt::Key_Enter});
    QCOMPARE(Board[CellIndex(0, 1)], Circle);
    game->Keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Space});
    QCOMPARE(Board[CellIndex(1, 0)], Cross);
    game->Keys({Qt::Key_Down, Qt::Key_Space});
    QCOMPARE(Board[CellIndex(1, 1)], Circle);
    game->Keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Return});
    QCOMPARE(Board[CellIndex(2, 0)], Cross);

    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), QStringLiteral("Le joueur 1 a gagné"));
    QCOMPARE(game->boxes.size(), std::size_t(1));
    QCOMPARE(game->boxes[0].text, QStringLiteral("Le joueur 1 a gagné"));
    // The picture is the one a mouse player gets for the same game.
    QCOMPARE(window.BoardPicture(), MousePlayerPicture());
}

void TestKeyboardPlay::keysPressAsTheMouseInEveryState() {
    TFormMain& window = game->OpenShown();
    // NoGame: nothing happens, not even with Ctrl+Enter.
    game->Keys({Qt::Key_Space, Qt::Key_Return});
    game->Key(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Count(Empty), CellCount);
    QCOMPARE(window.State(), NoGame);

    // A player's turn: Ctrl+Enter is a right press and does nothing; a
    // forbidden cell cannot be played.
    game->Choose("TwoPlayers");
    GameWindowFixture::ScriptDraws({0}); // diagonal: (1, 1) and (2, 2)
    window.MenuNewGameClick();
    const TBoard start = Board;
    game->Key(Qt::Key_Return, Qt::ControlModifier);
    game->Keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Space});
    QCOMPARE(Board, start);
    QCOMPARE(window.State(), Player1Turn);

    // The computer's turn: keys press nothing.
    TComputerThread::SetEngine(SearchEngine::Reference);
    game->Choose("TerminateGame");
    game->Choose("OnePlayer");
    game->Choose("Level5");
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ComputerTurn);
    game->Keys({Qt::Key_Left, Qt::Key_Space, Qt::Key_Enter});
    QCOMPARE(Board[CellIndex(0, 1)], Empty);
    QCOMPARE(window.State(), ComputerTurn);
    window.TerminateGameExecute();

    // The setup: with both keys' buttons, as with the mouse, Ctrl+Enter on an
    // empty cell starts play and leaves the cell empty (only the right button).
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    game->Key(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Forbidden), 0);
}

void TestKeyboardPlay::autoRepeatPressesOnce() {
    TFormMain& window = game->OpenShown();
    QSignalSpy cellPressed(game->ImageGame(), &BoardView::cellPressed);
    game->Choose("TwoPlayers");
    game->Choose("CustomMode");
    window.MenuNewGameClick();
    QTest::keyPress(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(Board[CellIndex(0, 0)], Forbidden);
    // A held key repeats: the repeats press nothing, as a held mouse button
    // does; the arrows still move.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(game->ImageGame(), &repeat);
    QKeyEvent repeatedMove(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(game->ImageGame(), &repeatedMove);
    QApplication::sendEvent(game->ImageGame(), &repeat);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(cellPressed.count(), 1);
    QCOMPARE(Board[CellIndex(1, 0)], Empty);
    QCOMPARE(game->ImageGame()->FocusedCell(), QPoint(1, 0));
    QCOMPARE(window.State(), ForbidSetup);
}

void TestKeyboardPlay::keysNeverActWhileABoxIsOpen() {
    TFormMain& window = game->OpenShown();
    BoardView* board = game->ImageGame();
    game->Choose("TwoPlayers");
    GameWindowFixture::ScriptDraws({0}); // diagonal: (1, 1) and (2, 2)
    window.MenuNewGameClick();
    // Crosses on (0, 0) and (1, 0), circles on (0, 1) and (0, 2).
    game->Keys({Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Right,
                Qt::Key_Space, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Up,
                Qt::Key_Up, Qt::Key_Right, Qt::Key_Right});
    QCOMPARE(board->FocusedCell(), QPoint(2, 0));

    // The winning move opens the real end box; keys typed into the main
    // window while it is open do nothing, shortcuts included.
    tovk::SetMessageBoxResponder({});
    bool sawTheBox = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        sawTheBox = true;
        game->Keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Space});
        game->Key(Qt::Key_F2);
        box->defaultButton()->click();
    });
    game->Key(Qt::Key_Space);
    QVERIFY(sawTheBox);
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), QStringLiteral("Le joueur 1 a gagné"));
    QCOMPARE(board->FocusedCell(), QPoint(2, 0));
    QCOMPARE(Count(Cross), 3);
    QCOMPARE(Count(Circle), 2);
}

void TestKeyboardPlay::menuShortcutsStillWork() {
    TFormMain& window = game->OpenShown();
    game->Choose("TwoPlayers");
    game->Keys({Qt::Key_Right, Qt::Key_Space});
    game->Key(Qt::Key_F2);
    QCOMPARE(window.State(), Player1Turn);
    game->Key(Qt::Key_Space);
    QCOMPARE(window.State(), Player2Turn);
    game->Key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Cross), 0);
    game->Key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), QStringLiteral("Partie annulée"));
    QCOMPARE(QApplication::focusWidget(), game->ImageGame());
    game->Key(Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
}

void TestKeyboardPlay::frameOnlyAfterAKeyUntilTheNextMousePress() {
    TFormMain& window = game->OpenShown();
    BoardView* board = game->ImageGame();
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    game->PressCell(2, 1);
    QVERIFY(!board->ShowsFocusFrame());
    QCOMPARE(Grabbed(board), window.BoardPicture());

    game->Key(Qt::Key_Right);
    QVERIFY(board->ShowsFocusFrame());
    const QImage framed = Grabbed(board);
    QVERIFY(framed != window.BoardPicture());
    const QColor highlight = board->palette().color(QPalette::Highlight);
    QCOMPARE(framed.pixelColor(30, 0), highlight); // the corner of cell (1, 0)
    QCOMPARE(framed.pixelColor(59, 29), highlight);
    QCOMPARE(framed.pixelColor(29, 0), window.BoardPicture().pixelColor(29, 0));
    // The frame is the view's: the board picture stays the mouse player's.
    QCOMPARE(window.BoardPicture(), MousePlayerPicture());

    game->PressCell(0, 3); // also a move: the frame goes, the picture shows the move
    QVERIFY(!board->ShowsFocusFrame());
    QCOMPARE(Board[CellIndex(0, 3)], Circle);
    QCOMPARE(Grabbed(board), window.BoardPicture());
    QCOMPARE(window.BoardPicture(), MousePlayerPicture());
}

QTEST_MAIN(TestKeyboardPlay)
#include "tst_keyboardplay.moc"
