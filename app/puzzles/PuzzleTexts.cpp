/*
 * Builds the French phrases shown for a puzzle from plain values, with no state kept; the goal,
 * the grade's name and the title share one wording of the move count, so changing it changes all
 * three.
 */
#include "PuzzleTexts.h"

#include "Coach.h"
#include "CoachMarks.h"

namespace kadrel {

namespace {

// "en 3 coups", "en 1 coup".
QString InMoves(int moves) {
    // The empty argument must still be passed for 0 or 1, or "%2" would stay in the text.
    return QStringLiteral("en %1 coup%2")
        .arg(moves)
        .arg(moves > 1 ? QStringLiteral("s") : QString());
}

// The side that plays, as the help page names the marks.
QString SidePlural(CellValue side) {
    return side == Circle ? QStringLiteral("Les ronds") : QStringLiteral("Les croix");
}

} // namespace

QString GoalText(const Puzzle& puzzle) {
    return SidePlural(puzzle.solver) + QStringLiteral(" jouent et gagnent ") +
           InMoves(puzzle.grade);
}

QString GradeName(int grade) {
    QString name = InMoves(grade);
    // Index 0 exists because the phrase starts with "en".
    name[0] = name[0].toUpper();
    return name;
}

QString PuzzleTitle(int number, int grade) {
    return QStringLiteral("Problème %1, ").arg(number) + InMoves(grade);
}

QString AnswerText(const PuzzleAnswer& answer) {
    switch (answer.kind) {
    case PuzzleAnswer::Solved:
        return QStringLiteral("Résolu");
    case PuzzleAnswer::Wrong: {
        const QString reason = MarkDescription(MarkOf(answer.result));
        // A wrong move may still win, only too late, so the outcome picks the wording; the
        // no-break space keeps the colon on its word's line.
        return answer.result.outcome == MoveOutcome::Win
                   ? QStringLiteral("Ce coup gagne trop tard\u00a0: ") + reason
                   : QStringLiteral("Ce coup ne gagne plus\u00a0: ") + reason;
    }
    case PuzzleAnswer::Refused:
    case PuzzleAnswer::Defended:
        break;
    }
    return QString();
}

QString ProgressText(int solved, int total) {
    return QStringLiteral("%1 résolu%2 sur %3")
        .arg(solved)
        .arg(solved > 1 ? QStringLiteral("s") : QString())
        .arg(total);
}

} // namespace kadrel
