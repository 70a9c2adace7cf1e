// The main window and the game that runs inside it: the state machine over
// TurnState, driven by the menu commands, presses on the board picture and the
// moves that the computer's searches hand back. Around that game flow the
// window only wires: what it shows is derived from the game's state in
// ShowGame, and the additions (the record of results, the undo history, the
// announcer, the saved games, the puzzles, the view's choices) follow the game
// through the window's events. app/README.md tells how to add one.
#pragma once

#include "CoachDisplay.h"
#include "ComputerThread.h"
#include "GameRecord.h"
#include "GameScreen.h"
#include "GameStatistics.h"
#include "KadrelTypes.h"
#include "Narration.h"
#include "PlayedGame.h"
#include "TovkUsual.h"
#include "ViewChoices.h"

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

class TAnnouncer;
class TBoardZoom;
class TGameFileCommands;
class TStatisticsKeeper;
class TViewChoicesMenu;

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    // settingsDirectory: where "Kadrel.ini" and the game's other files
    // ("Kadrel.stats", "Kadrel.view", "Kadrel.puzzles") are read and written,
    // the executable's directory unless a test chooses another; an empty one
    // keeps nothing (there is no folder for them).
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
    // The puzzles' window while it is open.
    QWidget* PuzzleWindow() const { return puzzleWindow_; }
    // The record of results, kept in "Kadrel.stats".
    const TGameRecorder& Statistics() const;
    TGameRecorder& Statistics();
    // The saved games and the reviews.
    TGameFileCommands& GameFiles() const { return *gameFiles_; }
    // The game being played, or the last one that ended, as a record to save
    // or review: none before the first move of play can be told (the
    // hand-made setup), or once the game was abandoned or its options
    // changed.
    std::optional<GameRecord> GameOnRecord() const;
    // How the player likes to see the board, kept in "Kadrel.view".
    const ViewChoices& View() const;
    // The space the window may take: the available area of its screen,
    // unless set (a test plays a smaller screen).
    void SetAvailableSpace(QSize space);

signals:
    // What happens to the game, for the additions that follow it. Each is
    // told once per happening, on the main thread, when the window's state
    // already says it (its status text included):
    // - gameBegan: a new game or a restart began, with PlayerCount and
    //   SearchDepth of its own (start says who plays, and where a replay
    //   comes from); its first position follows.
    // - positionChanged: the game reached a position other than the one it
    //   was in (a move, a forbidden cell, the start of play, undo or redo,
    //   the end), or the first position of a game that began, however like
    //   the last one it looks. A position where a side is to act, or the end
    //   (state NoGame, with its outcome), told before the end box opens. An
    //   event that changes nothing (a press that plays nothing, say) tells
    //   nothing.
    // - gameEnded: the game ended with the outcome (Cancelled: abandoned),
    //   right after the position of its end; "Terminer partie" with no game
    //   running tells Cancelled too, as its box does.
    // - gameReopened: undo reopened a game that had ended; the position it
    //   went back to follows.
    // - pressRefused: a press on a cell did nothing, for the reason given.
    // - gameShown: the window shows the game anew (ShowGame); each addition
    //   shows its part of the window, derived from the screen.
    // - gameOver: a game with a move is over, played to its end or abandoned
    //   (a new game, a restart or a replay while it ran, "Terminer partie",
    //   the window closed), told once with its whole record, after gameEnded
    //   or before the next game's first position.
    // - gameOverWithdrawn: undo reopened the game of that number, which was
    //   told over: what was kept of its end is withdrawn. It is told over
    //   again, with the same number, when it ends anew.
    void gameBegan(const kadrel::GameStart& start);
    void positionChanged(const kadrel::GamePoint& position);
    void gameEnded(kadrel::Outcome outcome);
    void gameReopened();
    void pressRefused(const QString& reason);
    void gameShown(const kadrel::GameScreen& screen);
    void gameOver(const kadrel::GameOver& game);
    void gameOverWithdrawn(int number);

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
    // The additions' commands, each handed to the addition.
    void StatisticsExecute();
    void PuzzlesExecute();
    void UndoMoveExecute();
    void RedoMoveExecute();
    void HintExecute();
    void OpenGameExecute();
    void SaveGameExecute();
    void ReviewGameExecute();
    void ShowAnalysisToggled(bool shown);
    void MarkPlayToggled(bool marked);
    void ZoomInExecute();
    void ZoomOutExecute();
    // A new game from the position of a record with no move yet (a replay
    // from the move moveNumber of a reviewed game): its cells, its first
    // mover, its players and level. It is played as any other, but not
    // counted in the statistics.
    void BeginReplay(const kadrel::GameRecord& replay, int moveNumber);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class FlowStep;

    void FormCreate();
    void FormDestroy();
    void SetUpWindow();
    void SetUpAboutBox();
    // Attaches each addition to the game's events and to ShowGame.
    void AttachAdditions();
    void AttachPlayedGame();
    void AttachStatistics();
    void AttachNarration();
    void AttachViewChoices();
    void AttachGameFiles();

    // The game flow.
    void SetState(TurnState s);
    // Tells the additions that a game began (a replay from the move
    // replayedMove, or with none a game on an empty board).
    void TellGameBegan(std::optional<int> replayedMove);
    // Play starts on the board as it is: firstMover plays first, or with
    // none, player 1 begins with two players and is asked with one.
    void StartPlay(std::optional<TurnState> firstMover = std::nullopt);
    void PlayMove(int x, int y);
    void StartComputerTurn();
    bool CheckGameOver();
    // The board as it is now becomes the one the window shows (ShowGame).
    void DrawBoard();
    void PlaceForbiddenCells(ForbiddenMode mode);
    // Play goes on in state s; the computer's turn starts its search.
    void PassTurnTo(TurnState s);
    void CancelSearch();
    void SearchFailed(const std::exception_ptr& failure);
    void ReadOptionsForNewGame();
    // The per-game values of a game with these players (a replay's).
    static void UsePlayers(const GamePlayers& players);
    void EndGame(Outcome outcome);
    // A press with these mouse buttons on a cell (x the column, y the row),
    // or on no cell: from the mouse and from the board's keys alike. The one
    // route of a player's move to PlayMove.
    void PressCell(Qt::MouseButtons buttons, std::optional<QPoint> cell);
    // Takes the game to a position of its history.
    void GoToPosition(const GamePoint& point);
    // The position the game is in, as the board picture shows it.
    GamePoint Position() const;

    // What the window shows, all derived from the game's state: the board
    // picture (the board as the game flow last drew it) with its cells for
    // screen readers, the pointer's shape over it, the status text (the game
    // flow's, where a replay comes from, or a hint's), whether a hint can be
    // asked for, and the options, which change only between games; then each
    // addition's part (gameShown).
    void ShowGame();
    GameScreen Screen() const;
    void ShowBoard();
    void ShowCursor();
    QString StatusOn(const GameScreen& screen) const;
    void ShowCommands(const GameScreen& screen);
    void SetStatusText(const QString& text);

    std::unique_ptr<Ui::TFormMain> ui;
    tovk::TTovkAboutDialog* aboutDialog_ = nullptr;
    ForbiddenMode mode_ = Diagonal;
    TurnState state_ = NoGame;
    QPointer<TComputerThread> searchThread_;
    Outcome outcome_ = NoWinner;   // how the last game ended
    FlowStep* flowStep_ = nullptr; // the outermost step of the game flow running
    QString flowStatus_;           // the status text the game flow last set
    // The board as the game flow last drew it: what the picture shows. None
    // before the first drawing.
    std::optional<TBoard> drawnBoard_;
    // Counts the positions the game has been told to reach: each one has a
    // number of its own, even when it looks like an earlier one.
    int positionNumber_ = 0;
    QImage boardPicture_;

    // The window's own parts around the flow.
    TBoardZoom* zoom_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
    TCoachDisplay coach_;

    // The additions, attached once the window is created.
    TPlayedGame played_;
    TNarrator narrator_;
    TStatisticsKeeper* statistics_ = nullptr;
    TViewChoicesMenu* view_ = nullptr;
    TGameFileCommands* gameFiles_ = nullptr;
    QPointer<QWidget> puzzleWindow_;

    QString settingsDirectory_;
    bool failedSaveTold_ = false;
    QString helpFile_;
    bool centred_ = false;
};

} // namespace kadrel
