// Undo and redo in the window, offscreen: moves taken back and replayed in
// both kinds of game, during the computer's search, after the end of a game
// (which reopens it, and withdraws its result from the record), in the
// hand-made setup, and the commands that forget the history.
#include "BoardText.h"
#include "BoardView.h"
#include "GameWindowTest.h"

#include <QMenu>

using namespace kadrel;
using kadrel::test::BoardFromRows;
using kadrel::test::Count;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;

class TestUndoRedo : public GameWindowTest {
    Q_OBJECT

public:
    TestUndoRedo() : GameWindowTest(3) {}

private slots:
    void twoPlayersOneMoveAtATime();
    void aNewMoveForgetsTheUndoneOnes();
    void onePlayerTakesBackTheReplyWithTheMove();
    void undoDuringTheSearchCancelsIt();
    void theComputersFirstMoveStaysAlone_data();
    void theComputersFirstMoveStaysAlone();
    void undoReopensAFinishedGame_data();
    void undoReopensAFinishedGame();
    void setupTakesBackForbiddenCells();
    void commandsForgetTheHistory_data();
    void commandsForgetTheHistory();
    void anOptionChangedAfterTheEndForgetsTheGame_data();
    void anOptionChangedAfterTheEndForgetsTheGame();
    void shortcuts();

private:
    TFormMain& OpenTwoPlayers();
    bool CanUndo() const { return game->Action("UndoMove")->isEnabled(); }
    bool CanRedo() const { return game->Action("RedoMove")->isEnabled(); }
    void Undo() const { game->Choose("UndoMove"); }
    void Redo() const { game->Choose("RedoMove"); }
};

// A two-player game whose forbidden cells lie on the middle rows: the top
// and bottom rows are free.
TFormMain& TestUndoRedo::OpenTwoPlayers() {
    TFormMain& window = game->Open();
    game->Choose("TwoPlayers");
    game->Choose("HorizontalMode");
    window.MenuNewGameClick();
    return window;
}

namespace {

TBoard With(TBoard board, std::initializer_list<std::pair<QPoint, CellValue>> marks) {
    for (const auto& [cell, value] : marks)
        board[CellIndex(cell.x(), cell.y())] = value;
    return board;
}

} // namespace

void TestUndoRedo::twoPlayersOneMoveAtATime() {
    TFormMain& window = OpenTwoPlayers();
    const TBoard start = Board;
    QVERIFY(!CanUndo());
    game->PressCell(0, 0);
    game->PressCell(1, 0);
    game->PressCell(3, 3);
    const TBoard afterThree = Board;
    QVERIFY(CanUndo());
    QVERIFY(!CanRedo());

    Undo();
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Board, With(start, {{{0, 0}, Cross}, {{1, 0}, Circle}}));
    QCOMPARE(window.StatusText(), QStringLiteral("Tour du joueur 1"));
    Undo();
    QCOMPARE(window.State(), Player2Turn);
    QCOMPARE(Count(Cross), 1);
    Undo();
    QCOMPARE(Board, start);
    QVERIFY(!CanUndo());
    QVERIFY(CanRedo());
    QImage drawn;
    PaintBoard(drawn, start);
    QCOMPARE(window.BoardPicture(), drawn); // what the player sees

    Redo();
    Redo();
    Redo();
    QCOMPARE(Board, afterThree);
    QCOMPARE(window.State(), Player2Turn);
    QVERIFY(!CanRedo());
}

void TestUndoRedo::aNewMoveForgetsTheUndoneOnes() {
    OpenTwoPlayers();
    const TBoard start = Board;
    game->PressCell(0, 0);
    game->PressCell(1, 0);
    Undo();
    QVERIFY(CanRedo());
    game->PressCell(2, 3);
    QVERIFY(!CanRedo());
    QCOMPARE(Board, With(start, {{{0, 0}, Cross}, {{2, 3}, Circle}}));
}

void TestUndoRedo::onePlayerTakesBackTheReplyWithTheMove() {
    TFormMain& window = game->Open();
    game->Choose("CustomMode");
    window.MenuNewGameClick();
    game->PressCell(3, 3);                  // one forbidden cell
    game->PressCell(0, 0, Qt::RightButton); // Yes: player 1 begins
    const TBoard start = Board;
    game->PressCell(0, 0);
    QTRY_COMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Circle), 1);
    const TBoard afterReply = Board;

    Undo();
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Board, start);
    QVERIFY(!game->OptionsEnabled());
    // Undo goes no further back than play: to the setup, one cell at a time.
    QVERIFY(CanUndo());
    Redo();
    QCOMPARE(Board, afterReply);
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(window.SearchThread(), nullptr);
}

void TestUndoRedo::undoDuringTheSearchCancelsIt() {
    // The reference engine at level 5 searches this opening for seconds.
    TComputerThread::SetEngine(SearchEngine::Reference);
    TFormMain& window = game->Open();
    game->Choose("Level5");
    window.MenuNewGameClick(); // Diagonal: two inner cells forbidden
    const TBoard start = Board;
    game->PressCell(0, 0);
    QCOMPARE(window.State(), ComputerTurn);
    QPointer<TComputerThread> search = window.SearchThread();
    QVERIFY(search);

    Undo();
    QCOMPARE(window.State(), Player1Turn);
    QCOMPARE(Board, start);
    QCOMPARE(window.SearchThread(), nullptr);
    QTRY_VERIFY(search.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(Board, start); // the cancelled search delivered nothing

    // Redo plays the move again, and the computer searches again.
    TComputerThread::SetEngine(SearchEngine::Fast);
    QVERIFY(CanRedo());
    Redo();
    QCOMPARE(Count(Cross), 1);
    QTRY_COMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Circle), 1);
}

void TestUndoRedo::theComputersFirstMoveStaysAlone_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("a random layout") << "DiagonalMode";
    QTest::newRow("after the hand-made setup") << "CustomMode";
}

void TestUndoRedo::theComputersFirstMoveStaysAlone() {
    QFETCH(QString, mode);
    TFormMain& window = game->Open();
    game->Choose(qPrintable(mode));
    game->answers = {tovk::IDNO}; // the computer begins
    window.MenuNewGameClick();
    if (mode == "CustomMode") {
        game->PressCell(1, 1);
        game->PressCell(0, 0, Qt::RightButton);
    }
    QTRY_COMPARE(window.State(), Player1Turn);
    QCOMPARE(Count(Circle), 1);
    QVERIFY(!CanUndo());
    game->Choose("UndoMove"); // a disabled command does nothing
    QCOMPARE(Count(Circle), 1);
    QCOMPARE(window.State(), Player1Turn);

    // A move and its reply go back together, and no further.
    const TBoard afterOpening = Board;
    const auto empty = std::find(Board.begin(), Board.end(), Empty) - Board.begin();
    game->PressCell(CellColumn(int(empty)), CellRow(int(empty)));
    QTRY_VERIFY(window.State() != ComputerTurn);
    QVERIFY(CanUndo());
    Undo();
    QCOMPARE(Board, afterOpening);
    QVERIFY(!CanUndo());
}

void TestUndoRedo::undoReopensAFinishedGame_data() {
    QTest::addColumn<QString>("lastMove"); // who completes the line
    QTest::newRow("player 1 wins") << "cross";
    QTest::newRow("player 2 wins") << "circle";
}

void TestUndoRedo::undoReopensAFinishedGame() {
    QFETCH(QString, lastMove);
    TFormMain& window = OpenTwoPlayers();
    const auto wins = [&] { return window.Statistics().Table().counts[TwoPlayersKind]; };
    // Crosses on the top row, circles on the bottom one; one side completes its line.
    game->PressCell(0, 0);
    game->PressCell(0, 3);
    game->PressCell(1, 0);
    game->PressCell(1, 3);
    if (lastMove == QLatin1String("circle"))
        game->PressCell(3, 1);
    const int column = lastMove == QLatin1String("circle") ? 1 : 0; // of the record
    const TBoard beforeLast = Board;
    const TurnState turnBeforeLast = window.State();
    game->PressCell(2, column == 1 ? 3 : 0);
    QCOMPARE(window.State(), NoGame);
    QVERIFY(game->OptionsEnabled());
    const QString end = window.StatusText();
    QCOMPARE(wins()[column], 1u);
    const std::size_t boxes = game->boxes.size();

    Undo();
    QCOMPARE(Board, beforeLast);
    QCOMPARE(window.State(), turnBeforeLast);
    QCOMPARE(window.StatusText(), turnBeforeLast == Player1Turn
                                      ? QStringLiteral("Tour du joueur 1")
                                      : QStringLiteral("Tour du joueur 2"));
    QVERIFY(!game->OptionsEnabled());
    QCOMPARE(wins()[column], 0u); // the result is withdrawn

    // Redo ends it again, as the move did.
    Redo();
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(window.StatusText(), end);
    QVERIFY(game->OptionsEnabled());
    QCOMPARE(game->boxes.size(), boxes + 1);
    QCOMPARE(game->boxes.back().text, end);
    QCOMPARE(wins()[column], 1u);
}

void TestUndoRedo::setupTakesBackForbiddenCells() {
    TFormMain& window = game->Open();
    game->Choose("CustomMode");
    window.MenuNewGameClick();
    QVERIFY(!CanUndo());
    game->PressCell(1, 1);
    game->PressCell(2, 2);
    Undo();
    QCOMPARE(window.State(), ForbidSetup);
    QCOMPARE(Board, BoardFromRows("....", ".#..", "....", "...."));
    Undo();
    QCOMPARE(Board, TBoard{});
    QVERIFY(!CanUndo());
    Redo();
    QCOMPARE(Board, BoardFromRows("....", ".#..", "....", "...."));
    QCOMPARE(window.State(), ForbidSetup);
}

void TestUndoRedo::commandsForgetTheHistory_data() {
    test::AddGameLeavingCommands();
}

void TestUndoRedo::commandsForgetTheHistory() {
    QFETCH(QString, command);
    OpenTwoPlayers();
    game->PressCell(0, 0);
    game->PressCell(1, 0);
    Undo();
    QVERIFY(CanUndo());
    QVERIFY(CanRedo());
    game->Choose(qPrintable(command));
    QVERIFY(!CanUndo());
    QVERIFY(!CanRedo());
}

void TestUndoRedo::anOptionChangedAfterTheEndForgetsTheGame_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("forgets");
    QTest::newRow("players") << "OnePlayer" << true;
    QTest::newRow("level") << "Level3" << true;
    QTest::newRow("mode") << "VerticalMode" << true;
    QTest::newRow("the option already chosen") << "TwoPlayers" << false;
}

void TestUndoRedo::anOptionChangedAfterTheEndForgetsTheGame() {
    QFETCH(QString, option);
    QFETCH(bool, forgets);
    TFormMain& window = OpenTwoPlayers();
    // Crosses complete the top row.
    for (const QPoint cell : {QPoint(0, 0), QPoint(0, 3), QPoint(1, 0), QPoint(1, 3), QPoint(2, 0)})
        game->PressCell(cell.x(), cell.y());
    QCOMPARE(window.State(), NoGame);
    const TBoard end = Board;
    QVERIFY(CanUndo());

    game->Choose(qPrintable(option));
    QCOMPARE(CanUndo(), !forgets);
    Undo();
    // A game reopened with other options than the menu shows would play by
    // options the player no longer sees.
    QCOMPARE(window.State(), forgets ? NoGame : Player1Turn);
    QCOMPARE(Board == end, forgets);
    QCOMPARE(game->OptionsEnabled(), forgets);
}

void TestUndoRedo::shortcuts() {
    TFormMain& window = OpenTwoPlayers();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    game->PressCell(0, 0);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Count(Cross), 0);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Count(Cross), 1);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Count(Cross), 1);
}

QTEST_MAIN(TestUndoRedo)
#include "tst_undoredo.moc"
