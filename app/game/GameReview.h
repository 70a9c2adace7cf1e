// The review of a game: the exact verdict of every move, the computer's
// included. Before each move the exact analysis (PositionAnalysis) gives what
// the best move of the side to move leads to, and what the move it played
// leads to; the verdict compares the two, in the coach's vocabulary:
// - "meilleur coup": the best result, at the best distance;
// - "imprécision": the same result, but a slower win or a quicker loss;
// - "erreur": a win given up for a draw, or a draw for a loss;
// - "gaffe": a win given up for a loss.
//
// A game has at most 16 positions to analyse; with one engine for all of
// them the whole review takes a few milliseconds (bench/README.md).
#pragma once

#include "GameRecord.h"
#include "PositionAnalysis.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kadrel {

class FastSearch;

enum class VerdictKind : std::uint8_t { BestMove = 0, Inaccuracy = 1, Mistake = 2, Blunder = 3 };
constexpr int VerdictKindCount = 4;

struct MoveVerdict {
    VerdictKind kind = VerdictKind::BestMove;
    // For the side that moved: what its best move led to, and what the move
    // it played leads to, both with perfect play afterwards.
    MoveResult best;
    MoveResult played;
    // The best move, as the coach advises it (the first of the best).
    int bestCell = -1;

    friend bool operator==(const MoveVerdict&, const MoveVerdict&) = default;
};

// The kind of a move that leads to `played` where the best led to `best`.
VerdictKind KindOfMove(const MoveResult& best, const MoveResult& played);

// The verdict of playing `cell` (an Empty cell that the analysis values).
MoveVerdict VerdictOf(const PositionAnalysis& before, int cell);

// The verdict of every move of a legal game, in order. The engine's table
// serves all the positions; the first form makes one (and, like it, raises
// std::bad_alloc when there is no memory for it).
std::vector<MoveVerdict> ReviewGame(const GameRecord& record);
std::vector<MoveVerdict> ReviewGame(const GameRecord& record, FastSearch& engine);

// "meilleur coup", "imprécision", "erreur", "gaffe".
QString VerdictName(VerdictKind kind);
// The values of a verdict, in the coach's words: the best result, and for a
// move that is not the best, an arrow to the result played ("victoire en
// 3 coups → partie nulle").
QString VerdictValues(const MoveVerdict& verdict);
// "erreur : victoire en 3 coups → partie nulle".
QString VerdictText(const MoveVerdict& verdict);

// What one side did in the game.
struct SideSummary {
    TurnState side = Player1Turn; // Player1Turn, Player2Turn or ComputerTurn
    int moves = 0;
    std::array<int, VerdictKindCount> counts{}; // by VerdictKind

    int Count(VerdictKind kind) const { return counts[static_cast<std::size_t>(kind)]; }
    friend bool operator==(const SideSummary&, const SideSummary&) = default;
};

// The summaries of both sides of the game, player 1 first.
std::array<SideSummary, 2> SummariseSides(const GameRecord& record,
                                          const std::vector<MoveVerdict>& verdicts);
// "Joueur 1 : 6 coups, 3 meilleurs coups, 1 imprécision, 0 erreur, 2 gaffes".
QString SummaryText(const SideSummary& summary);

} // namespace kadrel
