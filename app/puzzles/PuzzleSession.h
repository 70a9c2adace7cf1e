// The puzzles' window without its widgets: the set of puzzles, the one on the
// board with its attempt, the player's progress, and the moves from one
// puzzle to another. PuzzleScreen tells, from the session alone, everything
// the window shows: the window draws it and keeps no state of its own.
#pragma once

#include "Puzzle.h"
#include "PuzzleAttempt.h"
#include "PuzzleProgress.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kadrel {

class TPuzzleSession {
public:
    // Opens where the player left off (ResumeIndex). `puzzles` must outlive
    // the session and hold at least one puzzle.
    TPuzzleSession(const std::vector<Puzzle>& puzzles, PuzzleProgress progress);

    const std::vector<Puzzle>& Puzzles() const { return puzzles_; }
    int Index() const { return index_; }
    const Puzzle& Current() const { return puzzles_[static_cast<std::size_t>(index_)]; }
    const TPuzzleAttempt& Attempt() const { return attempt_; }
    const PuzzleProgress& Progress() const { return progress_; }
    // The progress as its file now holds it, this session's included.
    void SetProgress(const PuzzleProgress& progress) { progress_ = progress; }

    // Opens the puzzle at `index` (clamped into the set) with a new attempt,
    // and makes it the player's current one.
    void GoTo(int index);
    void GoToNext() { GoTo(index_ + 1); }
    void GoToPrevious() { GoTo(index_ - 1); }
    // Opens the first puzzle of the grade not yet solved, or its first.
    void GoToGrade(int grade);

    // The player's move; a solve or a wrong move goes into the progress.
    PuzzleAnswer Play(int cell);
    void Retry() { attempt_.Retry(); }
    // Puts the board back and plays the first move of the solution, which it
    // returns; the puzzle no longer counts as solved at the first try.
    std::optional<PuzzleMove> ShowSolution();
    // The solution's next move, if any is left to show.
    std::optional<PuzzleMove> NextSolutionMove();

    // The solution's moves shown so far, and in all.
    int SolutionShown() const { return solutionShown_; }
    int SolutionLength() const { return solutionLength_; }
    // What the last wrong move leads to; it matters only while the attempt
    // is Failed, which only a wrong move makes it.
    const PuzzleAnswer& WrongAnswer() const { return wrong_; }

private:
    const std::vector<Puzzle>& puzzles_;
    PuzzleProgress progress_;
    TPuzzleAttempt attempt_;
    int index_ = 0;
    int solutionShown_ = 0;
    int solutionLength_ = 0;
    PuzzleAnswer wrong_;
};

// Everything the puzzles' window shows, as texts and switches.
struct PuzzleScreen {
    TBoard board{};
    QString title;   // "Problème 12, en 3 coups"
    QString goal;    // "Les croix jouent et gagnent en 3 coups"
    QString outcome; // "Résolu", a wrong move's reason, the solution's move, or nothing
    QString count;   // "37 résolus sur 240"
    int grade = 1;
    std::optional<LineCells> winningLine;
    bool boardPlays = false; // a press on the board plays a move
    bool canRetry = false;
    bool canShowSolution = false;
    bool canStepSolution = false; // "Coup suivant"
    bool canGoPrevious = false;
    bool canGoNext = false;
    bool offersNext = false; // solved: "Suivant" is the next thing to do

    friend bool operator==(const PuzzleScreen&, const PuzzleScreen&) = default;
};

PuzzleScreen ScreenOf(const TPuzzleSession& session);

// What a screen reader says after the player's move on `cell`: the move and
// the defence's answer, or the move and its outcome, or why nothing happened.
QStringList AnswerAnnouncements(const TPuzzleSession& session, int cell,
                                const PuzzleAnswer& answer);

// What it says when a puzzle opens: its title and its goal.
QString OpeningAnnouncement(const TPuzzleSession& session);

// The name of a move of the solution: "Ligne 2, colonne 3 : croix".
QString MoveAnnouncement(const PuzzleMove& move);

} // namespace kadrel
