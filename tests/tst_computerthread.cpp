#include "BoardText.h"
#include "ComputerThread.h"

#include <QtTest>

#include <vector>

using namespace kadrel;
using kadrel::test::BoardFromRows;

namespace {

struct Delivery {
    int x, y;
    bool onMainThread;
};

// Sets the shared values as a one-player new game does.
void PrepareGame(const TBoard& board, std::uint8_t depth) {
    Board = board;
    SearchDepth = depth;
    PlayerCount = 1;
    CellOutcome = OnePlayerCellOutcome;
}

} // namespace

class TestComputerThread : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deliversOneMoveOnTheMainThread_data();
    void deliversOneMoveOnTheMainThread();
    void depthIsCappedByEmptyCells_data();
    void depthIsCappedByEmptyCells();
    void stopBeforeTheBodyDeliversNothing();
    void stopDuringTheSearchDeliversNothing();
    void stopAfterTheBodyDeliversNothing();
    void searchNeverTouchesTheSharedBoard();
    void stopAllJoinsRunningSearches();

private:
    std::vector<Delivery> deliveries;
    TComputerThread::MoveTarget Recorder() {
        return [this](int x, int y) {
            deliveries.push_back(
                {x, y, QThread::currentThread() == QCoreApplication::instance()->thread()});
        };
    }
};

void TestComputerThread::init() {
    deliveries.clear();
    SeedRandom(5);
}

void TestComputerThread::cleanup() {
    // Every thread has freed itself by the end of each test.
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    TComputerThread::SetEngine(SearchEngine::Fast);
}

void TestComputerThread::deliversOneMoveOnTheMainThread_data() {
    QTest::addColumn<int>("engine");
    QTest::newRow("fast") << int(SearchEngine::Fast);
    QTest::newRow("reference") << int(SearchEngine::Reference);
}

void TestComputerThread::deliversOneMoveOnTheMainThread() {
    QFETCH(int, engine);
    TComputerThread::SetEngine(SearchEngine(engine));
    // Player 1 threatens (2, 1): the computer blocks it.
    PrepareGame(BoardFromRows("....", "XX..", "....", "...#"), 2);
    new TComputerThread(Recorder());
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QCOMPARE(deliveries.size(), std::size_t(1));
    QCOMPARE(deliveries[0].x, 2);
    QCOMPARE(deliveries[0].y, 1);
    QVERIFY(deliveries[0].onMainThread);
}

void TestComputerThread::depthIsCappedByEmptyCells_data() {
    QTest::addColumn<int>("searchDepth");
    QTest::addColumn<int>("emptyCells");
    QTest::addColumn<int>("maxDepth");
    QTest::newRow("level 5, five empty cells") << 12 << 5 << 5;
    QTest::newRow("level 1, five empty cells") << 2 << 5 << 2;
    QTest::newRow("level 4, sixteen empty cells") << 8 << 16 << 8;
    QTest::newRow("one empty cell") << 12 << 1 << 1;
}

void TestComputerThread::depthIsCappedByEmptyCells() {
    QFETCH(int, searchDepth);
    QFETCH(int, emptyCells);
    QFETCH(int, maxDepth);
    TBoard board{};
    for (int i = emptyCells; i < CellCount; ++i)
        board[i] = Forbidden;
    PrepareGame(board, std::uint8_t(searchDepth));
    auto* thread = new TComputerThread(Recorder());
    QCOMPARE(thread->MaxDepth(), maxDepth);
    QTRY_COMPARE(deliveries.size(), std::size_t(1));
}

void TestComputerThread::stopBeforeTheBodyDeliversNothing() {
    PrepareGame(BoardFromRows("....", "....", "....", "...."), 12);
    TComputerThread::SetEngine(SearchEngine::Reference);
    auto* thread = new TComputerThread(Recorder());
    thread->Terminate();
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QVERIFY(deliveries.empty());
}

void TestComputerThread::stopDuringTheSearchDeliversNothing() {
    // The reference engine at level 5 on this opening searches for seconds.
    PrepareGame(BoardFromRows("....", ".#..", "..#.", "...."), 12);
    TComputerThread::SetEngine(SearchEngine::Reference);
    auto* thread = new TComputerThread(Recorder());
    QDeadlineTimer deadline(60000);
    while (!thread->BodyStarted() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    thread->Terminate();
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QVERIFY(deliveries.empty());
}

void TestComputerThread::stopAfterTheBodyDeliversNothing() {
    PrepareGame(BoardFromRows("....", "XX..", "....", "...#"), 2);
    auto* thread = new TComputerThread(Recorder());
    // Keep the main thread busy (no event loop) until the body has ended, so
    // the end notification is still waiting when the stop is requested.
    QDeadlineTimer deadline(60000);
    while (!thread->BodyEnded() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    QVERIFY(thread->BodyEnded());
    thread->Terminate();
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QVERIFY(deliveries.empty());
}

void TestComputerThread::searchNeverTouchesTheSharedBoard() {
    const TBoard opening = BoardFromRows("....", ".#..", "..#.", "....");
    PrepareGame(opening, 12);
    TComputerThread::SetEngine(SearchEngine::Reference);
    auto* thread = new TComputerThread(Recorder());
    // The game flow clears the board for the next game right after the stop.
    thread->Terminate();
    Board = {};
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QCOMPARE(Board, TBoard{});
    QVERIFY(deliveries.empty());
}

void TestComputerThread::stopAllJoinsRunningSearches() {
    PrepareGame(BoardFromRows("....", ".#..", "..#.", "...."), 12);
    TComputerThread::SetEngine(SearchEngine::Reference);
    new TComputerThread(Recorder());
    new TComputerThread(Recorder());
    QCOMPARE(TComputerThread::LiveCount(), 2);
    TComputerThread::StopAll();
    QCOMPARE(TComputerThread::LiveCount(), 0);
    QCoreApplication::processEvents();
    QVERIFY(deliveries.empty());
}

QTEST_GUILESS_MAIN(TestComputerThread)
#include "tst_computerthread.moc"
