#include "KadrelMain.h"

#include "Announcer.h"
#include "BoardView.h"
#include "BoardZoom.h"
#include "ForbiddenLayouts.h"
#include "GameFileCommands.h"
#include "HelpViewer.h"
#include "InstallLayout.h"
#include "KadrelApplication.h"
#include "KadrelResources.h"
#include "KadrelSettings.h"
#include "KadrelVersion.h"
#include "MenuWindows.h"
#include "OptionActions.h"
#include "PuzzleProgressFile.h"
#include "PuzzleSetFormat.h"
#include "PuzzleWindow.h"
#include "StatisticsKeeper.h"
#include "TovkMenus.h"
#include "TovkNonVisual.h"
#include "ViewChoicesMenu.h"
#include "ui_KadrelMain.h"

#include <QActionGroup>
#include <QCursor>
#include <QDate>
#include <QEvent>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

namespace kadrel {

namespace {

// The about box of the game.
struct AboutValues {
    const char* programName;
    std::string_view programVersion;
    const char* author;
    const char* authorName;
    const char* authorEMail;
    const char* webSite;
};
constexpr AboutValues GameAbout = {"Kadrel",
                                   ProgramVersion,
                                   "Auteurs",
                                   "L'équipe Kadrel",
                                   "contact@kadrel.example?subject=A propos de Kadrel",
                                   "https://kadrel.example/"};

QString Text(std::string_view text) {
    return QString::fromUtf8(text);
}

} // namespace

TFormMain::TFormMain(const QString& settingsDirectory, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFormMain>()),
      settingsDirectory_(settingsDirectory) {
    ui->setupUi(this);
    SetUpWindow();
    FormCreate();
    AttachAdditions();
}

TFormMain::~TFormMain() {
    FormDestroy();
}

void TFormMain::SetUpWindow() {
    setWindowTitle(QStringLiteral("Kadrel ") + Text(ProgramVersion));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    ui->Status->setSizeGripEnabled(false);
    ui->RedoMove->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    // Alt, the menu's letter and the item's letter reach every command.
    tovk::GiveAccessLetters(*ui->MainMenu);
    connect(ui->ImageGame, &BoardView::cellPressed, this, &TFormMain::PressCell);
    ui->ImageGame->setFocus();
    // "Bibliothèques", which never shows, is not read out either.
    tovk::KeepHiddenItemsFromReaders(*ui->MainMenu);

    SetUpAboutBox();
    zoom_ = new TBoardZoom(*this, *ui->ImageGame);
    // A player who follows the game by ear hears every status text. The
    // announcements belong to the status bar, where the game says the rest.
    announcer_ = new TAnnouncer(ui->Status);
    announcer_->FollowStatusBar(ui->Status);
}

void TFormMain::SetUpAboutBox() {
    aboutDialog_ = new tovk::TTovkAboutDialog(this);
    aboutDialog_->setObjectName(QStringLiteral("AboutDialog"));
    aboutDialog_->SetProgramIcon(MainIcon());
    aboutDialog_->SetProgramName(QString::fromUtf8(GameAbout.programName));
    aboutDialog_->SetProgramVersion(Text(GameAbout.programVersion));
    aboutDialog_->SetAuthor(QString::fromUtf8(GameAbout.author));
    aboutDialog_->SetAuthorName(QString::fromUtf8(GameAbout.authorName));
    aboutDialog_->SetAuthorEMail(QString::fromUtf8(GameAbout.authorEMail));
    aboutDialog_->SetWebSite(QString::fromUtf8(GameAbout.webSite));
}

// ---- The additions ----

// Each addition follows the game through the window's events and shows its
// part of the window when the window shows the game (gameShown); the menu's
// slots hand it its commands. They are attached once the window is created
// and its options read, so that they read their own files after
// "Kadrel.ini", and a line they say about a file replaces the window's first
// status text.
void TFormMain::AttachAdditions() {
    AttachPlayedGame();
    AttachStatistics();
    AttachNarration();
    AttachViewChoices();
    AttachGameFiles();
    ShowGame();
}

void TFormMain::AttachPlayedGame() {
    // The game on record: its positions for undo and redo, its players, and
    // where a replay began. A game whose options changed after its end is
    // over for good. Each game over with a move is told once, as it ends or
    // is abandoned, and withdrawn when undo reopens it.
    const auto tellOver = [this](const std::optional<GameOver>& over) {
        if (over)
            emit gameOver(*over);
    };
    connect(this, &TFormMain::gameBegan, this,
            [this, tellOver](const GameStart& start) { tellOver(played_.GameBegan(start)); });
    connect(this, &TFormMain::positionChanged, this,
            [this](const GamePoint& position) { played_.PositionChanged(position); });
    connect(this, &TFormMain::gameEnded, this,
            [this, tellOver](Outcome outcome) { tellOver(played_.GameEnded(outcome)); });
    connect(this, &TFormMain::gameReopened, this, [this] {
        if (const std::optional<int> number = played_.GameReopened())
            emit gameOverWithdrawn(*number);
    });
    connect(this, &TFormMain::gameShown, this, [this] {
        ui->UndoMove->setEnabled(played_.History().CanUndo());
        ui->RedoMove->setEnabled(played_.History().CanRedo());
    });
    for (const QActionGroup* options : {ui->ModeGroup, ui->PlayersGroup, ui->LevelGroup}) {
        for (QAction* option : options->actions()) {
            connect(option, &QAction::toggled, this, [this](bool checked) {
                if (checked) {
                    played_.Forget();
                    ShowGame();
                }
            });
        }
    }
}

void TFormMain::AttachStatistics() {
    statistics_ = new TStatisticsKeeper(settingsDirectory_, this);
    connect(statistics_, &TStatisticsKeeper::noticeGiven, this, &TFormMain::SetStatusText);
    connect(this, &TFormMain::gameBegan, statistics_, &TStatisticsKeeper::GameBegan);
    connect(this, &TFormMain::positionChanged, statistics_, &TStatisticsKeeper::PositionChanged);
    connect(this, &TFormMain::gameEnded, statistics_, &TStatisticsKeeper::GameEnded);
    connect(this, &TFormMain::gameReopened, statistics_, &TStatisticsKeeper::GameReopened);
    statistics_->Open();
}

void TFormMain::AttachNarration() {
    // A player who follows the game by ear hears each cell that a move (or
    // undo, or redo) changed, and why a press did nothing.
    connect(this, &TFormMain::gameBegan, this, [this] { narrator_.GameBegan(); });
    connect(this, &TFormMain::positionChanged, announcer_, [this](const GamePoint& position) {
        for (const QString& cell : narrator_.PositionReached(position.board))
            announcer_->Announce(cell);
    });
    connect(this, &TFormMain::pressRefused, announcer_, &TAnnouncer::Announce);
}

void TFormMain::AttachViewChoices() {
    // Read from "Kadrel.view"; the coach's marks are drawn with them.
    view_ = new TViewChoicesMenu(settingsDirectory_, *this, *zoom_, coach_, played_);
    connect(view_, &TViewChoicesMenu::changed, this, &TFormMain::ShowGame);
    connect(this, &TFormMain::gameShown, view_, &TViewChoicesMenu::Show);
}

void TFormMain::AttachGameFiles() {
    gameFiles_ = new TGameFileCommands(this, [this] { return GameOnRecord(); });
    connect(this, &TFormMain::gameShown, gameFiles_, &TGameFileCommands::Show);
    connect(gameFiles_, &TGameFileCommands::replayRequested, this,
            [this](const GameRecord& replay, int moveNumber) {
                BeginReplay(replay, moveNumber);
                raise();
                activateWindow();
            });
}

void TFormMain::FormCreate() {
    helpFile_ = tovk::ProgramDirectory() + QStringLiteral("Kadrel.hlp");
    SetState(NoGame);
    Board.fill(Empty);
    DrawBoard();
    searchThread_ = nullptr;
    // Without a folder, the player was told once at start; nothing is read or
    // written.
    if (settingsDirectory_.isEmpty())
        return;
    try {
        ReadSettings(this, SettingsPath());
    } catch (const std::exception& error) {
        // The window still opens, with the options of its form.
        ShowException(error);
    }
}

void TFormMain::FormDestroy() {
    CancelSearch();
    // Closing the window abandons the game being played.
    if (state_ != NoGame)
        emit gameEnded(Cancelled);
    if (settingsDirectory_.isEmpty())
        return;
    if (!WriteSettings(this, SettingsPath()) && failedSaveTold_)
        ShowException(std::runtime_error(SettingsNotSavedText(SettingsPath()).toStdString()));
}

const TGameRecorder& TFormMain::Statistics() const {
    return statistics_->Recorder();
}

TGameRecorder& TFormMain::Statistics() {
    return statistics_->Recorder();
}

const ViewChoices& TFormMain::View() const {
    return view_->Choices();
}

std::optional<GameRecord> TFormMain::GameOnRecord() const {
    return played_.Record(QDate::currentDate());
}

void TFormMain::SetAvailableSpace(QSize space) {
    zoom_->SetAvailableSpace(space);
    ShowGame();
}

QString TFormMain::SettingsPath() const {
    return SettingsFilePath(settingsDirectory_);
}

QString TFormMain::StatusText() const {
    return ui->Status->currentMessage();
}

bool TFormMain::event(QEvent* event) {
    // Menu items carry hints, but the status bar shows only the game's text.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    // The sizes on offer are those of the screen the window opens on, and of
    // any other it moves to.
    ShowGame();
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { ShowGame(); });
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- The game flow ----

// A step of the game flow: everything that one event (a command, a press, the
// computer's move, undo or redo) sets off, up to the position the game settles
// in. While a step runs no side is to move and the options stay as they are:
// the board may already show the next position, the start question or the
// end box may be open, so the coach shows nothing. The outermost step, as it
// ends, tells the additions of the position the game settled in, unless they
// have heard of it already.
class TFormMain::FlowStep {
public:
    explicit FlowStep(TFormMain& window) : window_(window), outermost_(!window.flowStep_) {
        if (!outermost_)
            return;
        told_ = window_.Position();
        window_.flowStep_ = this;
        window_.ShowGame();
    }
    ~FlowStep() {
        if (!outermost_)
            return;
        window_.flowStep_ = nullptr;
        TellPosition();
    }
    FlowStep(const FlowStep&) = delete;
    FlowStep& operator=(const FlowStep&) = delete;

    // A new game began: its first position is told, whatever it looks like.
    void GameBegan() { told_.reset(); }

    // Tells the additions of the position the game is in, unless they heard
    // of it last, and shows it.
    void TellPosition() {
        const GamePoint position = window_.Position();
        if (position != told_) {
            told_ = position;
            ++window_.positionNumber_;
            emit window_.positionChanged(position);
        }
        window_.ShowGame();
    }

private:
    TFormMain& window_;
    const bool outermost_;
    // The position the additions heard of last: when the step begins, the
    // one the game is in.
    std::optional<GamePoint> told_;
};

void TFormMain::SetState(TurnState s) {
    state_ = s;
    // The state's pointer shape shows with its text.
    SetStatusText(Text(StateStatusTexts[s]));
}

void TFormMain::DrawBoard() {
    drawnBoard_ = Board;
    ShowGame();
}

void TFormMain::PlaceForbiddenCells(ForbiddenMode mode) {
    kadrel::PlaceForbiddenCells(mode, Board);
}

void TFormMain::StartPlay(std::optional<TurnState> firstMover) {
    DrawBoard();
    if (CheckGameOver())
        return;
    if (firstMover) {
        PassTurnTo(*firstMover);
        return;
    }
    if (PlayerCount == 2) {
        PassTurnTo(Player1Turn);
        return;
    }
    const tovk::DialogResult answer =
        tovk::ShowDialog(QStringLiteral("Commencement de la partie"),
                         QStringLiteral("Joueur 1, voulez-vous commencer ?"),
                         tovk::DialogIcon::Question, tovk::DialogButtons::YesNo, 1, 0);
    PassTurnTo(answer == tovk::drYes ? Player1Turn : ComputerTurn);
}

void TFormMain::PlayMove(int x, int y) {
    const FlowStep step(*this);
    searchThread_ = nullptr;
    Board[CellIndex(x, y)] = StateMarks[state_];
    DrawBoard();
    if (CheckGameOver())
        return;
    if (state_ != Player1Turn)
        PassTurnTo(Player1Turn);
    else
        PassTurnTo(PlayerCount == 2 ? Player2Turn : ComputerTurn);
}

void TFormMain::PassTurnTo(TurnState s) {
    SetState(s);
    if (s == ComputerTurn)
        StartComputerTurn();
}

void TFormMain::StartComputerTurn() {
    // The move, or the error that ended the search, comes back on this
    // thread's event loop; a window that is gone by then receives nothing.
    QPointer<TFormMain> window(this);
    const auto playMove = [window](int x, int y) {
        if (window)
            window->PlayMove(x, y);
    };
    const auto showFailure = [window](const std::exception_ptr& failure) {
        if (window)
            window->SearchFailed(failure);
    };
    try {
        searchThread_ = new TComputerThread(Board, CellOutcome, SearchDepth, playMove, showFailure);
    } catch (const EThreadCreationError& error) {
        // Shown here rather than thrown through Qt's event handling. The game
        // stays in the computer's turn, with no search, until the player ends
        // it or starts another.
        ShowException(error);
    }
}

void TFormMain::SearchFailed(const std::exception_ptr& failure) {
    searchThread_ = nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Erreur inconnue"));
    }
}

bool TFormMain::CheckGameOver() {
    const Outcome winner = Winner();
    if (winner != NoWinner) {
        EndGame(winner);
        return true;
    }
    if (EmptyCellCount() == 0) {
        EndGame(NoWinner);
        return true;
    }
    return false;
}

void TFormMain::EndGame(Outcome outcome) {
    outcome_ = outcome;
    SetState(NoGame);
    SetStatusText(Text(OutcomeTexts[outcome]));
    // The game is over before its box is closed: what follows the game hears
    // of its last position and of its end now. The options come back when
    // the box has closed and the step ends.
    flowStep_->TellPosition();
    emit gameEnded(outcome);
    tovk::ShowDialog(QStringLiteral("Partie terminée"), Text(OutcomeTexts[outcome]),
                     tovk::DialogIcon::Information, tovk::DialogButtons::OK, 1, 0);
}

void TFormMain::CancelSearch() {
    if (searchThread_)
        searchThread_->Terminate();
    searchThread_ = nullptr;
}

void TFormMain::ReadOptionsForNewGame() {
    mode_ = CheckedOption(this, ModeOptions).mode;
    PlayerCount = CheckedOption(this, PlayersOptions).playerCount;
    CellOutcome[Circle] = PlayerCount == 1 ? ComputerWon : Player2Won;
    SearchDepth = CheckedOption(this, LevelOptions).searchDepth;
}

void TFormMain::UsePlayers(const GamePlayers& players) {
    PlayerCount = static_cast<std::uint8_t>(players.count);
    CellOutcome[Circle] = players.CellOutcomes()[Circle];
    // Two players keep the depth they had: nothing searches.
    if (players.count == 1)
        SearchDepth = static_cast<std::uint8_t>(players.SearchDepth());
}

void TFormMain::TellGameBegan(std::optional<int> replayedMove) {
    flowStep_->GameBegan();
    emit gameBegan(GameStart{GamePlayers::OfGame(PlayerCount, SearchDepth), replayedMove});
}

void TFormMain::BeginNewGame(bool NewLayout) {
    const FlowStep step(*this);
    CancelSearch();
    ReadOptionsForNewGame();
    TellGameBegan(std::nullopt);
    for (CellValue& cell : Board)
        if (NewLayout || cell != Forbidden)
            cell = Empty;
    if (NewLayout && mode_ == Custom) {
        SetState(ForbidSetup);
        DrawBoard();
        return;
    }
    if (NewLayout)
        PlaceForbiddenCells(mode_);
    StartPlay();
}

void TFormMain::BeginReplay(const GameRecord& replay, int moveNumber) {
    const FlowStep step(*this);
    CancelSearch();
    UsePlayers(replay.players);
    TellGameBegan(moveNumber);
    Board = replay.start;
    StartPlay(replay.MoverOf(0));
}

void TFormMain::MenuNewGameClick() {
    BeginNewGame(true);
}

void TFormMain::MenuRecommencerClick() {
    BeginNewGame(false);
}

void TFormMain::TerminateGameExecute() {
    const FlowStep step(*this);
    CancelSearch();
    EndGame(Cancelled);
}

void TFormMain::ImageGameMouseDown(Qt::MouseButtons Shift, int X, int Y) {
    PressCell(Shift, CellUnderPixel(QPoint(X, Y)));
}

void TFormMain::PressCell(Qt::MouseButtons buttons, std::optional<QPoint> cell) {
    const FlowStep step(*this);
    if (buttons.testFlag(Qt::RightButton) && state_ == ForbidSetup)
        StartPlay();
    if (!buttons.testFlag(Qt::LeftButton) || !cell)
        return;
    const int index = CellIndex(cell->x(), cell->y());
    if (const std::optional<QString> refusal = PressRefusal(state_, Board[index])) {
        emit pressRefused(*refusal);
        return;
    }
    if (state_ == ForbidSetup) {
        Board[index] = Forbidden;
        DrawBoard();
    } else {
        PlayMove(cell->x(), cell->y());
    }
}

GamePoint TFormMain::Position() const {
    // All Empty before the first drawing, as the board then is.
    return {drawnBoard_.value_or(TBoard{}), state_, state_ == NoGame ? outcome_ : NoWinner};
}

// ---- Undo and redo ----

void TFormMain::GoToPosition(const GamePoint& point) {
    const FlowStep step(*this);
    CancelSearch();
    const bool reopens = state_ == NoGame && point.state != NoGame;
    Board = point.board;
    DrawBoard();
    if (point.state == NoGame) {
        EndGame(point.outcome);
        return;
    }
    if (reopens)
        emit gameReopened();
    PassTurnTo(point.state);
}

void TFormMain::UndoMoveExecute() {
    if (played_.History().CanUndo())
        GoToPosition(played_.History().Undo());
}

void TFormMain::RedoMoveExecute() {
    if (played_.History().CanRedo())
        GoToPosition(played_.History().Redo());
}

// ---- What the window shows ----

GameScreen TFormMain::Screen() const {
    GameScreen screen;
    screen.position = Position();
    screen.positionNumber = positionNumber_;
    screen.stepRunning = flowStep_ != nullptr;
    if (!screen.stepRunning)
        screen.sideToMove = SideToMove(state_);
    return screen;
}

void TFormMain::ShowGame() {
    const GameScreen screen = Screen();
    ShowBoard();
    ShowCursor();
    ui->Status->showMessage(StatusOn(screen));
    ShowCommands(screen);
    emit gameShown(screen);
}

void TFormMain::ShowBoard() {
    // The picture is painted from the board the game flow drew, never from
    // Board itself: it shows only positions the flow has settled on.
    if (!drawnBoard_)
        return;
    PaintBoard(boardPicture_, *drawnBoard_);
    ui->ImageGame->SetPicture(boardPicture_);
    ui->ImageGame->SetCells(*drawnBoard_);
}

void TFormMain::ShowCursor() {
    const QCursor cursor = tovk::ScreenCursor(StateCursors[state_]);
    BoardView* board = ui->ImageGame;
    if (board->testAttribute(Qt::WA_SetCursor) && board->cursor() == cursor)
        return;
    board->setCursor(cursor);
    // A pointer move to the same place shows the new shape at once.
    QCursor::setPos(QCursor::pos());
}

QString TFormMain::StatusOn(const GameScreen& screen) const {
    if (const std::optional<QString> hint = coach_.HintTextOn(screen))
        return *hint;
    return played_.ReplayOriginOn(screen).value_or(flowStatus_);
}

void TFormMain::ShowCommands(const GameScreen& screen) {
    ui->Hint->setEnabled(screen.sideToMove.has_value());
    // The options' actions go with their menu: no route (a screen reader's
    // action on an item, say) changes an option during a game.
    const bool betweenGames = screen.BetweenGames();
    ui->BigMenuOptions->menuAction()->setEnabled(betweenGames);
    for (QActionGroup* options : {ui->ModeGroup, ui->PlayersGroup, ui->LevelGroup})
        options->setEnabled(betweenGames);
}

void TFormMain::SetStatusText(const QString& text) {
    flowStatus_ = text;
    ShowGame();
}

// ---- The additions' commands ----

void TFormMain::StatisticsExecute() {
    statistics_->ShowBox(this);
}

void TFormMain::HintExecute() {
    const std::optional<int> cell = coach_.AskHint(Screen());
    if (!cell)
        return;
    ShowGame();
    // The advised cell becomes the keyboard's: a screen reader lands on it,
    // and Space or Enter plays it.
    ui->ImageGame->SetFocusedCell(CellOfIndex(*cell));
}

void TFormMain::ShowAnalysisToggled(bool shown) {
    view_->SetShowAnalysis(shown);
}

void TFormMain::MarkPlayToggled(bool marked) {
    view_->SetMarkPlay(marked);
}

void TFormMain::ZoomInExecute() {
    view_->ZoomIn();
}

void TFormMain::ZoomOutExecute() {
    view_->ZoomOut();
}

void TFormMain::OpenGameExecute() {
    gameFiles_->Open();
}

void TFormMain::SaveGameExecute() {
    gameFiles_->SaveGameOnRecord();
}

void TFormMain::ReviewGameExecute() {
    gameFiles_->ReviewGameOnRecord();
}

// ---- The windows of the "Jeu" menu ----

void TFormMain::PuzzlesExecute() {
    ShowMenuWindow(puzzleWindow_, [this] {
        // Without a folder for the game's files, the progress lives in memory.
        const QString progressPath =
            settingsDirectory_.isEmpty() ? QString() : PuzzleProgressFilePath(settingsDirectory_);
        return new TPuzzleWindow(ShippedPuzzles(), progressPath, this);
    });
}

// ---- The window's own commands ----

void TFormMain::QuitKadrelExecute() {
    close();
}

void TFormMain::HelpTopicsExecute() {
    HelpViewer::ShowContext(helpFile_, 1);
}

// The window's form binds the thirteen options' actions to DoNothink and the
// hidden "Bibliothèques" action to CompLibOptionsExecute. Choosing an option
// only moves its check mark, which the next game reads, so there is nothing
// to do; the handlers stay so that every action of the form keeps the handler
// the form names for it.
void TFormMain::DoNothink() {}

void TFormMain::CompLibOptionsExecute() {}

void TFormMain::AboutExecute() {
    aboutDialog_->Execute();
}

} // namespace kadrel
