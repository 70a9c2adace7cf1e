// The computer's turn on a worker thread: one TComputerThread per computer
// turn runs one move search on a private copy of the board and hands the move
// back on the main thread. It frees itself when it has finished.
#pragma once

#include "KadrelTypes.h"

#include <QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <stdexcept>

namespace kadrel {

// Which engine chooses the computer's moves.
enum class SearchEngine : std::uint8_t { Fast = 0, Reference = 1 };

// A chosen cell, or (-1, -1) when none was chosen.
struct MoveChoice {
    int x = -1;
    int y = -1;
};

// The system could not create the search's thread.
class EThreadCreationError : public std::runtime_error {
public:
    EThreadCreationError();
};

class TComputerThread final : public QThread {
    Q_OBJECT

public:
    using MoveTarget = std::function<void(int x, int y)>;
    // Where an error that ended the search goes (an allocation that failed,
    // say), on the main thread, unless a stop was requested.
    using FailureTarget = std::function<void(std::exception_ptr error)>;

    // Copies the board and the outcome table now, on the main thread, caps
    // the level's searchDepth by the board's Empty cells, and starts the
    // search. The object frees itself after its end notification; keep the
    // pointer only to request the stop. Throws EThreadCreationError, having
    // kept nothing, when the system cannot create the thread.
    TComputerThread(const TBoard& board, const CellOutcomeTable& cellOutcome, int searchDepth,
                    MoveTarget onMove, FailureTarget onFailure = {});

    // Requests the stop and returns at once. A stopped thread never delivers.
    void Terminate();

    int MaxDepth() const { return maxDepth_; }
    // True once the body has begun, and once it has ended (normally or by a
    // stop) and posted its end notification.
    bool BodyStarted() const { return bodyStarted_.load(std::memory_order_acquire); }
    bool BodyEnded() const { return bodyEnded_.load(std::memory_order_acquire); }

    // Threads alive (created and not yet freed); main thread only.
    static int LiveCount();
    // Threads created since the program started; main thread only.
    static int CreatedCount();
    // At program exit: stops every search still running, waits for it and
    // frees it, so none delivers to a closed window. Runs the event loop
    // until their end notifications have run.
    static void StopAll();

    // The engine used by the threads created from now on (main thread only).
    static void SetEngine(SearchEngine engine);
    static SearchEngine Engine();

    // The stack size of the threads created from now on, in bytes (0: the
    // system's default; main thread only). A size the system refuses makes
    // the creation fail, which is how tests make it fail.
    static void SetStackSize(unsigned bytes);

protected:
    void run() override;

private:
    ~TComputerThread() override;
    void Execute();
    void DeliverMove();

    MoveTarget onMove_;
    FailureTarget onFailure_;
    MoveChoice best_;
    const int maxDepth_;
    const SearchEngine engine_;
    TBoard board_;
    CellOutcomeTable cellOutcome_;
    std::atomic<bool> stopRequested_{false};
    std::exception_ptr failure_;
    std::atomic<bool> bodyStarted_{false};
    // Set last by the worker and read first by DeliverMove: publishes best_
    // and failure_ to the main thread.
    std::atomic<bool> bodyEnded_{false};
};

} // namespace kadrel
