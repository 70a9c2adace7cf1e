// A random player on the real main window, offscreen: thousands of seeded
// random events (presses of either or both buttons anywhere on the board, the
// board's keys, every command of the menus by its item and by its shortcut,
// options chosen by their actions and as a screen reader does, at any
// moment, the analysis switched on and off, hints,
// closing and reopening the window, and random answers to every box). After
// each event, and while each box is open, the game's invariants are checked
// against a small model of what the player has seen:
// - the board is legal, and no mark follows a completed line;
// - marks change only by a move of the side to move, a new game or a restart,
//   or undo and redo to a position the game has shown;
// - the options change between games only;
// - the status bar shows the state's text, an outcome, or the hint of the
//   position on screen, asked for in that position;
// - the coach's marks and hint are those of a fresh analysis of the position
//   and the side to move, and there are none while no side is to move;
// - undo then redo comes back to the same position;
// - the record of results holds the model's counts, in memory and on disk;
// - no computer move arrives after its search was cancelled.
//
// KADREL_RANDOM_EVENTS sets the number of events, KADREL_RANDOM_SEED the seed;
// a failing run prints both, with the last events.
#include "BoardText.h"
#include "Coach.h"
#include "GameWindowTest.h"
#include "HelpViewer.h"
#include "OptionActions.h"
#include "StatisticsDescription.h"
#include "StatisticsFile.h"
#include "TestFiles.h"
#include "TestSettings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

using namespace kadrel;
using kadrel::test::BoardRowText;
using kadrel::test::Count;
using kadrel::test::GameWindowTest;

namespace {

constexpr int DefaultEvents = test::SlowBuild ? 1500 : 10000;
constexpr unsigned DefaultSeed = 2026;

// How long a wait for the computer's move may last: a safety net, never a
// measure of speed.
constexpr int PatienceMs = 60000;

// What a command does to the game, as the model sees it.
// (An end the model reads from the positions the game goes through.)
enum class Effect : std::uint8_t { None, Begins, Restarts, Undoes, Redoes, OpensABox };

struct Command {
    const char* action;
    const char* shortcut; // empty: reached through its menu item only
    Effect effect;
};

constexpr std::array<Command, 12> Commands = {{
    {"MenuNewGame", "F2", Effect::Begins},
    {"MenuRecommencer", "Ctrl+R", Effect::Restarts},
    {"TerminateGame", "Ctrl+A", Effect::None},
    {"UndoMove", "Ctrl+Z", Effect::Undoes},
    {"RedoMove", "Ctrl+Y", Effect::Redoes},
    {"RedoMove", "Ctrl+Shift+Z", Effect::Redoes},
    {"Hint", "Ctrl+H", Effect::None},
    {"ShowAnalysis", "", Effect::None},
    {"HelpTopics", "F1", Effect::None},
    {"Statistics", "", Effect::OpensABox},
    {"About", "", Effect::OpensABox},
    {"CompLibOptions", "", Effect::None},
}};

// Every option of the three groups, by its action's name.
QList<QByteArray> OptionNames() {
    QList<QByteArray> names;
    const auto add = [&names](const auto& options) {
        for (const auto& option : options)
            names << QByteArray(option.action.data(), qsizetype(option.action.size()));
    };
    add(ModeOptions);
    add(PlayersOptions);
    add(LevelOptions);
    return names;
}

struct BoardKeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
constexpr std::array<BoardKeyPress, 8> BoardKeyPresses = {{
    {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},
    {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},
    {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Return, Qt::ControlModifier},
}};

// The lines of three adjacent cells, found afresh: which marks completed one.
bool HasLineOf(const TBoard& board, CellValue mark) {
    const auto at = [&](int x, int y) {
        return x >= 0 && x < BoardSide && y >= 0 && y < BoardSide && board[CellIndex(x, y)] == mark;
    };
    const std::array<QPoint, 4> directions = {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1),
                                              QPoint(1, -1)};
    for (int x = 0; x < BoardSide; ++x)
        for (int y = 0; y < BoardSide; ++y)
            for (const QPoint d : directions)
                if (at(x, y) && at(x + d.x(), y + d.y()) && at(x + 2 * d.x(), y + 2 * d.y()))
                    return true;
    return false;
}

int Marks(const TBoard& board) {
    return Count(Cross, board) + Count(Circle, board);
}

TBoard ForbiddenOf(TBoard board) {
    for (CellValue& cell : board)
        if (cell != Forbidden)
            cell = Empty;
    return board;
}

// The only change is one `value` put on an Empty cell.
bool OneAdded(const TBoard& before, const TBoard& after, CellValue value) {
    int changed = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (before[i] == after[i])
            continue;
        if (before[i] != Empty || after[i] != value)
            return false;
        ++changed;
    }
    return changed == 1;
}

// A key pressed and released on the window, handled at once, as QTest's keys
// are, but without running the event queue after it: a move the computer has
// found arrives at the next event that runs the queue, whatever the threads'
// timing.
void SendKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text);
}

// The column of the record for an end text of the status bar.
std::optional<ResultColumn> ColumnOfEnd(const QString& status) {
    for (int outcome = 0; outcome < OutcomeCount; ++outcome)
        if (status == Text(OutcomeTexts[outcome]))
            return OutcomeColumns[outcome];
    return std::nullopt;
}

// How the status bar's advice begins: "Conseil : ".
QString AdviceStart() {
    const CoachMark draw{CoachMark::Draw, 0};
    return HintText(draw).chopped(MarkDescription(draw).size());
}

// What the player sees of the game at one moment.
struct Seen {
    TBoard board{};
    TurnState state = NoGame;
    QString status;
};

} // namespace

class TestRandomPlayer : public GameWindowTest {
    Q_OBJECT

public:
    TestRandomPlayer() : GameWindowTest(DefaultSeed) {}

private slots:
    void playsAtRandom();
    void cleanup();

private:
    TFormMain& Window() const { return *game->window; }
    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Draw(100) < percent; }
    void Log(const QString& event);

    // One random event, and the checks after it.
    void PlayOneEvent();
    void MakeTheWindowActive();
    void Press();
    void PressKey();
    void RunCommand(const Command& command);
    void ChooseOption();
    void WaitForTheComputer();
    void UndoThenRedo();
    void CloseAndReopen();
    void Open();

    Seen Look() const;
    // The kind of game that the options checked in the menu give.
    GameKind CheckedKind() const;
    // Checks the invariants between what was seen before an event and now,
    // and brings the model up to date.
    void Check(const Seen& before, Effect effect);
    void CheckBoard(const Seen& now);
    // Whether a step from a position to the next is the step of the event's
    // command: a new game or a restart, undo or redo.
    static bool Begins(const GamePoint& before, const GamePoint& now, Effect effect);
    bool GoesBack(const GamePoint& now, Effect effect) const;
    void CheckStep(const GamePoint& before, const GamePoint& now, Effect effect);
    void CheckStatusAndCoach(const Seen& now);
    void FollowTheRecord(const GamePoint& before, const GamePoint& now, Effect effect);
    // While a message box is open, no side is to move: nothing of the coach.
    void CheckWhileABoxIsOpen();

    std::mt19937 random_;
    TCoach referee_; // analyses each position afresh
    std::deque<QString> lastEvents_;
    std::vector<GamePoint> settled_; // the positions of the event, as the game announced them
    // The model: the boards the current game has shown (where undo and redo
    // may go), and the record of results as the player saw the games go.
    QList<TBoard> gameBoards_;
    StatisticsTable counts_;
    bool hintAsked_ = false; // since the game reached its position
    bool running_ = false;
    GameKind kind_ = TwoPlayersKind;
    bool moved_ = false;
    std::optional<ResultColumn> counted_;
};

void TestRandomPlayer::cleanup() {
    delete HelpViewer::Instance();
    GameWindowTest::cleanup();
}

void TestRandomPlayer::Log(const QString& event) {
    lastEvents_.push_back(event);
    if (lastEvents_.size() > 20)
        lastEvents_.pop_front();
}

void TestRandomPlayer::playsAtRandom() {
    const auto events =
        int(std::max<std::uint64_t>(1, test::NumberSetting("KADREL_RANDOM_EVENTS", DefaultEvents)));
    const auto seed = unsigned(test::NumberSetting("KADREL_RANDOM_SEED", DefaultSeed));
    random_.seed(seed);
    SeedRandom(seed);
    game->whileBoxIsOpen = [this](const test::ShownBox&) { CheckWhileABoxIsOpen(); };
    Open();
    for (int i = 0; i < events; ++i) {
        PlayOneEvent();
        if (QTest::currentTestFailed()) {
            qWarning("The random player failed at event %d of %d with KADREL_RANDOM_SEED=%u; the "
                     "last events:",
                     i + 1, events, seed);
            for (const QString& event : lastEvents_)
                qWarning("  %s", qPrintable(event));
            return;
        }
    }
    // The last searches end, the one of the turn on screen with its move,
    // and none delivers a move after that.
    const Seen before = Look();
    QTRY_COMPARE_WITH_TIMEOUT(TComputerThread::LiveCount(), 0, PatienceMs);
    Check(before, Effect::None);
    const Seen last = Look();
    QCoreApplication::processEvents();
    QCOMPARE(Board, last.board);

    // Closing the window abandons a game still running; the file holds it all.
    MakeTheWindowActive();
    CloseAndReopen();
    game->window.reset();
    const auto kept = ReadStatisticsText(test::ReadFile(game->StatisticsPath()));
    QCOMPARE(test::Describe(kept.value_or(StatisticsTable{})), test::Describe(counts_));
    qInfo("%d events from seed %u: %s", events, seed, qPrintable(test::Describe(counts_)));
}

void TestRandomPlayer::Open() {
    settled_.clear();
    hintAsked_ = false;
    game->OpenShown();
    connect(game->window.get(), &TFormMain::positionChanged, this,
            [this](const GamePoint& position) { settled_.push_back(position); });
    Check(Look(), Effect::None);
}

void TestRandomPlayer::PlayOneEvent() {
    settled_.clear();
    // The computer's search has ended and its move waits in the event queue,
    // so that whether an event lets it arrive depends on the event alone (a
    // box or a wait runs the queue; a click, a key or a command does not),
    // never on the threads' timing: the same seed plays the same game. So the
    // wait for the thread's end blocks on the thread itself and leaves the
    // event queue alone.
    if (const QPointer<TComputerThread> search = Window().SearchThread()) {
        QVERIFY(search->wait(QDeadlineTimer(PatienceMs)));
        QVERIFY(search->BodyEnded());
    }
    MakeTheWindowActive();
    // The answer to a box this event may open: Yes (or OK), or No.
    game->answers = {Chance(70) ? tovk::IDYES : tovk::IDNO};
    const int kind = Draw(100);
    if (kind < 35)
        Press();
    else if (kind < 55)
        PressKey();
    else if (kind < 80)
        RunCommand(Commands[Draw(int(Commands.size()))]);
    else if (kind < 87)
        ChooseOption();
    else if (kind < 95)
        WaitForTheComputer();
    else if (kind < 99)
        UndoThenRedo();
    else
        CloseAndReopen();
}

void TestRandomPlayer::MakeTheWindowActive() {
    // Keys reach the game's window, as they do once a box has closed. Waiting
    // for it runs the event queue, which may hand over the computer's move.
    if (Window().isActiveWindow())
        return;
    const Seen before = Look();
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    Check(before, Effect::None);
}

void TestRandomPlayer::Press() {
    // Anywhere on the board, the white line included.
    const QPoint pixel(Draw(BoardPictureSize), Draw(BoardPictureSize));
    const int buttons = Draw(10);
    const Seen before = Look();
    BoardView* view = game->ImageGame();
    if (buttons < 7) {
        Log(QStringLiteral("left press at (%1, %2)").arg(pixel.x()).arg(pixel.y()));
        QTest::mouseClick(view, Qt::LeftButton, {}, pixel);
    } else if (buttons < 9) {
        Log(QStringLiteral("right press at (%1, %2)").arg(pixel.x()).arg(pixel.y()));
        QTest::mouseClick(view, Qt::RightButton, {}, pixel);
    } else {
        Log(QStringLiteral("both buttons at (%1, %2)").arg(pixel.x()).arg(pixel.y()));
        QTest::mousePress(view, Qt::LeftButton, {}, pixel);
        QTest::mousePress(view, Qt::RightButton, {}, pixel);
        QTest::mouseRelease(view, Qt::RightButton, {}, pixel);
        QTest::mouseRelease(view, Qt::LeftButton, {}, pixel);
    }
    Check(before, Effect::None);
}

void TestRandomPlayer::PressKey() {
    const BoardKeyPress& key = BoardKeyPresses[Draw(int(BoardKeyPresses.size()))];
    const Seen before = Look();
    Log(QStringLiteral("key %1").arg(QKeySequence(key.key | key.modifiers).toString()));
    SendKey(Window().windowHandle(), key.key, key.modifiers);
    Check(before, Effect::None);
}

void TestRandomPlayer::RunCommand(const Command& command) {
    const bool byShortcut = *command.shortcut && Chance(50);
    Log(QStringLiteral("%1 by %2")
            .arg(QLatin1String(command.action),
                 byShortcut ? QLatin1String(command.shortcut) : QLatin1String("its item")));
    bool boxClosed = command.effect != Effect::OpensABox;
    if (!boxClosed) {
        // While the box is open the computer's move may arrive, and end the
        // game; then the box is closed.
        QTimer::singleShot(0, this, [this, &boxClosed] {
            QTRY_VERIFY_WITH_TIMEOUT(Window().State() != ComputerTurn, PatienceMs);
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->reject();
            boxClosed = true;
        });
    }
    const Seen before = Look();
    if (byShortcut) {
        const QKeyCombination keys = QKeySequence(QLatin1String(command.shortcut))[0];
        SendKey(Window().windowHandle(), keys.key(), keys.keyboardModifiers());
    } else {
        game->Choose(command.action);
    }
    if (std::string_view(command.action) == "Hint")
        hintAsked_ = true;
    QTRY_VERIFY(boxClosed);
    // A player who has read the help closes it.
    if (HelpViewer* help = HelpViewer::Instance())
        help->hide();
    Check(before, command.effect);
}

void TestRandomPlayer::ChooseOption() {
    static const QList<QByteArray> options = OptionNames();
    const QByteArray& option = options[Draw(int(options.size()))];
    const bool asAReader = Chance(50);
    Log(QStringLiteral("option %1%2")
            .arg(QLatin1String(option), asAReader ? QStringLiteral(" as a screen reader") : ""));
    const Seen before = Look();
    const bool betweenGames = game->OptionsEnabled();
    const QStringList checked = game->CheckedOptions();
    if (asAReader)
        game->ChooseByAccessibleAction(option.constData());
    else
        game->Choose(option.constData());
    // The options change between games only.
    QCOMPARE(betweenGames, before.state == NoGame);
    if (betweenGames)
        QVERIFY(game->Action(option.constData())->isChecked());
    else
        QCOMPARE(game->CheckedOptions(), checked);
    Check(before, Effect::None);
}

void TestRandomPlayer::WaitForTheComputer() {
    Log(QStringLiteral("wait for the computer"));
    const Seen before = Look();
    QTRY_VERIFY_WITH_TIMEOUT(Window().State() != ComputerTurn, PatienceMs);
    Check(before, Effect::None);
}

void TestRandomPlayer::UndoThenRedo() {
    if (!game->Action("UndoMove")->isEnabled())
        return;
    Log(QStringLiteral("undo, then redo"));
    const Seen start = Look();
    game->Choose("UndoMove");
    Check(start, Effect::Undoes);
    if (QTest::currentTestFailed())
        return;
    const Seen undone = Look();
    QVERIFY(game->Action("RedoMove")->isEnabled());
    game->Choose("RedoMove");
    Check(undone, Effect::Redoes);
    const Seen redone = Look();
    QCOMPARE(redone.board, start.board);
    QCOMPARE(redone.state, start.state);
    // A hint stays behind: it belonged to the moment it was asked in.
    const bool advice = start.status.startsWith(AdviceStart());
    QCOMPARE(redone.status, advice ? Text(StateStatusTexts[start.state]) : start.status);
}

void TestRandomPlayer::CloseAndReopen() {
    Log(QStringLiteral("Quitter Kadrel, then the game again"));
    const Seen before = Look();
    if (Chance(50))
        SendKey(Window().windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    else
        game->Choose("QuitKadrel");
    QVERIFY(!Window().isVisible());
    // The computer's move may have arrived as the window closed.
    Check(before, Effect::None);
    // Closing the window abandons the game being played.
    game->window.reset();
    if (running_ && moved_)
        ++counts_.counts[kind_][Abandoned];
    running_ = false;
    counted_.reset();
    gameBoards_.clear();
    Open();
}

Seen TestRandomPlayer::Look() const {
    return {Board, Window().State(), Window().StatusText()};
}

GameKind TestRandomPlayer::CheckedKind() const {
    if (game->Action("TwoPlayers")->isChecked())
        return TwoPlayersKind;
    for (int level = 1; level <= LevelCount; ++level)
        if (game->Action(qPrintable(QStringLiteral("Level%1").arg(level)))->isChecked())
            return level;
    return LevelCount;
}

void TestRandomPlayer::Check(const Seen& before, Effect effect) {
    // Each position the game settled in during the event follows from the
    // one before it; the event's command is the first step.
    GamePoint previous{before.board, before.state, NoWinner};
    if (!settled_.empty()) {
        QString steps = BoardRowText(before.board) + QStringLiteral(" (%1)").arg(before.state);
        for (const GamePoint& position : settled_)
            steps +=
                QStringLiteral(" -> %1 (%2)").arg(BoardRowText(position.board)).arg(position.state);
        Log(QStringLiteral("    positions: ") + steps);
    }
    for (const GamePoint& position : settled_) {
        // The command's own step may come after the computer's move, which
        // a key lets arrive first.
        const bool commandsStep = Begins(previous, position, effect) || GoesBack(position, effect);
        CheckStep(previous, position, effect);
        FollowTheRecord(previous, position, commandsStep ? effect : Effect::None);
        if (QTest::currentTestFailed())
            return;
        if (commandsStep)
            effect = Effect::None;
        previous = position;
    }
    // A hint belongs to the position it was asked in.
    if (!settled_.empty())
        hintAsked_ = false;
    settled_.clear();
    const Seen now = Look();
    QCOMPARE(BoardRowText(now.board), BoardRowText(previous.board));
    QCOMPARE(now.state, previous.state);
    CheckBoard(now);
    CheckStatusAndCoach(now);
    QCOMPARE(test::Describe(Window().Statistics().Table()), test::Describe(counts_));
}

void TestRandomPlayer::CheckBoard(const Seen& now) {
    // A legal board: the sides take turns, and a completed line ends the game.
    QVERIFY(std::abs(Count(Cross) - Count(Circle)) <= 1);
    const bool crossLine = HasLineOf(Board, Cross);
    const bool circleLine = HasLineOf(Board, Circle);
    QVERIFY(!(crossLine && circleLine));
    if (crossLine || circleLine || EmptyCellCount() == 0)
        QCOMPARE(now.state, NoGame);
    // What the board shows is the board, to the eye and to screen readers.
    QImage painted;
    PaintBoard(painted, Board);
    QCOMPARE(Window().BoardPicture(), painted);
    QCOMPARE(game->ImageGame()->Cells(), Board);
}

bool TestRandomPlayer::Begins(const GamePoint& before, const GamePoint& now, Effect effect) {
    // A new game clears the board; a restart keeps its forbidden cells.
    return (effect == Effect::Begins && Marks(now.board) == 0) ||
           (effect == Effect::Restarts && now.board == ForbiddenOf(before.board));
}

bool TestRandomPlayer::GoesBack(const GamePoint& now, Effect effect) const {
    return (effect == Effect::Undoes || effect == Effect::Redoes) &&
           gameBoards_.contains(now.board);
}

void TestRandomPlayer::CheckStep(const GamePoint& before, const GamePoint& now, Effect effect) {
    const bool begins = Begins(before, now, effect);
    const bool goesBack = GoesBack(now, effect);
    const bool playerMoves =
        (before.state == Player1Turn && OneAdded(before.board, now.board, Cross)) ||
        (before.state == Player2Turn && OneAdded(before.board, now.board, Circle));
    // Both buttons at once end the setup and play the cell for player 1.
    const bool startsWithAMove =
        before.state == ForbidSetup && OneAdded(before.board, now.board, Cross);
    const bool forbids =
        before.state == ForbidSetup && OneAdded(before.board, now.board, Forbidden);
    // The computer moves only in its turn: a cancelled search never does.
    const bool computerMoves =
        before.state == ComputerTurn && OneAdded(before.board, now.board, Circle);
    QVERIFY2(now.board == before.board || begins || goesBack || playerMoves || startsWithAMove ||
                 forbids || computerMoves,
             qPrintable(QStringLiteral("from %1 (%2) to %3 (%4)")
                            .arg(BoardRowText(before.board), QString::number(before.state),
                                 BoardRowText(now.board), QString::number(now.state))));
    // No mark follows a completed line.
    if (HasLineOf(before.board, Cross) || HasLineOf(before.board, Circle))
        QVERIFY(Marks(now.board) <= Marks(before.board) || begins || goesBack);
    if (begins)
        gameBoards_.clear();
    if (!gameBoards_.contains(now.board))
        gameBoards_.append(now.board);
}

void TestRandomPlayer::CheckStatusAndCoach(const Seen& now) {
    const std::optional<CellValue> side = SideToMove(now.state);
    const PositionAnalysis analysis = referee_.Analyse(Board, now.state);
    const CoachMarks& shown = game->ImageGame()->Coach();
    // The status bar: the state's text, an end, or the advice for this position.
    const bool advice = side && now.status == HintText(MarkOf(analysis.Best()));
    if (now.state == NoGame)
        QVERIFY2(now.status == Text(StateStatusTexts[NoGame]) || ColumnOfEnd(now.status),
                 qPrintable(now.status));
    else
        QVERIFY2(now.status == Text(StateStatusTexts[now.state]) || advice, qPrintable(now.status));
    // The marks are a fresh analysis's, for the side to move, when shown.
    const bool analysisShown = game->Action("ShowAnalysis")->isChecked();
    const std::array<CoachMark, CellCount> expected =
        side && analysisShown ? MarksOf(analysis) : std::array<CoachMark, CellCount>{};
    QCOMPARE(shown.cells, expected);
    // A hint is the best cell of this position, and the status bar says it.
    if (shown.hintCell) {
        QVERIFY(side);
        QVERIFY2(hintAsked_, "a hint shown that was not asked for in this position");
        QCOMPARE(*shown.hintCell, analysis.bestCell);
        QCOMPARE(shown.advice, MarkOf(analysis.Best()));
    }
    QCOMPARE(shown.hintCell.has_value(), advice);
    QCOMPARE(game->Action("Hint")->isEnabled(), side.has_value());
}

void TestRandomPlayer::FollowTheRecord(const GamePoint& before, const GamePoint& now,
                                       Effect effect) {
    if (effect == Effect::Begins || effect == Effect::Restarts) {
        if (running_ && moved_)
            ++counts_.counts[kind_][Abandoned];
        running_ = true;
        kind_ = CheckedKind();
        moved_ = false;
        counted_.reset();
    }
    if (effect == Effect::Undoes && before.state == NoGame && now.state != NoGame) {
        // A finished game reopened: its result counts no more.
        if (counted_)
            --counts_.counts[kind_][*counted_];
        counted_.reset();
        running_ = true;
    }
    if (running_ && Marks(now.board) > Marks(before.board))
        moved_ = true;
    if (running_ && now.state == NoGame) {
        running_ = false;
        if (moved_) {
            ++counts_.counts[kind_][OutcomeColumns[now.outcome]];
            counted_ = OutcomeColumns[now.outcome];
        }
    }
}

void TestRandomPlayer::CheckWhileABoxIsOpen() {
    const CoachMarks& shown = game->ImageGame()->Coach();
    QVERIFY2(shown.IsEmpty(), "coach marks while a box is open");
    QVERIFY2(!game->Action("Hint")->isEnabled(), "the hint enabled while a box is open");
    QVERIFY2(!Window().StatusText().startsWith(AdviceStart()), qPrintable(Window().StatusText()));
}

QTEST_MAIN(TestRandomPlayer)
#include "tst_randomplayer.moc"
