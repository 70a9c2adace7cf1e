// The review of a game, in a window of its own: the board at the chosen move
// (BoardView, the main window's picture and marks), the list of moves with
// the exact verdict of each, the two sides' summaries, the coach on request,
// and "Rejouer à partir d'ici". A thin widget over ReviewSession: everything
// it shows is drawn from the session in ShowChosenMove.
#pragma once

#include "Coach.h"
#include "ReviewSession.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kadrel {

class BoardView;
class TAnnouncer;

class TReviewWindow : public QWidget {
    Q_OBJECT

public:
    // record: a legal game; fileName: the file it was opened from, shown in
    // the title (empty for the game of the main window).
    TReviewWindow(GameRecord record, const QString& fileName, QWidget* parent = nullptr);
    ~TReviewWindow() override;

    const ReviewSession& Session() const { return session_; }

signals:
    // "Rejouer à partir d'ici": a new game from the position before the
    // chosen move (its number from 1), with the same players.
    void replayRequested(const kadrel::GameRecord& replay, int moveNumber);

private:
    void BuildWindow(const QString& fileName);
    void ChooseRow(int row);
    void AskHint();
    void Replay();
    // What the window shows, all from the session: the board with its marks
    // and the coach's, the chosen row, the advice, and the commands that can
    // be used.
    void ShowChosenMove();
    CoachMarks Coaching(const PositionAnalysis& analysis) const;

    ReviewSession session_;
    ReviewMoveList* moves_ = nullptr;
    QTableView* list_ = nullptr;
    BoardView* board_ = nullptr;
    QLabel* advice_ = nullptr;
    QPushButton* hintButton_ = nullptr;
    QCheckBox* analysisBox_ = nullptr;
    QPushButton* replayButton_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
    TCoach coach_;
    // The move whose position the best move was asked for: the hint shows
    // only there.
    std::optional<int> hintMove_;
    QImage picture_;
};

} // namespace kadrel
