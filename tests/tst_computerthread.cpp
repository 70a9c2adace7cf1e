#include "BoardText.h"
#include "ComputerThread.h"
#include "MoveSearch.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace kadrel;
using kadrel::test::BoardFromIndexText;
using kadrel::test::BoardFromRows;

namespace {

struct Delivery {
    int x, y;
    bool onMainThread;
};

// When a stop is requested: before the body begins, while the search runs,
// or after the body has ended but before the move is handed over.
enum class StopMoment { BeforeTheBody, DuringTheSearch, AfterTheBody };

// Player 1 threatens (2, 1): the computer blocks it.
const TBoard Threat = BoardFromRows("....", "XX..", "....", "...#");
// An opening that the reference engine at level 5 searches for seconds.
const TBoard LongOpening = BoardFromRows("....", ".#..", "..#.", "....");

// Waits, keeping the main thread busy (no event loop), until done() holds.
template <typename Done> bool BusyWaitUntil(Done done) {
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    return done();
}

} // namespace

Q_DECLARE_METATYPE(StopMoment)

class TestComputerThread : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deliversOneMoveOnTheMainThread_data();
    void deliversOneMoveOnTheMainThread();
    void depthIsCappedByEmptyCells_data();
    void depthIsCappedByEmptyCells();
    void stoppedThreadDeliversNothing_data();
    void stoppedThreadDeliversNothing();
    void searchNeverTouchesTheSharedBoard();
    void stopAllJoinsRunningSearches();

private:
    std::vector<Delivery> deliveries;
    // A computer turn of a one-player game at the given level depth.
    TComputerThread* StartSearch(const TBoard& board, int searchDepth) {
        return new TComputerThread(board, OnePlayerCellOutcome, searchDepth, Recorder());
    }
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
    TComputerThread* thread = StartSearch(Threat, 2);
    // The end is posted without the event loop, and the move waits in the queue.
    QVERIFY(BusyWaitUntil([thread] { return thread->BodyEnded(); }));
    QVERIFY(deliveries.empty());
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
    auto* thread = StartSearch(board, searchDepth);
    QCOMPARE(thread->MaxDepth(), maxDepth);
    QTRY_COMPARE(deliveries.size(), std::size_t(1));
}

void TestComputerThread::stoppedThreadDeliversNothing_data() {
    QTest::addColumn<StopMoment>("moment");
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<int>("searchDepth");
    QTest::addColumn<int>("engine");
    QTest::newRow("before the body")
        << StopMoment::BeforeTheBody << TBoard{} << 12 << int(SearchEngine::Reference);
    QTest::newRow("before the body, fast engine")
        << StopMoment::BeforeTheBody << LongOpening << 12 << int(SearchEngine::Fast);
    QTest::newRow("during the search")
        << StopMoment::DuringTheSearch << LongOpening << 12 << int(SearchEngine::Reference);
    QTest::newRow("after the body")
        << StopMoment::AfterTheBody << Threat << 2 << int(SearchEngine::Fast);
}

void TestComputerThread::stoppedThreadDeliversNothing() {
    QFETCH(StopMoment, moment);
    QFETCH(TBoard, board);
    QFETCH(int, searchDepth);
    QFETCH(int, engine);
    TComputerThread::SetEngine(SearchEngine(engine));
    auto* thread = StartSearch(board, searchDepth);
    if (moment == StopMoment::DuringTheSearch)
        QVERIFY(BusyWaitUntil([thread] { return thread->BodyStarted(); }));
    // The end notification is still waiting when the stop is requested.
    if (moment == StopMoment::AfterTheBody)
        QVERIFY(BusyWaitUntil([thread] { return thread->BodyEnded(); }));
    thread->Terminate();
    QTRY_COMPARE(TComputerThread::LiveCount(), 0);
    QVERIFY(deliveries.empty());
}

void TestComputerThread::searchNeverTouchesTheSharedBoard() {
    // The reference engine puts and takes back its marks on the board it
    // searches, for a good part of a second at level 5 on this opening.
    const TBoard opening = BoardFromIndexText("#..##......#.#..");
    TComputerThread::SetEngine(SearchEngine::Reference);
    SeedRandom(5);
    TBoard copy = opening;
    ReferenceSearch reference(copy, OnePlayerCellOutcome, 12);
    reference.Execute();

    SeedRandom(5); // the thread draws the same start cells
    TBoard shared = opening;
    auto* thread = new TComputerThread(shared, OnePlayerCellOutcome, 12, Recorder());
    QVERIFY(BusyWaitUntil([thread] { return thread->BodyStarted(); }));
    // Meanwhile the game's board changes: every Empty cell is marked.
    std::replace(shared.begin(), shared.end(), Empty, Cross);
    const TBoard changed = shared;
    QTRY_COMPARE(deliveries.size(), std::size_t(1));
    QCOMPARE(shared, changed);
    QCOMPARE(deliveries[0].x, reference.BestX);
    QCOMPARE(deliveries[0].y, reference.BestY);
}

void TestComputerThread::stopAllJoinsRunningSearches() {
    TComputerThread::SetEngine(SearchEngine::Reference);
    StartSearch(LongOpening, 12);
    StartSearch(LongOpening, 12);
    QCOMPARE(TComputerThread::LiveCount(), 2);
    TComputerThread::StopAll();
    QCOMPARE(TComputerThread::LiveCount(), 0);
    QCoreApplication::processEvents();
    QVERIFY(deliveries.empty());
}

QTEST_GUILESS_MAIN(TestComputerThread)
#include "tst_computerthread.moc"
