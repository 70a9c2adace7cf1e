// What the main window tells of its game, offscreen: the events that the
// additions (the record of results, the undo history, a screen reader's
// announcements) follow. Each happening is told once, in order: a game that
// began, each position the game reaches that differs from the one it was in
// (and the first of every game), the end, the reopening by undo. An event
// that changes nothing tells nothing. Presses go through the board view, as a
// player's do.
#include "BoardText.h"
#include "GameWindowTest.h"

#include <QStringList>

using namespace kadrel;
using kadrel::test::BoardRowText;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;

class TestGameEvents : public GameWindowTest {
    Q_OBJECT

public:
    TestGameEvents() : GameWindowTest(3) {}

private slots:
    void eachHappeningIsToldOnce_data();
    void eachHappeningIsToldOnce();
    void eachGameOverIsToldOnce_data();
    void eachGameOverIsToldOnce();
    void marksThatTheFlowHasNotDrawnAreNeverTold();

private:
    // Opens the window and writes down every event it tells.
    TFormMain& OpenAndListen();
    // Plays the script's words: a cell "x,y" pressed with the left button,
    // "right" (a right press), "edge" (a press on the white line that no cell
    // covers), "twice x,y" (two presses on the cell), "close" (the window
    // closed), or a command's action.
    void Play(const QString& script);

    QStringList told_;
};

TFormMain& TestGameEvents::OpenAndListen() {
    TFormMain& window = game->Open();
    told_.clear();
    connect(&window, &TFormMain::gameBegan, this, [this] { told_ << QStringLiteral("began"); });
    connect(&window, &TFormMain::positionChanged, this, [this](const GamePoint& position) {
        QString text =
            BoardRowText(position.board) + QStringLiteral(" state %1").arg(position.state);
        if (position.state == NoGame)
            text += QStringLiteral(" outcome %1").arg(position.outcome);
        told_ << text;
    });
    connect(&window, &TFormMain::gameEnded, this,
            [this](Outcome outcome) { told_ << QStringLiteral("ended %1").arg(outcome); });
    connect(&window, &TFormMain::gameReopened, this,
            [this] { told_ << QStringLiteral("reopened"); });
    return window;
}

void TestGameEvents::Play(const QString& script) {
    BoardView* view = game->ImageGame();
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("close")) {
            game->window.reset();
        } else if (word == QLatin1String("right")) {
            game->PressCell(0, 0, Qt::RightButton);
        } else if (word == QLatin1String("edge")) {
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(BoardPictureSize - 1, 10));
        } else if (word.contains(QLatin1Char(','))) {
            game->PressCell(word.section(QLatin1Char(','), 0, 0).toInt(),
                            word.section(QLatin1Char(','), 1, 1).toInt());
        } else {
            game->Choose(qPrintable(word));
        }
    }
}

void TestGameEvents::eachHappeningIsToldOnce_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("told");
    // Two players on the Horizontal layout drawn as 0: row 1 has (1, 1) and
    // (2, 1) forbidden; the top and bottom rows are free.
    const QString start = QStringLiteral(".....##.........");
    const auto position = [](const char* rows, TurnState state) {
        return QStringLiteral("%1 state %2").arg(QLatin1String(rows)).arg(state);
    };
    const auto end = [](const char* rows, Outcome outcome) {
        return QStringLiteral("%1 state %2 outcome %3")
            .arg(QLatin1String(rows))
            .arg(NoGame)
            .arg(outcome);
    };
    const auto ended = [](Outcome outcome) { return QStringLiteral("ended %1").arg(outcome); };
    const QString began = QStringLiteral("began");
    const QString p0 = start + QStringLiteral(" state %1").arg(Player1Turn);
    // Crosses complete the top row; circles answer on the bottom one.
    const QString crossesWin = QStringLiteral("MenuNewGame 0,0 0,3 1,0 1,3 2,0");
    const QString beforeTheWin = position("XX...##.....OO..", Player1Turn);
    const QString theWin = end("XXX..##.....OO..", Player1Won);
    const QStringList wonGame = {began,
                                 p0,
                                 position("X....##.........", Player2Turn),
                                 position("X....##.....O...", Player1Turn),
                                 position("XX...##.....O...", Player2Turn),
                                 beforeTheWin,
                                 theWin,
                                 ended(Player1Won)};

    QTest::newRow("presses with no game") << "0,0 right edge" << QStringList{};
    QTest::newRow("a move, then presses that change nothing")
        << "MenuNewGame 0,0 0,0 1,1 edge right"
        << QStringList{began, p0, position("X....##.........", Player2Turn)};
    QTest::newRow("a win: its end once, then the end") << crossesWin + " 2,0" << wonGame;
    QTest::newRow("a restart that looks the same is a new game")
        << "MenuNewGame MenuRecommencer" << QStringList{began, p0, began, p0};
    QTest::newRow("undo reopens the game, redo ends it again")
        << crossesWin + " UndoMove RedoMove"
        << wonGame +
               QStringList{QStringLiteral("reopened"), beforeTheWin, theWin, ended(Player1Won)};
    QTest::newRow("the hand-made setup")
        << "CustomMode MenuNewGame 3,3 3,3 right"
        << QStringList{began, position("................", ForbidSetup),
                       position("...............#", ForbidSetup),
                       position("...............#", Player1Turn)};
    QTest::newRow("Terminer partie, twice")
        << "MenuNewGame TerminateGame TerminateGame"
        << QStringList{began, p0, end(".....##.........", Cancelled), ended(Cancelled),
                       ended(Cancelled)};
}

void TestGameEvents::eachHappeningIsToldOnce() {
    QFETCH(QString, script);
    QFETCH(QStringList, told);
    OpenAndListen();
    game->Choose("TwoPlayers");
    game->Choose("HorizontalMode");
    GameWindowFixture::ScriptDraws({0});
    Play(script);
    QCOMPARE(told_, told);
}

void TestGameEvents::eachGameOverIsToldOnce_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("told");
    // As above: two players, crosses complete the top row in five moves.
    const QString crossesWin = QStringLiteral("MenuNewGame 0,0 0,3 1,0 1,3 2,0");
    const auto over = [](int number, Outcome outcome, int moves) {
        return QStringLiteral("over %1 outcome %2 moves %3").arg(number).arg(outcome).arg(moves);
    };
    const QString withdrawn = QStringLiteral("withdrawn 1");

    QTest::newRow("a win") << crossesWin + " 2,0" << QStringList{over(1, Player1Won, 5)};
    QTest::newRow("abandoned by a new game")
        << "MenuNewGame 0,0 MenuNewGame" << QStringList{over(1, Cancelled, 1)};
    QTest::newRow("abandoned by a restart")
        << "MenuNewGame 0,0 0,3 MenuRecommencer" << QStringList{over(1, Cancelled, 2)};
    QTest::newRow("no move, nothing over")
        << "MenuNewGame MenuNewGame TerminateGame" << QStringList{};
    QTest::newRow("the hand-made setup is no move")
        << "CustomMode MenuNewGame 3,3 MenuNewGame" << QStringList{};
    QTest::newRow("Terminer partie after a move, twice")
        << "MenuNewGame 0,0 TerminateGame TerminateGame" << QStringList{over(1, Cancelled, 1)};
    QTest::newRow("the window closed during a game")
        << "MenuNewGame 0,0 0,3 close" << QStringList{over(1, Cancelled, 2)};
    QTest::newRow("the window closed after the end")
        << crossesWin + " close" << QStringList{over(1, Player1Won, 5)};
    QTest::newRow("undo reopens the game, redo ends it again")
        << crossesWin + " UndoMove RedoMove"
        << QStringList{over(1, Player1Won, 5), withdrawn, over(1, Player1Won, 5)};
    QTest::newRow("undo reopens the game, a new game abandons it")
        << crossesWin + " UndoMove MenuNewGame"
        << QStringList{over(1, Player1Won, 5), withdrawn, over(1, Cancelled, 4)};
    QTest::newRow("undo twice reopens once")
        << crossesWin + " UndoMove UndoMove TerminateGame"
        << QStringList{over(1, Player1Won, 5), withdrawn, over(1, Cancelled, 3)};
    QTest::newRow("the next game has its own number")
        << crossesWin + " MenuNewGame 0,0 TerminateGame"
        << QStringList{over(1, Player1Won, 5), over(2, Cancelled, 1)};
}

void TestGameEvents::eachGameOverIsToldOnce() {
    QFETCH(QString, script);
    QFETCH(QStringList, told);
    TFormMain& window = game->Open();
    told_.clear();
    connect(&window, &TFormMain::gameOver, this, [this](const GameOver& over) {
        QCOMPARE(over.record.date, QDate::currentDate());
        told_ << QStringLiteral("over %1 outcome %2 moves %3")
                     .arg(over.number)
                     .arg(over.record.outcome.value_or(NoWinner))
                     .arg(over.record.moves.size());
    });
    connect(&window, &TFormMain::gameOverWithdrawn, this,
            [this](int number) { told_ << QStringLiteral("withdrawn %1").arg(number); });
    game->Choose("TwoPlayers");
    game->Choose("HorizontalMode");
    GameWindowFixture::ScriptDraws({0, 0});
    Play(script);
    QCOMPARE(told_, told);
}

void TestGameEvents::marksThatTheFlowHasNotDrawnAreNeverTold() {
    // During the computer's turn the flow leaves the board alone; a search
    // that put its tentative marks on it would be seen by nothing: not the
    // picture, not screen readers, not the coach, not the additions.
    TComputerThread::SetEngine(SearchEngine::Reference); // level 5: searches for seconds
    TFormMain& window = OpenAndListen();
    game->Choose("Level5");
    game->answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ComputerTurn);
    const QImage picture = window.BoardPicture();
    const TBoard drawn = Board;
    const QStringList toldBefore = told_;

    const int tentative = int(std::find(Board.begin(), Board.end(), Empty) - Board.begin());
    Board[tentative] = Circle;
    game->PressCell(CellColumn(tentative), CellRow(tentative));
    game->PressCell(3, 3, Qt::RightButton);
    game->Choose("ShowAnalysis");
    game->Choose("Hint");
    QCOMPARE(window.BoardPicture(), picture);
    QCOMPARE(game->ImageGame()->Cells(), drawn);
    QVERIFY(game->ImageGame()->Coach().IsEmpty());
    QCOMPARE(told_, toldBefore);

    Board[tentative] = Empty;
    game->Choose("TerminateGame");
}

QTEST_MAIN(TestGameEvents)
#include "tst_gameevents.moc"
