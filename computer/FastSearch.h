// The computer's fast move search. It plays the moves that the reference
// search (MoveSearch.h) defines, hundreds of times faster: an exact negamax
// over the same order of preference (a sooner own win, then no winner, then a
// later loss) within the same number of plies, with alpha-beta bounds, a
// transposition table and bit-board line tests. It also stops where the lines
// that each side can still complete bound the value: a side that can never
// make two threats at once cannot win, and a cell on none of those lines
// stands for every other such cell.
//
// Among the cells of the best value it plays the first one at or after the
// start cell in the wrapping order, the start cell being drawn once per search
// from the program's generator, as the reference draws its first one.
//
// So it plays the reference's move, but for rare ties: the reference's depth
// cut, compounded below an earlier cut, can overlook that a cell wins as
// soon as the one it keeps, and then play a later cell of the same value,
// where this engine plays the first (tst_engineequivalence pins a case).
//
// The same search, with either side to move and no depth limit, values every
// move of a position for the coach (PositionAnalysis.h).
#pragma once

#include "KadrelTypes.h"
#include "MoveSearch.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace kadrel {

class FastSearch {
public:
    // Entries of the transposition table, allocated once here (8 bytes each:
    // 512 KiB in all).
    static constexpr int TableBits = 16;
    static constexpr std::size_t TableEntries = std::size_t{1} << TableBits;

    // `stopRequested`, when given, is read every few hundred positions; a
    // requested stop raises EAbort out of Execute. Throws std::bad_alloc
    // when the table cannot be allocated.
    explicit FastSearch(const std::atomic<bool>* stopRequested = nullptr);

    // Where the tables of the engines created from now on come from:
    // zeroed memory, count entries of size bytes, or null when there is no
    // memory. Tests replace it to make the allocation fail; null restores
    // std::calloc.
    using TableAllocator = void* (*)(std::size_t count, std::size_t size);
    static void SetTableAllocator(TableAllocator allocate);

    // The computer's move on `board` (Circle to move) looking maxDepth plies
    // ahead, from a start cell drawn from the program's generator. Returns the
    // value of the position at ply 1 and leaves the move in BestX, BestY
    // (-1 when none was chosen: a completed line or no ply to play).
    SearchResult Execute(const TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth);
    // The same from a given start cell (0 to 15).
    SearchResult Execute(const TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth,
                         int startCell);

    // The exact value of the computer's move on `cell` (an Empty cell) at ply 1.
    SearchResult ValueOfMove(const TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth,
                             int cell);

    // Scores of a move for the side that makes it: a win at ply q (the move
    // being ply 1) is WinBase - q, no winner 0, a loss at ply q is q - WinBase.
    static constexpr int WinBase = 64;

    // The exact score of every move of `side` (Cross or Circle) on `board`,
    // followed by perfect play of both sides with no depth limit, written at
    // the index of each Empty cell (the other entries are left as they are).
    // One table serves the searches of all the cells; Nodes counts them all.
    // False, with nothing written, when the board holds a completed line.
    using MoveScores = std::array<int, CellCount>;
    bool ScoreEveryMove(const TBoard& board, CellValue side, MoveScores& scores);

    int BestX = -1;
    int BestY = -1;
    std::uint64_t Nodes = 0; // positions visited by the last search

private:
    struct Entry {
        std::uint32_t key;        // the Cross bits above the Circle bits
        std::uint16_t generation; // the search that wrote it
        std::int8_t score;
        std::uint8_t boundAndMove; // bound kind in the low 2 bits, best cell above
    };
    // The table is zeroed memory from the system: an entry must be plain bytes.
    static_assert(std::is_trivially_copyable_v<Entry> && sizeof(Entry) == 8);

    bool Prepare(const TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth);
    void Begin(const TBoard& board, CellValue side, int maxDepth);
    std::array<int, CellCount> CellsOfTheSameScore(const TBoard& board) const;
    int Negamax(std::uint32_t mine, std::uint32_t theirs, int ply, int alpha, int beta);
    std::uint32_t RootEmpty() const; // the Empty cells of the position searched
    int ValueOfRootMove(int cell, int alpha, int beta);
    int RootValue();
    void CountNode();
    SearchResult ResultOf(int score) const;

    struct FreeTable {
        void operator()(Entry* table) const;
    };

    const std::atomic<bool>* stopRequested_;
    // Zeroed memory from the system: pages are only touched as the search
    // reaches them, so creating an engine costs little.
    std::unique_ptr<Entry[], FreeTable> table_;
    std::uint16_t generation_ = 0;
    std::uint32_t forbidden_ = 0;
    std::uint32_t rootMine_ = 0;   // the marks of the side to move at ply 1
    std::uint32_t rootTheirs_ = 0; // the other side's
    int maxDepth_ = 0;
    std::uint32_t history_[2][CellCount] = {};
};

} // namespace kadrel
