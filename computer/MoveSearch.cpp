#include "MoveSearch.h"

namespace kadrel {

int RandomStartCell(int /*ply*/) {
    return Random(CellCount);
}

bool IsBetter(const SearchResult& candidate, const SearchResult& best, TurnState side) {
    const Outcome win = WinOf(side);
    if (best.outcome == NoWinner)
        return candidate.outcome == win ||
               (candidate.outcome == NoWinner && candidate.ply > best.ply);
    if (best.outcome == win)
        return candidate.outcome == win && candidate.ply < best.ply;
    // The best so far is a loss.
    return candidate.ply > best.ply || candidate.outcome == NoWinner || candidate.outcome == win;
}

ReferenceSearch::ReferenceSearch(TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth,
                                 StartCellSource startCell, const std::atomic<bool>* stopRequested)
    : MaxDepth(maxDepth), board_(board), cellOutcome_(cellOutcome),
      startCell_(std::move(startCell)), stopRequested_(stopRequested) {}

SearchResult ReferenceSearch::Search(TurnState side, int ply, int depth) {
    ++Calls;
    if (stopRequested_ && stopRequested_->load(std::memory_order_relaxed))
        throw EAbort();
    const auto opp = static_cast<Outcome>(OpponentOf[side]);
    if (Winner(board_, cellOutcome_) == opp)
        return {opp, ply - 1};
    if (depth <= 0)
        return {NoWinner, ply - 1};

    SearchResult best{opp, 0};
    int remaining = depth;
    const int start = startCell_(ply);
    for (int step = 0; step < CellCount; ++step) {
        const int cell = (start + step) % CellCount;
        if (board_[cell] != Empty)
            continue;
        board_[cell] = StateMarks[side];
        const SearchResult r = Search(static_cast<TurnState>(opp), ply + 1, remaining - 1);
        board_[cell] = Empty;
        if (!IsBetter(r, best, side))
            continue;
        best = r;
        if (ply == 1) {
            BestX = CellColumn(cell);
            BestY = CellRow(cell);
        }
        // Only a sooner win of the same side can replace a win, and it falls
        // two plies earlier at least: search the rest just deep enough for it.
        // The cut is computed from the depth this call received.
        if (best.outcome == WinOf(side))
            remaining = depth + best.ply - MaxDepth - 2;
    }
    return best;
}

} // namespace kadrel
