/*
 * Grades the moves of a recorded game and puts the grades into French text. ReviewGame analyses
 * the position before each move and hands the result to VerdictOf, which compares the move played
 * with the best one through KindOfMove. The verdicts come back in move order, and SummariseSides
 * relies on that order to credit each one to its mover. The text functions only format verdicts
 * and summaries already computed.
 */
#include "GameReview.h"

#include "Coach.h"
#include "CoachMarks.h"
#include "FastSearch.h"
#include "RecordWording.h"

#include <string_view>

namespace kadrel {

namespace {

// Each kind's name, by VerdictKind, alone and for more than one.
struct KindNames {
    std::string_view one;
    std::string_view many;
};
// Entries must stay in the numeric order of VerdictKind: VerdictName and SummaryText index the
// table by that value.
constexpr std::array<KindNames, VerdictKindCount> VerdictNames = {{
    {"meilleur coup", "meilleurs coups"},
    {"imprécision", "imprécisions"},
    {"erreur", "erreurs"},
    {"gaffe", "gaffes"},
}};
constexpr KindNames MoveNames = {"coup", "coups"};

// "0 erreur", "1 erreur", "2 erreurs".
QString Counted(int count, const KindNames& names) {
    // French keeps the singular for zero, hence the test for more than one.
    return QString::number(count) + QLatin1Char(' ') +
           QString::fromUtf8(count > 1 ? names.many : names.one);
}

} // namespace

VerdictKind KindOfMove(const MoveResult& best, const MoveResult& played) {
    if (played == best)
        return VerdictKind::BestMove;
    if (played.outcome == best.outcome)
        return VerdictKind::Inaccuracy;
    if (best.outcome == MoveOutcome::Win && played.outcome == MoveOutcome::Loss)
        return VerdictKind::Blunder;
    // Left here are a win turned into a draw and a draw turned into a loss, given that `played` is
    // never better than `best`.
    return VerdictKind::Mistake;
}

MoveVerdict VerdictOf(const PositionAnalysis& before, int cell) {
    // Dereferenced without a check, so the analysis must hold a result for this cell.
    const MoveResult& played = *before.cells[cell];
    return {KindOfMove(before.Best(), played), before.Best(), played, before.bestCell};
}

std::vector<MoveVerdict> ReviewGame(const GameRecord& record) {
    FastSearch engine;
    return ReviewGame(record, engine);
}

std::vector<MoveVerdict> ReviewGame(const GameRecord& record, FastSearch& engine) {
    const std::vector<TBoard> boards = GameBoards(record);
    std::vector<MoveVerdict> verdicts;
    verdicts.reserve(record.moves.size());
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        // The board must be the one before the move, with its mover to play; the board after it
        // would already contain the mark being judged.
        const PositionAnalysis before =
            AnalysePosition(boards[move], record.MarkOfMove(move), engine);
        verdicts.push_back(VerdictOf(before, record.moves[move]));
    }
    return verdicts;
}

QString VerdictName(VerdictKind kind) {
    return QString::fromUtf8(VerdictNames[static_cast<std::size_t>(kind)].one);
}

QString VerdictValues(const MoveVerdict& verdict) {
    QString values = MarkDescription(MarkOf(verdict.best));
    if (verdict.kind != VerdictKind::BestMove)
        values += QStringLiteral(" \u2192 ") + MarkDescription(MarkOf(verdict.played));
    return values;
}

QString VerdictText(const MoveVerdict& verdict) {
    return VerdictName(verdict.kind) + QStringLiteral("\u00a0: ") + VerdictValues(verdict);
}

std::array<SideSummary, 2> SummariseSides(const GameRecord& record,
                                          const std::vector<MoveVerdict>& verdicts) {
    std::array<SideSummary, 2> sides;
    sides[0].side = Player1Turn;
    sides[1].side = record.players.TurnOf(Circle);
    for (std::size_t move = 0; move < verdicts.size(); ++move) {
        // Comparing with Player1Turn alone sends both the computer and player 2 to the second
        // summary.
        SideSummary& side = sides[record.MoverOf(move) == Player1Turn ? 0 : 1];
        ++side.moves;
        ++side.counts[static_cast<std::size_t>(verdicts[move].kind)];
    }
    return sides;
}

QString SummaryText(const SideSummary& summary) {
    QString text =
        PlayerName(summary.side) + QStringLiteral("\u00a0: ") + Counted(summary.moves, MoveNames);
    for (int kind = 0; kind < VerdictKindCount; ++kind)
        text += QStringLiteral(", ") + Counted(summary.counts[kind], VerdictNames[kind]);
    return text;
}

} // namespace kadrel
