#include "ComputerThread.h"

#include "FastSearch.h"
#include "MoveSearch.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

namespace kadrel {

namespace {

// The threads that have not freed themselves yet. Touched on the main thread
// only: by the constructor, the destructor and StopAll.
std::set<TComputerThread*>& LiveThreads() {
    static std::set<TComputerThread*> threads;
    return threads;
}

// Every thread ever created, so that tests can tell how many have come and gone.
int& CreatedThreads() {
    static int created = 0;
    return created;
}

SearchEngine& SelectedEngine() {
    static SearchEngine engine = SearchEngine::Fast;
    return engine;
}

unsigned& SelectedStackSize() {
    static unsigned bytes = 0;
    return bytes;
}

MoveChoice RunReference(TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth,
                        const std::atomic<bool>& stop) {
    ReferenceSearch search(board, cellOutcome, maxDepth, RandomStartCell, &stop);
    search.Execute();
    return {search.BestX, search.BestY};
}

MoveChoice RunFast(TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth,
                   const std::atomic<bool>& stop) {
    FastSearch search(&stop);
    search.Execute(board, cellOutcome, maxDepth);
    return {search.BestX, search.BestY};
}

using EngineRun = MoveChoice (*)(TBoard&, const CellOutcomeTable&, int, const std::atomic<bool>&);

// Indexed by SearchEngine.
constexpr EngineRun EngineRuns[] = {RunFast, RunReference};

} // namespace

EThreadCreationError::EThreadCreationError()
    : std::runtime_error("Impossible de créer le fil d'exécution de l'ordinateur") {}

TComputerThread::TComputerThread(const TBoard& board, const CellOutcomeTable& cellOutcome,
                                 int searchDepth, MoveTarget onMove, FailureTarget onFailure)
    : onMove_(std::move(onMove)), onFailure_(std::move(onFailure)),
      maxDepth_(SearchPlies(searchDepth, board)), engine_(SelectedEngine()), board_(board),
      cellOutcome_(cellOutcome) {
    setStackSize(SelectedStackSize());
    start();
    // QThread only warns when the system refuses the thread: it is then
    // neither running nor finished, and no end notification will come.
    if (!isRunning() && !isFinished())
        throw EThreadCreationError();
    LiveThreads().insert(this);
    ++CreatedThreads();
}

TComputerThread::~TComputerThread() {
    LiveThreads().erase(this);
}

void TComputerThread::Terminate() {
    stopRequested_.store(true, std::memory_order_relaxed);
}

void TComputerThread::run() {
    bodyStarted_.store(true, std::memory_order_release);
    try {
        // A stop requested before the body began skips it.
        if (!stopRequested_.load(std::memory_order_relaxed))
            Execute();
    } catch (...) {
        failure_ = std::current_exception();
    }
    // The end notification: DeliverMove runs on the main thread's event loop.
    // It is posted before bodyEnded_ is set, so that whoever sees the body
    // ended also sees the notification in the queue (the order of Qt's own
    // locks is invisible to ThreadSanitizer; this flag's is not).
    QMetaObject::invokeMethod(this, &TComputerThread::DeliverMove, Qt::QueuedConnection);
    bodyEnded_.store(true, std::memory_order_release);
}

void TComputerThread::Execute() {
    best_ = EngineRuns[static_cast<int>(engine_)](board_, cellOutcome_, maxDepth_, stopRequested_);
}

void TComputerThread::DeliverMove() {
    wait(); // the body has returned; this only lets the thread finish its exit
    const bool ended = bodyEnded_.load(std::memory_order_acquire);
    const bool stopped = stopRequested_.load(std::memory_order_relaxed);
    const bool deliver = ended && !failure_ && !stopped && best_.x >= 0;
    const MoveChoice move = best_;
    MoveTarget target = std::move(onMove_);
    FailureTarget failureTarget = std::move(onFailure_);
    const std::exception_ptr failure = stopped ? nullptr : failure_;
    deleteLater();
    if (deliver && target)
        target(move.x, move.y);
    else if (failure && failureTarget)
        failureTarget(failure);
}

int TComputerThread::LiveCount() {
    return static_cast<int>(LiveThreads().size());
}

int TComputerThread::CreatedCount() {
    return CreatedThreads();
}

void TComputerThread::StopAll() {
    const std::set<TComputerThread*> threads = LiveThreads();
    for (TComputerThread* thread : threads)
        thread->Terminate();
    for (TComputerThread* thread : threads)
        thread->wait();
    // Each stopped thread has posted its end notification, which delivers
    // nothing and frees the thread: let them run through the event loop, as
    // they do during the game, rather than free the threads under them.
    // A few rounds suffice; a bounded count keeps the exit from hanging on a
    // thread that never ran (its creation failed).
    constexpr int MaxRounds = 100;
    for (int round = 0; round < MaxRounds && !LiveThreads().empty() && QCoreApplication::instance();
         ++round) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Without an event loop, free the rest here.
    for (TComputerThread* thread : std::set<TComputerThread*>(LiveThreads()))
        delete thread;
}

void TComputerThread::SetStackSize(unsigned bytes) {
    SelectedStackSize() = bytes;
}

void TComputerThread::SetEngine(SearchEngine engine) {
    SelectedEngine() = engine;
}
SearchEngine TComputerThread::Engine() {
    return SelectedEngine();
}

} // namespace kadrel
