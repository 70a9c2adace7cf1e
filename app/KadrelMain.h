// The main window and the game that runs inside it: the state machine over
// TurnState, driven by the menu commands, presses on the board picture and the
// moves that the computer's searches hand back.
#pragma once

#include "Coach.h"
#include "ComputerThread.h"
#include "GameHistory.h"
#include "GameStatistics.h"
#include "KadrelTypes.h"
#include "TovkUsual.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>

namespace Ui {
class TFormMain;
}

namespace tovk {
class TTovkAboutDialog;
}

namespace kadrel {

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    // settingsDirectory: where "Kadrel.ini" is read and written, the
    // executable's directory unless a test chooses another.
    explicit TFormMain(const QString& settingsDirectory = tovk::ProgramDirectory(),
                       QWidget* parent = nullptr);
    ~TFormMain() override;

    TurnState State() const { return state_; }
    ForbiddenMode Mode() const { return mode_; }
    TComputerThread* SearchThread() const { return searchThread_; }
    QString StatusText() const;
    const QImage& BoardPicture() const { return boardPicture_; }
    QString SettingsPath() const;
    // Whether a failed save of "Kadrel.ini" at exit is shown in the error box
    // (a copy installed for every user) or ignored (a copy of one's own).
    void SetFailedSaveTold(bool told) { failedSaveTold_ = told; }
    tovk::TTovkAboutDialog* AboutDialog() const { return aboutDialog_; }
    // The record of results, kept in "Kadrel.stats" beside "Kadrel.ini".
    const TGameRecorder& Statistics() const { return *statistics_; }
    TGameRecorder& Statistics() { return *statistics_; }

    // The game flow.
    void SetState(TurnState s);
    void StartPlay();
    void PlayMove(int x, int y);
    void StartComputerTurn();
    bool CheckGameOver();
    void DrawBoard();
    void PlaceForbiddenCells(ForbiddenMode mode);

public slots:
    void BeginNewGame(bool NewLayout);
    void MenuNewGameClick();
    void MenuRecommencerClick();
    void TerminateGameExecute();
    // Shift: every mouse button held at the press; X, Y: the pixel in ImageGame.
    void ImageGameMouseDown(Qt::MouseButtons Shift, int X, int Y);
    void QuitKadrelExecute();
    void HelpTopicsExecute();
    void DoNothink();
    void CompLibOptionsExecute();
    void AboutExecute();
    void StatisticsExecute();
    // Undo and redo (GameHistory), and the coach (Coach).
    void UndoMoveExecute();
    void RedoMoveExecute();
    void HintExecute();
    void ShowAnalysisToggled(bool shown);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void OpenStatistics();
    void SetUpWindow();
    void CancelSearch();
    void SearchFailed(const std::exception_ptr& failure);
    void ReadOptionsForNewGame();
    void EndGame(Outcome outcome);
    void SetStatusText(const QString& text);
    void SetOptionsEnabled(bool enabled);
    // A press with these mouse buttons on a cell (its index), or on no cell;
    // from the mouse or from the board's keys.
    void PressCell(Qt::MouseButtons buttons, std::optional<int> cell);
    // The game has settled in a new position: recorded for undo, and the
    // commands and the coach follow it.
    void PositionSettled();
    // Takes the game to a position of its history.
    void GoToPosition(const GamePoint& point);
    void UpdateCommands();
    // The coach's marks and hint follow the position.
    void RefreshCoach();

    std::unique_ptr<Ui::TFormMain> ui;
    tovk::TTovkAboutDialog* aboutDialog_ = nullptr;
    ForbiddenMode mode_ = Diagonal;
    TurnState state_ = NoGame;
    QPointer<TComputerThread> searchThread_;
    GameHistory history_;
    TCoach coach_;
    // The cell a hint advised, for the position it was asked in.
    struct Hint {
        int cell;
        TBoard board;
        TurnState state;
    };
    std::optional<Hint> hint_;
    Outcome outcome_ = NoWinner; // how the last game ended
    // Counts in memory only until FormCreate has read the file.
    std::unique_ptr<TGameRecorder> statistics_ = std::make_unique<TGameRecorder>();
    QImage boardPicture_;
    QString settingsDirectory_;
    bool failedSaveTold_ = false;
    QString helpFile_;
    bool centred_ = false;
};

} // namespace kadrel
