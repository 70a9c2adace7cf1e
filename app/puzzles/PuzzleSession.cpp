/*
 * Moves the player through a set of puzzles and derives the window's contents and spoken texts
 * from the result. Every change of puzzle goes through GoTo, which keeps the index, the attempt
 * and the progress's current puzzle in step. Play and ShowSolution pass the request to the
 * attempt, then note the result in the progress held in memory. ScreenOf and the announcements
 * only read the session, mostly by the attempt's phase.
 */
#include "PuzzleSession.h"

#include "Narration.h"
#include "PuzzleTexts.h"

#include <algorithm>

namespace kadrel {

TPuzzleSession::TPuzzleSession(const std::vector<Puzzle>& puzzles, PuzzleProgress progress)
    : puzzles_(puzzles), progress_(std::move(progress)) {
    // Reads the member, since the parameter of nearly the same name has been moved from.
    GoTo(ResumeIndex(progress_, puzzles_));
}

void TPuzzleSession::GoTo(int index) {
    // In a set of 240, index 240 becomes 239, so going on from the last puzzle starts it afresh.
    // An empty set would give std::clamp an upper bound of -1 below its lower bound, which is
    // undefined.
    index_ = std::clamp(index, 0, static_cast<int>(puzzles_.size()) - 1);
    attempt_.Start(Current());
    progress_.current = IdOf(Current());
}

// A single pass: the first unsolved puzzle of the grade ends it, while `first` remembers the
// earliest one in case all are solved. A grade that the set lacks leaves the session unchanged.
void TPuzzleSession::GoToGrade(int grade) {
    std::optional<int> first;
    for (int i = 0; i < static_cast<int>(puzzles_.size()); ++i) {
        if (puzzles_[static_cast<std::size_t>(i)].grade != grade)
            continue;
        if (!progress_.RecordOf(IdOf(puzzles_[static_cast<std::size_t>(i)])).solved) {
            GoTo(i);
            return;
        }
        first = first.value_or(i);
    }
    if (first)
        GoTo(*first);
}

PuzzleAnswer TPuzzleSession::Play(int cell) {
    const PuzzleAnswer answer = attempt_.Play(cell);
    if (answer.kind == PuzzleAnswer::Wrong) {
        // Kept because OutcomeText needs the reason each time the screen is built, long after this
        // call has returned.
        wrong_ = answer;
        progress_.RecordFailure(IdOf(Current()));
    } else if (answer.kind == PuzzleAnswer::Solved) {
        progress_.RecordSolved(IdOf(Current()));
    }
    return answer;
}

std::optional<PuzzleMove> TPuzzleSession::ShowSolution() {
    attempt_.ShowSolution();
    // Has no effect on a puzzle already solved, so looking at the solution afterwards does not
    // cost a first-try solve.
    progress_.RecordFailure(IdOf(Current()));
    // The solver's moves and the defence's answers between them.
    solutionLength_ = 2 * Current().grade - 1;
    // Must be reset before the call below, which counts the first move and brings it to 1.
    solutionShown_ = 0;
    return NextSolutionMove();
}

std::optional<PuzzleMove> TPuzzleSession::NextSolutionMove() {
    const std::optional<PuzzleMove> move = attempt_.NextSolutionMove();
    if (move)
        ++solutionShown_;
    return move;
}

namespace {

using Phase = TPuzzleAttempt::Phase;

QString OutcomeText(const TPuzzleSession& session) {
    switch (session.Attempt().CurrentPhase()) {
    case Phase::Playing:
        return {};
    case Phase::Solved:
        // Play stores only wrong answers, so the answer for a solve is built anew here.
        return AnswerText({PuzzleAnswer::Solved, -1, {}});
    case Phase::Failed:
        return AnswerText(session.WrongAnswer());
    case Phase::Solution:
        return QStringLiteral("Solution\u00a0: coup %1 sur %2")
            .arg(session.SolutionShown())
            .arg(session.SolutionLength());
    }
    return {};
}

} // namespace

PuzzleScreen ScreenOf(const TPuzzleSession& session) {
    const TPuzzleAttempt& attempt = session.Attempt();
    const Phase phase = attempt.CurrentPhase();
    const int count = static_cast<int>(session.Puzzles().size());
    PuzzleScreen screen;
    screen.board = attempt.Board();
    screen.title = PuzzleTitle(session.Index() + 1, session.Current().grade);
    screen.goal = GoalText(session.Current());
    screen.outcome = OutcomeText(session);
    screen.count = ProgressText(session.Progress().SolvedCount(session.Puzzles()), count);
    screen.grade = session.Current().grade;
    screen.winningLine = WinningLine(attempt.Board());
    screen.boardPlays = phase == Phase::Playing;
    // During play, a retry makes sense only once a move has been used: in a puzzle in 3, when
    // MovesLeft is below 3.
    screen.canRetry = phase != Phase::Playing || attempt.MovesLeft() < session.Current().grade;
    screen.canShowSolution = phase != Phase::Solution;
    screen.canStepSolution =
        phase == Phase::Solution && session.SolutionShown() < session.SolutionLength();
    screen.canGoPrevious = session.Index() > 0;
    // The index counts from 0: with 240 puzzles, 239 is the last and gives false.
    screen.canGoNext = session.Index() + 1 < count;
    screen.offersNext = phase == Phase::Solved && screen.canGoNext;
    return screen;
}

QString MoveAnnouncement(const PuzzleMove& move) {
    return CellAccessibleName(CellColumn(move.cell), CellRow(move.cell), move.mark);
}

QStringList AnswerAnnouncements(const TPuzzleSession& session, int cell,
                                const PuzzleAnswer& answer) {
    const CellValue solver = session.Current().solver;
    switch (answer.kind) {
    case PuzzleAnswer::Refused: {
        // Once the attempt is no longer being played, the refusal is explained by its outcome.
        // Otherwise the reason is sought in the cell's content, so `cell` must be a valid board
        // index.
        if (session.Attempt().CurrentPhase() != Phase::Playing)
            return {OutcomeText(session)};
        const CellValue value = session.Attempt().Board()[static_cast<std::size_t>(cell)];
        return {PressRefusal(Player1Turn, value).value_or(QString())};
    }
    case PuzzleAnswer::Defended:
        // In order of play: the solver's mark first, then the defence's reply with the other mark.
        return {MoveAnnouncement({cell, solver}),
                MoveAnnouncement({answer.defenceCell, OtherSide(solver)})};
    case PuzzleAnswer::Solved:
    case PuzzleAnswer::Wrong:
        break;
    }
    // The texts use the answer passed in, so it must belong to this `cell`.
    return {MoveAnnouncement({cell, solver}), AnswerText(answer)};
}

QString OpeningAnnouncement(const TPuzzleSession& session) {
    return PuzzleTitle(session.Index() + 1, session.Current().grade) + QStringLiteral(". ") +
           GoalText(session.Current());
}

} // namespace kadrel
