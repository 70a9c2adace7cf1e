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
    connect(ui->ImageGame, &BoardView::mousePressed, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint position) {
                ImageGameMouseDown(buttons, position.x(), position.y());
            });
    connect(ui->ImageGame, &BoardView::cellPressed, this,
            [this](Qt::MouseButtons buttons, QPoint cell) {
                PressCell(buttons, CellIndex(cell.x(), cell.y()));
            });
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

void TFormMain::FormCreate() {
    helpFile_ = tovk::ProgramDirectory() + QStringLiteral("Kadrel.hlp");
    SetState(NoGame);
    Board.fill(Empty);
    DrawBoard();
    searchThread_ = nullptr;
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
    statistics_->WindowClosing();
    if (!WriteSettings(this, SettingsPath()) && failedSaveTold_)
        ShowException(std::runtime_error(SettingsNotSavedText(SettingsPath()).toStdString()));
}

void TFormMain::OpenStatistics() {
    KeptStatistics kept = KeepStatistics(StatisticsFilePath(settingsDirectory_));
    statistics_ = std::move(kept.recorder);
    // Said once at start; the game's own texts replace it as play goes on.
    if (!kept.notice.isEmpty())
        SetStatusText(kept.notice);
}

QString TFormMain::SettingsPath() const {
    return SettingsFilePath(settingsDirectory_);
}

QString TFormMain::StatusText() const {
    return ui->Status->currentMessage();
}

void TFormMain::SetStatusText(const QString& text) {
    ui->Status->showMessage(text);
}

void TFormMain::SetOptionsEnabled(bool enabled) {
    ui->BigMenuOptions->menuAction()->setEnabled(enabled);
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

void TFormMain::SetState(TurnState s) {
    state_ = s;
    UpdateCommands();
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
        SetState(Player1Turn);
    } else {
        const tovk::DialogResult answer =
            tovk::ShowDialog(QStringLiteral("Commencement de la partie"),
                             QStringLiteral("Joueur 1, voulez-vous commencer ?"),
                             tovk::DialogIcon::Question, tovk::DialogButtons::YesNo, 1, 0);
        SetState(answer == tovk::drYes ? Player1Turn : ComputerTurn);
    }
    if (state_ == ComputerTurn)
        StartComputerTurn();
}

void TFormMain::PlayMove(int x, int y) {
    searchThread_ = nullptr;
    Board[CellIndex(x, y)] = StateMarks[state_];
    statistics_->MovePlayed();
    DrawBoard();
    if (!CheckGameOver()) {
        if (state_ != Player1Turn) {
            SetState(Player1Turn);
        } else if (PlayerCount == 2) {
            SetState(Player2Turn);
        } else {
            SetState(ComputerTurn);
            StartComputerTurn();
        }
    }
    PositionSettled();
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
    statistics_->GameEnded(outcome);
    SetState(NoGame);
    SetStatusText(Text(OutcomeTexts[outcome]));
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
    CancelSearch();
    history_.Clear();
    SetOptionsEnabled(false);
    ReadOptionsForNewGame();
    statistics_->GameBegan(KindOfGame(PlayerCount, SearchDepth));
    for (CellValue& cell : Board)
        if (NewLayout || cell != Forbidden)
            cell = Empty;
    if (NewLayout && mode_ == Custom) {
        SetState(ForbidSetup);
        DrawBoard();
    } else {
        if (NewLayout)
            PlaceForbiddenCells(mode_);
        StartPlay();
    }
    PositionSettled();
}

void TFormMain::MenuNewGameClick() {
    BeginNewGame(true);
}

void TFormMain::MenuRecommencerClick() {
    BeginNewGame(false);
}

void TFormMain::TerminateGameExecute() {
    CancelSearch();
    // An abandoned game is over for good: nothing to take back.
    history_.Clear();
    EndGame(Cancelled);
}

void TFormMain::ImageGameMouseDown(Qt::MouseButtons Shift, int X, int Y) {
    const std::optional<QPoint> cell = CellUnderPixel(QPoint(X, Y));
    PressCell(Shift, cell ? std::optional(CellIndex(cell->x(), cell->y())) : std::nullopt);
}

void TFormMain::PressCell(Qt::MouseButtons buttons, std::optional<int> cell) {
    if (buttons.testFlag(Qt::RightButton) && state_ == ForbidSetup)
        StartPlay();
    if (buttons.testFlag(Qt::LeftButton) && cell && Board[*cell] == Empty) {
        if (state_ == ForbidSetup) {
            Board[*cell] = Forbidden;
            DrawBoard();
        } else if (state_ == Player1Turn || state_ == Player2Turn) {
            PlayMove(CellColumn(*cell), CellRow(*cell));
        }
    }
    PositionSettled();
}

// ---- Undo and redo ----

void TFormMain::PositionSettled() {
    // Before the first game, or after one was abandoned, there is nothing to record.
    if (state_ != NoGame || history_.Current())
        history_.Record({Board, state_, state_ == NoGame ? outcome_ : NoWinner});
    UpdateCommands();
}

void TFormMain::GoToPosition(const GamePoint& point) {
    Board = point.board;
    DrawBoard();
    if (point.state == NoGame) {
        EndGame(point.outcome);
    } else {
        SetState(point.state);
        SetOptionsEnabled(false);
        if (point.state == ComputerTurn)
            StartComputerTurn();
    }
}

void TFormMain::UndoMoveExecute() {
    if (!history_.CanUndo())
        return;
    CancelSearch();
    // Undo reopens a finished game: its result counts no more.
    if (state_ == NoGame)
        statistics_->WithdrawResult();
    GoToPosition(history_.Undo());
}

void TFormMain::RedoMoveExecute() {
    if (history_.CanRedo())
        GoToPosition(history_.Redo());
}

void TFormMain::UpdateCommands() {
    ui->UndoMove->setEnabled(history_.CanUndo());
    ui->RedoMove->setEnabled(history_.CanRedo());
    ui->Hint->setEnabled(SideToMove(state_).has_value());
    RefreshCoach();
}

// ---- The coach ----

void TFormMain::HintExecute() {
    const PositionAnalysis analysis = coach_.Analyse(Board, state_);
    if (analysis.IsEmpty())
        return;
    hint_ = Hint{analysis.bestCell, Board, state_};
    SetStatusText(HintText(MarkOf(analysis.Best())));
    RefreshCoach();
}

void TFormMain::ShowAnalysisToggled(bool /*shown*/) {
    RefreshCoach();
}

void TFormMain::RefreshCoach() {
    // A hint stays until the next move or command changes the position.
    if (hint_ && (hint_->board != Board || hint_->state != state_))
        hint_.reset();
    CoachMarks marks;
    if (ui->ShowAnalysis->isChecked())
        marks.cells = MarksOf(coach_.Analyse(Board, state_));
    if (hint_)
        marks.hintCell = hint_->cell;
    ui->ImageGame->SetCoach(marks);
}

// ---- The window's own commands ----

void TFormMain::QuitKadrelExecute() {
    close();
}

void TFormMain::HelpTopicsExecute() {
    HelpViewer::ShowContext(helpFile_, 1);
}

// The options' actions and the hidden "Bibliothèques" action have nothing to
// do when chosen, but each needs a handler: an action without one shows as
// disabled.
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
