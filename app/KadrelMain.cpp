#include "KadrelMain.h"

#include "BoardPicture.h"
#include "ForbiddenLayouts.h"
#include "HelpViewer.h"
#include "InstallLayout.h"
#include "KadrelApplication.h"
#include "KadrelResources.h"
#include "KadrelSettings.h"
#include "KadrelVersion.h"
#include "OptionActions.h"
#include "StatisticsDialog.h"
#include "StatisticsFile.h"
#include "TovkMenus.h"
#include "TovkNonVisual.h"
#include "ui_KadrelMain.h"

#include <QActionGroup>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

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
    AttachAdditions();
    FormCreate();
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

    aboutDialog_ = new tovk::TTovkAboutDialog(this);
    aboutDialog_->setObjectName(QStringLiteral("AboutDialog"));
    aboutDialog_->SetProgramIcon(MainIcon());
    aboutDialog_->SetProgramName(QString::fromUtf8(GameAbout.programName));
    aboutDialog_->SetProgramVersion(Text(GameAbout.programVersion));
    aboutDialog_->SetAuthor(QString::fromUtf8(GameAbout.author));
    aboutDialog_->SetAuthorName(QString::fromUtf8(GameAbout.authorName));
    aboutDialog_->SetAuthorEMail(QString::fromUtf8(GameAbout.authorEMail));
    aboutDialog_->SetWebSite(QString::fromUtf8(GameAbout.webSite));

    // The client area below the menu bar is 153 x 172 and never changes.
    setFixedSize(153, ui->MainMenu->sizeHint().height() + 172);
}

void TFormMain::AttachAdditions() {
    // The record of results counts each game that a move was played in, once,
    // by how it ended; undo takes a reopened game's result back.
    connect(this, &TFormMain::gameBegan, this,
            [this] { statistics_->GameBegan(KindOfGame(PlayerCount, SearchDepth)); });
    connect(this, &TFormMain::positionChanged, this,
            [this](const GamePoint& position) { statistics_->PositionReached(position.board); });
    connect(this, &TFormMain::gameEnded, this,
            [this](Outcome outcome) { statistics_->GameEnded(outcome); });
    connect(this, &TFormMain::gameReopened, this, [this] { statistics_->WithdrawResult(); });

    // The history holds the positions of the game being played. A game that
    // was abandoned, or whose options changed after its end, is over for good.
    connect(this, &TFormMain::gameBegan, this, [this] { history_.Clear(); });
    connect(this, &TFormMain::positionChanged, this,
            [this](const GamePoint& position) { history_.Record(position); });
    connect(this, &TFormMain::gameEnded, this, [this](Outcome outcome) {
        if (outcome == Cancelled)
            history_.Clear();
    });
    for (const QActionGroup* options : {ui->ModeGroup, ui->PlayersGroup, ui->LevelGroup}) {
        for (QAction* option : options->actions()) {
            connect(option, &QAction::toggled, this, [this](bool checked) {
                if (checked) {
                    history_.Clear();
                    ShowGame();
                }
            });
        }
    }
}

void TFormMain::FormCreate() {
    helpFile_ = tovk::ProgramDirectory() + QStringLiteral("Kadrel.hlp");
    SetState(NoGame);
    Board.fill(Empty);
    DrawBoard();
    searchThread_ = nullptr;
    // Without a folder, the player was told once at start; nothing is read or
    // written, and the statistics live in memory.
    if (settingsDirectory_.isEmpty())
        return;
    try {
        ReadSettings(this, SettingsPath());
    } catch (const std::exception& error) {
        // The window still opens, with the options of its form.
        ShowException(error);
    }
    OpenStatistics();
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

void TFormMain::OpenStatistics() {
    KeptStatistics kept = KeepStatistics(StatisticsFilePath(settingsDirectory_),
                                         [this](const QString& notice) { SetStatusText(notice); });
    statistics_ = std::move(kept.recorder);
    // Said at start, and when a save goes wrong; the game's own texts replace
    // it as play goes on.
    if (!kept.notice.isEmpty())
        SetStatusText(kept.notice);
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
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- The game flow ----

// A step of the game flow: everything that one event (a command, a press, the
// computer's move, undo or redo) sets off, up to the position the game settles
// in. While a step runs no side is to move: the board may already show the
// next position, the start question or the end box may be open, so the coach
// shows nothing. The outermost step, as it ends, announces the position.
class TFormMain::FlowStep {
public:
    explicit FlowStep(TFormMain& window) : window_(window) {
        if (window_.flowSteps_++ == 0)
            window_.ShowGame();
    }
    ~FlowStep() {
        if (--window_.flowSteps_ == 0)
            window_.AnnouncePosition();
    }
    FlowStep(const FlowStep&) = delete;
    FlowStep& operator=(const FlowStep&) = delete;

private:
    TFormMain& window_;
};

void TFormMain::SetState(TurnState s) {
    state_ = s;
    ui->ImageGame->setCursor(tovk::ScreenCursor(StateCursors[s]));
    SetStatusText(Text(StateStatusTexts[s]));
    // A pointer move to the same place shows the new shape at once.
    QCursor::setPos(QCursor::pos());
}

void TFormMain::DrawBoard() {
    PaintBoard(boardPicture_, Board);
    ui->ImageGame->SetPicture(boardPicture_);
    ui->ImageGame->SetCells(Board);
}

void TFormMain::PlaceForbiddenCells(ForbiddenMode mode) {
    kadrel::PlaceForbiddenCells(mode, Board);
}

void TFormMain::StartPlay() {
    DrawBoard();
    if (CheckGameOver())
        return;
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
    // of its last position and of its end now.
    AnnouncePosition();
    emit gameEnded(outcome);
    tovk::ShowDialog(QStringLiteral("Partie terminée"), Text(OutcomeTexts[outcome]),
                     tovk::DialogIcon::Information, tovk::DialogButtons::OK, 1, 0);
    SetOptionsEnabled(true);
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

void TFormMain::BeginNewGame(bool NewLayout) {
    const FlowStep step(*this);
    CancelSearch();
    SetOptionsEnabled(false);
    ReadOptionsForNewGame();
    emit gameBegan();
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
    if (!buttons.testFlag(Qt::LeftButton) || !cell ||
        Board[CellIndex(cell->x(), cell->y())] != Empty)
        return;
    if (state_ == ForbidSetup) {
        Board[CellIndex(cell->x(), cell->y())] = Forbidden;
        DrawBoard();
    } else if (state_ == Player1Turn || state_ == Player2Turn) {
        PlayMove(cell->x(), cell->y());
    }
}

GamePoint TFormMain::Position() const {
    return {Board, state_, state_ == NoGame ? outcome_ : NoWinner};
}

void TFormMain::AnnouncePosition() {
    emit positionChanged(Position());
    ShowGame();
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
    SetOptionsEnabled(false);
    PassTurnTo(point.state);
}

void TFormMain::UndoMoveExecute() {
    if (history_.CanUndo())
        GoToPosition(history_.Undo());
}

void TFormMain::RedoMoveExecute() {
    if (history_.CanRedo())
        GoToPosition(history_.Redo());
}

// ---- What the window shows ----

std::optional<CellValue> TFormMain::SideToMoveOnScreen() const {
    if (flowSteps_ > 0)
        return std::nullopt;
    return SideToMove(state_);
}

void TFormMain::ShowGame() {
    const std::optional<CellValue> side = SideToMoveOnScreen();
    const bool hintShown = side && hint_ && hint_->board == Board && hint_->state == state_;
    CoachMarks marks;
    if (side && ui->ShowAnalysis->isChecked())
        marks.cells = MarksOf(coach_.Analyse(Board, state_));
    if (hintShown) {
        marks.hintCell = hint_->cell;
        marks.advice = hint_->best;
    }
    ui->ImageGame->SetCoach(marks);
    ui->Status->showMessage(hintShown ? HintText(hint_->best) : flowStatus_);
    ui->UndoMove->setEnabled(history_.CanUndo());
    ui->RedoMove->setEnabled(history_.CanRedo());
    ui->Hint->setEnabled(side.has_value());
}

void TFormMain::SetStatusText(const QString& text) {
    flowStatus_ = text;
    ShowGame();
}

void TFormMain::SetOptionsEnabled(bool enabled) {
    ui->BigMenuOptions->menuAction()->setEnabled(enabled);
}

// ---- The coach ----

void TFormMain::HintExecute() {
    if (!SideToMoveOnScreen())
        return;
    const PositionAnalysis analysis = coach_.Analyse(Board, state_);
    if (analysis.IsEmpty())
        return;
    hint_ = Hint{analysis.bestCell, MarkOf(analysis.Best()), Board, state_};
    ShowGame();
    // The advised cell becomes the keyboard's: a screen reader lands on it,
    // and Space or Enter plays it.
    ui->ImageGame->SetFocusedCell(QPoint(CellColumn(hint_->cell), CellRow(hint_->cell)));
}

void TFormMain::ShowAnalysisToggled(bool /*shown*/) {
    ShowGame();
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

void TFormMain::StatisticsExecute() {
    TStatisticsDialog dialog(*statistics_, this);
    dialog.exec();
}

} // namespace kadrel
