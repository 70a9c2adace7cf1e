// A storm of cancelled searches on the real window: hundreds of computer
// turns at every level, each either left to deliver its move or cancelled by
// "Nouvelle partie", "Recommencer", "Terminer partie" or "Annuler le coup"
// (which also takes back the player's move) at a random moment:
// right after the search was created, while it runs, or after it has ended
// but before its move was handed over. After each turn the board, the state
// and the "&Options" menu must be what the game flow says, and at the end
// every search thread must have freed itself.
#include "GameWindowFixture.h"
#include "TestSettings.h"

#include <QElapsedTimer>

#include <array>
#include <chrono>
#include <random>
#include <thread>

using namespace kadrel;
using kadrel::test::GameWindowFixture;

namespace {

constexpr int DefaultTurns = test::SlowBuild ? 300 : 500;

int StormTurns() {
    return int(std::max<std::uint64_t>(1, test::NumberSetting("KADREL_STORM_TURNS", DefaultTurns)));
}

// How long a wait on another thread may last before the test gives up. Only a
// safety net against a hang, never a measure of speed.
constexpr int PatienceMs = 120000;

// When the running search is abandoned, or not at all.
enum class Moment { Deliver = 0, RightAfterStart = 1, WhileRunning = 2, EndedNotDelivered = 3 };
constexpr int MomentCount = 4;
constexpr std::array<const char*, MomentCount> MomentNames = {
    "delivered", "right after start", "while running", "ended, not delivered"};

// The cancelling commands, used in turn. Undo comes right after the
// commands that leave a game going, so that the player has made a move it can
// take back when the next search runs; after "Terminer partie" the next game
// begins with the computer's first move, which undo cannot touch.
constexpr std::array<const char*, 5> CancelCommands = {"MenuNewGame", "UndoMove", "MenuRecommencer",
                                                       "UndoMove", "TerminateGame"};

constexpr std::array<const char*, 5> Levels = {"Level1", "Level2", "Level3", "Level4", "Level5"};
constexpr std::array<const char*, 5> RandomModes = {
    "DiagonalMode", "VerticalMode", "HorizontalMode", "CenterAndBorderMode", "BorderMode"};

int Count(const TBoard& board, CellValue value) {
    return int(std::count(board.begin(), board.end(), value));
}

// Busy-waits on the calling thread, without running its event loop, until
// the condition holds or the patience runs out.
template <typename Condition> bool SpinUntil(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > PatienceMs)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Runs the events until every search has ended and freed itself.
bool AllSearchesEnd() {
    return QTest::qWaitFor([] { return TComputerThread::LiveCount() == 0; }, PatienceMs);
}

// Where a cancel lands in the search: before its body, inside it, after it.
int Landing(const TComputerThread& search) {
    return search.BodyEnded() ? 2 : search.BodyStarted() ? 1 : 0;
}

// The only change from `before` to `after` is one Circle on a cell that was
// Empty.
bool IsOneComputerMove(const TBoard& before, const TBoard& after) {
    int changed = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (before[i] == after[i])
            continue;
        if (before[i] != Empty || after[i] != Circle)
            return false;
        ++changed;
    }
    return changed == 1;
}

// The only change from `before` to `after` is one Cross taken back.
bool IsOneMoveTakenBack(const TBoard& before, const TBoard& after) {
    int changed = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (before[i] == after[i])
            continue;
        if (before[i] != Cross || after[i] != Empty)
            return false;
        ++changed;
    }
    return changed == 1;
}

// `board` with every cell but the Forbidden ones cleared.
TBoard ForbiddenOnly(TBoard board) {
    for (CellValue& cell : board)
        if (cell != Forbidden)
            cell = Empty;
    return board;
}

} // namespace

class TestCancelStorm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cancelStorm();

private:
    std::unique_ptr<GameWindowFixture> game;
    std::mt19937 random{20240607};
    int nextLevel = 0;
    std::array<int, MomentCount> moments{};
    std::array<int, 3> landed{}; // cancels before the body, inside it, after it
    std::array<int, 3> undone{}; // moves taken back, by where the undo landed

    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    void StartAComputerTurn(bool slowEngine);
    void CheckStateMatchesTheFlow(TurnState expected);
    void LetItDeliver(const TBoard& before);
    void Cancel(const char* command, const QPointer<TComputerThread>& abandoned,
                const TBoard& before);
    void Undo(const QPointer<TComputerThread>& abandoned, const TBoard& before);
};

void TestCancelStorm::init() {
    game = std::make_unique<GameWindowFixture>();
    SeedRandom(11);
}

void TestCancelStorm::cleanup() {
    game.reset();
    QCOMPARE(TComputerThread::LiveCount(), 0);
}

void TestCancelStorm::CheckStateMatchesTheFlow(TurnState expected) {
    TFormMain& window = *game->window;
    QCOMPARE(window.State(), expected);
    QCOMPARE(game->OptionsEnabled(), expected == NoGame);
    QCOMPARE(window.SearchThread() != nullptr, expected == ComputerTurn);
}

// Plays on until the computer is searching: a new game that the computer
// begins, or a press on a random Empty cell in the player's turn. The reference
// engine searches slowly enough for a cancel to land inside it.
void TestCancelStorm::StartAComputerTurn(bool slowEngine) {
    TFormMain& window = *game->window;
    TComputerThread::SetEngine(slowEngine ? SearchEngine::Reference : SearchEngine::Fast);
    while (window.State() != ComputerTurn) {
        if (window.State() == NoGame) {
            // Options change only between games: the next level, a random mode.
            game->Choose(Levels[nextLevel++ % Levels.size()]);
            game->Choose(RandomModes[Draw(int(RandomModes.size()))]);
            game->answers = {tovk::IDNO};
            game->Choose("MenuNewGame");
            QVERIFY(game->answers.empty());
        } else {
            QCOMPARE(window.State(), Player1Turn);
            std::vector<int> empty;
            for (int i = 0; i < CellCount; ++i)
                if (Board[i] == Empty)
                    empty.push_back(i);
            QVERIFY(!empty.empty());
            const int cell = empty[Draw(int(empty.size()))];
            game->PressCell(CellColumn(cell), CellRow(cell));
        }
    }
    // Searches started from now on, by the next game, are quick.
    TComputerThread::SetEngine(SearchEngine::Fast);
}

void TestCancelStorm::LetItDeliver(const TBoard& before) {
    TFormMain& window = *game->window;
    QVERIFY(QTest::qWaitFor([&] { return window.State() != ComputerTurn; }, PatienceMs));
    QVERIFY(IsOneComputerMove(before, Board));
    if (window.State() == NoGame) {
        QVERIFY(game->OptionsEnabled());
        QCOMPARE(game->boxes.back().title, QStringLiteral("Partie terminée"));
        QCOMPARE(window.SearchThread(), nullptr);
    } else {
        CheckStateMatchesTheFlow(Player1Turn);
    }
}

// Undo during the search takes back the player's last move and cancels the
// search; when the computer began and searches its first move, there is no
// move to take back and the search goes on, untouched, until the game is
// ended: the slow engine may need minutes for that first move.
void TestCancelStorm::Undo(const QPointer<TComputerThread>& abandoned, const TBoard& before) {
    TFormMain& window = *game->window;
    const bool canUndo = game->Action("UndoMove")->isEnabled();
    const int landing = Landing(*abandoned);
    game->Choose("UndoMove");
    if (!canUndo) {
        QCOMPARE(window.SearchThread(), abandoned.data());
        QCOMPARE(Board, before);
        CheckStateMatchesTheFlow(ComputerTurn);
        Cancel("TerminateGame", abandoned, before);
        return;
    }
    ++undone[landing];
    CheckStateMatchesTheFlow(Player1Turn);
    const TBoard after = Board;
    QVERIFY(IsOneMoveTakenBack(before, after));
    QVERIFY(AllSearchesEnd());
    QCoreApplication::processEvents();
    QVERIFY(abandoned.isNull());
    QCOMPARE(Board, after); // the cancelled search delivered nothing
    CheckStateMatchesTheFlow(Player1Turn);
}

void TestCancelStorm::Cancel(const char* command, const QPointer<TComputerThread>& abandoned,
                             const TBoard& before) {
    if (QByteArray(command) == "UndoMove") {
        Undo(abandoned, before);
        return;
    }
    TFormMain& window = *game->window;
    const bool terminate = QByteArray(command) == "TerminateGame";
    const bool computerBegins = !terminate && Draw(2) == 0;
    game->answers.clear();
    if (!terminate)
        game->answers = {computerBegins ? tovk::IDNO : tovk::IDYES};
    game->Choose(command);
    QVERIFY(game->answers.empty());

    // At once, before any event runs: what the command itself did.
    const TBoard after = Board;
    QPointer<TComputerThread> next = window.SearchThread();
    QVERIFY(next != abandoned);
    if (terminate) {
        CheckStateMatchesTheFlow(NoGame);
        QCOMPARE(window.StatusText(), QStringLiteral("Partie annulée"));
        QCOMPARE(game->boxes.back().text, QStringLiteral("Partie annulée"));
        QCOMPARE(after, before); // neither cleared nor marked
    } else {
        CheckStateMatchesTheFlow(computerBegins ? ComputerTurn : Player1Turn);
        QCOMPARE(Count(after, Cross), 0);
        QCOMPARE(Count(after, Circle), 0);
        if (QByteArray(command) == "MenuRecommencer")
            QCOMPARE(after, ForbiddenOnly(before));
    }

    // Every search ends and frees itself; only the next game's own search
    // may deliver, once, to that game.
    QVERIFY(AllSearchesEnd());
    QCoreApplication::processEvents();
    QVERIFY(abandoned.isNull());
    QVERIFY(next.isNull());
    if (computerBegins) {
        QVERIFY(IsOneComputerMove(after, Board));
        CheckStateMatchesTheFlow(Player1Turn);
    } else {
        QCOMPARE(Board, after);
        CheckStateMatchesTheFlow(terminate ? NoGame : Player1Turn);
    }
}

void TestCancelStorm::cancelStorm() {
    const int turns = StormTurns();
    const int createdBefore = TComputerThread::CreatedCount();
    TFormMain& window = game->Open();
    game->Choose("OnePlayer");
    int cancels = 0;

    for (int turn = 0; turn < turns; ++turn) {
        const auto moment = Moment(Draw(MomentCount));
        StartAComputerTurn(moment == Moment::WhileRunning);
        if (QTest::currentTestFailed())
            return;
        ++moments[int(moment)];
        const TBoard before = Board;
        QPointer<TComputerThread> search = window.SearchThread();
        QVERIFY(search);

        if (moment == Moment::Deliver) {
            LetItDeliver(before);
        } else {
            if (moment == Moment::WhileRunning)
                QVERIFY(SpinUntil([&] { return search->BodyStarted(); }));
            else if (moment == Moment::EndedNotDelivered)
                // The main thread stays busy here, so the end notification waits.
                QVERIFY(SpinUntil([&] { return search->BodyEnded(); }));
            ++landed[Landing(*search)];
            Cancel(CancelCommands[cancels++ % CancelCommands.size()], search, before);
        }
        if (QTest::currentTestFailed()) {
            qWarning("turn %d failed (%s)", turn, MomentNames[int(moment)]);
            return;
        }
    }

    QCOMPARE(TComputerThread::LiveCount(), 0);
    // Every turn created at least one search, and all of them are gone.
    QVERIFY(TComputerThread::CreatedCount() - createdBefore >= turns);
    QVERIFY(moments[int(Moment::EndedNotDelivered)] > 0);
    QVERIFY(undone[1] > 0);
    qInfo("%d turns, %d searches: %d delivered, %d cancelled right after start, %d while "
          "running, %d after the end; cancels landed %d before the body, %d inside it, %d after "
          "it; moves taken back by undo %d before the body, %d inside it, %d after it",
          turns, TComputerThread::CreatedCount() - createdBefore, moments[0], moments[1],
          moments[2], moments[3], landed[0], landed[1], landed[2], undone[0], undone[1], undone[2]);
}

QTEST_MAIN(TestCancelStorm)
#include "tst_cancelstorm.moc"
