// The "Problèmes" window: a thin widget over TPuzzleSession. It shows the
// board as the main window draws it (BoardView, its keys and its screen
// readers' table), the puzzle's title and goal, what the last move led to
// and the count of puzzles solved, with the commands to try again, to watch
// the solution move by move and to move through the set. Everything it shows
// comes from the session through ScreenOf, in ShowSession; the player's
// progress is kept in its file after every solve or failure, and the puzzle
// left off at when the window closes, and screen readers hear the goal,
// each answer of the defence and the outcome through the announcer.
//
// A window of its own rather than a dialog: Orca reads a dialog's every label
// again before each announcement from inside it, and a window only by name.
#pragma once

#include "PuzzleProgressFile.h"
#include "PuzzleSession.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace kadrel {

class BoardView;
class TAnnouncer;

class TPuzzleWindow : public QWidget {
    Q_OBJECT

public:
    // progressPath: the progress file, or an empty text to keep nothing.
    // Throws std::bad_alloc when there is no memory for the engine's table.
    TPuzzleWindow(const std::vector<Puzzle>& puzzles, const QString& progressPath,
                  QWidget* parent = nullptr);
    ~TPuzzleWindow() override;

    const TPuzzleSession& Session() const { return session_; }
    BoardView* Board() const { return board_; }
    // The line about the progress file, empty while it is kept.
    QString Notice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWidgets();
    void ConnectCommands();
    // Everything the window shows, from the session.
    void ShowSession();
    // Keeps the session's progress in its file, and takes in what the file
    // holds (other windows' solves).
    void KeepProgress();
    // After a solve or a failure: keeps the progress, then shows the
    // session; tells screen readers of a new line about the file.
    void ProgressChanged();
    void Announce(const QStringList& texts);

    void CellPressed(Qt::MouseButtons buttons, std::optional<QPoint> cell);
    void Retry();
    void ShowSolution();
    void StepSolution();
    void GoTo(int index);
    void GradeChosen(int comboIndex);

    TPuzzleProgressFile file_;
    TPuzzleSession session_;
    BoardView* board_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* goal_ = nullptr;
    QLabel* outcome_ = nullptr;
    QLabel* count_ = nullptr;
    QStatusBar* status_ = nullptr;
    QPushButton* retry_ = nullptr;
    QPushButton* solution_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QComboBox* grades_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
};

} // namespace kadrel
