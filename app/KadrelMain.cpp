#include "KadrelMain.h"

#include "Announcer.h"
#include "BoardView.h"
#include "ForbiddenLayouts.h"
#include "GameFileCommands.h"
#include "HelpViewer.h"
#include "InstallLayout.h"
#include "KadrelApplication.h"
#include "KadrelResources.h"
#include "KadrelSettings.h"
#include "KadrelVersion.h"
#include "OptionActions.h"
#include "PlayMarks.h"
#include "PuzzleProgressFile.h"
#include "PuzzleSetFormat.h"
#include "PuzzleWindow.h"
#include "ReviewSession.h"
#include "StatisticsDialog.h"
#include "StatisticsFile.h"
#include "TovkMenus.h"
#include "TovkNonVisual.h"
#include "ViewFile.h"
#include "ui_KadrelMain.h"

#include <QActionGroup>
#include <QCursor>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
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

// The actions of the "Taille du plateau" radio group, with their sizes.
struct ZoomAction {
    const char* action;
    int zoom;
};
constexpr std::array<ZoomAction, BoardZooms.size()> ZoomActions = {{
    {"Zoom100", 100},
    {"Zoom150", 150},
    {"Zoom200", 200},
    {"Zoom300", 300},
}};

} // namespace

TFormMain::TFormMain(const QString& settingsDirectory, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFormMain>()),
      settingsDirectory_(settingsDirectory) {
    ui->setupUi(this);
    SetUpWindow();
    AttachAdditions();
    AttachAnnouncer();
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
    // Ctrl+= too: the key of "+" without Shift on many keyboards.
    ui->ZoomIn->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    for (const ZoomAction& entry : ZoomActions) {
        const int zoom = entry.zoom;
        connect(findChild<QAction*>(QLatin1String(entry.action)), &QAction::triggered, this,
                [this, zoom] { ChooseZoom(zoom); });
    }
    // Alt, the menu's letter and the item's letter reach every command.
    tovk::GiveAccessLetters(*ui->MainMenu);
    connect(ui->ImageGame, &BoardView::cellPressed, this, &TFormMain::PressCell);
    ui->ImageGame->setFocus();
    gameFiles_ = new TGameFileCommands(this);
    connect(gameFiles_, &TGameFileCommands::replayRequested, this,
            [this](const GameRecord& replay, int moveNumber) {
                BeginReplay(replay, moveNumber);
                raise();
                activateWindow();
            });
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

    // The client area below the menu bar is 153 x 172 until the player
    // chooses a larger board.
    setFixedSize(WindowSizeAt(NormalZoom));
}

void TFormMain::AttachAdditions() {
    // The record of results counts each game that a move was played in, once,
    // by how it ended; undo takes a reopened game's result back. A replay,
    // which did not start from an empty board, is not counted.
    connect(this, &TFormMain::gameBegan, this, [this] {
        if (replayedMove_)
            statistics_->UncountedGameBegan();
        else
            statistics_->GameBegan(KindOfGame(PlayerCount, SearchDepth));
    });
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

void TFormMain::AttachAnnouncer() {
    // A player who follows the game by ear hears every status text, each
    // cell that a move (or undo, or redo) changed, and why a press did
    // nothing. The announcements belong to the status bar, where the game
    // says the rest.
    auto* announcer = new TAnnouncer(ui->Status);
    announcer->FollowStatusBar(ui->Status);
    connect(this, &TFormMain::gameBegan, this, [this] { narrator_.GameBegan(); });
    connect(this, &TFormMain::positionChanged, announcer,
            [this, announcer](const GamePoint& position) {
                for (const QString& cell : narrator_.PositionReached(position.board))
                    announcer->Announce(cell);
            });
    connect(this, &TFormMain::pressRefused, announcer, &TAnnouncer::Announce);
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
    view_ = LoadViewChoices(ViewFilePath(settingsDirectory_));
    ShowGame();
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
    replayedMove_ = replayedMove;
    flowStep_->GameBegan();
    emit gameBegan();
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
    if (history_.CanUndo())
        GoToPosition(history_.Undo());
}

void TFormMain::RedoMoveExecute() {
    if (history_.CanRedo())
        GoToPosition(history_.Redo());
}

// ---- What the window shows ----

std::optional<CellValue> TFormMain::SideToMoveOnScreen() const {
    if (flowStep_)
        return std::nullopt;
    return SideToMove(state_);
}

bool TFormMain::BetweenGames() const {
    return state_ == NoGame && !flowStep_;
}

void TFormMain::ShowGame() {
    ShowBoard();
    ShowCursor();
    const std::optional<CellValue> side = SideToMoveOnScreen();
    ShowCoach(side);
    ShowView();
    ui->UndoMove->setEnabled(history_.CanUndo());
    ui->RedoMove->setEnabled(history_.CanRedo());
    ui->Hint->setEnabled(side.has_value());
    const bool onRecord = !flowStep_ && GameOnRecord().has_value();
    ui->SaveGame->setEnabled(onRecord);
    ui->ReviewGame->setEnabled(onRecord);
    ui->OpenGame->setEnabled(!flowStep_);
    // The options' actions go with their menu: no route (a screen reader's
    // action on an item, say) changes an option during a game.
    const bool betweenGames = BetweenGames();
    ui->BigMenuOptions->menuAction()->setEnabled(betweenGames);
    for (QActionGroup* options : {ui->ModeGroup, ui->PlayersGroup, ui->LevelGroup})
        options->setEnabled(betweenGames);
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

void TFormMain::ShowCoach(std::optional<CellValue> side) {
    const bool hintShown = side && hint_ && hint_->positionNumber == positionNumber_;
    CoachMarks marks;
    if (side && view_.showAnalysis)
        marks.cells = MarksOf(coach_.Analyse(Position().board, state_));
    if (hintShown) {
        marks.hintCell = hint_->cell;
        marks.advice = hint_->best;
    }
    ui->ImageGame->SetCoach(marks);
    ui->Status->showMessage(hintShown ? HintText(hint_->best) : FlowStatus());
}

QString TFormMain::FlowStatus() const {
    const bool atReplayStart = replayedMove_ && SideToMoveOnScreen() && history_.Line().size() == 1;
    return atReplayStart ? ReplayOriginText(*replayedMove_) : flowStatus_;
}

void TFormMain::SetStatusText(const QString& text) {
    flowStatus_ = text;
    ShowGame();
}

// ---- The coach ----

void TFormMain::HintExecute() {
    if (!SideToMoveOnScreen())
        return;
    const PositionAnalysis analysis = coach_.Analyse(Position().board, state_);
    if (analysis.IsEmpty())
        return;
    // The hint belongs to this position: the next one, even if it looks the
    // same (a restart, undo then redo, a later game), has another number.
    hint_ = Hint{analysis.bestCell, MarkOf(analysis.Best()), positionNumber_};
    ShowGame();
    // The advised cell becomes the keyboard's: a screen reader lands on it,
    // and Space or Enter plays it.
    ui->ImageGame->SetFocusedCell(CellOfIndex(hint_->cell));
}

void TFormMain::ShowAnalysisToggled(bool shown) {
    ViewChoices choices = view_;
    choices.showAnalysis = shown;
    ChangeView(choices);
}

// ---- The view's choices ----

void TFormMain::MarkPlayToggled(bool marked) {
    ViewChoices choices = view_;
    choices.markPlay = marked;
    ChangeView(choices);
}

void TFormMain::ZoomInExecute() {
    if (const std::optional<int> zoom = LargerZoom(ui->ImageGame->Zoom(), ZoomsOnOffer()))
        ChooseZoom(*zoom);
}

void TFormMain::ZoomOutExecute() {
    if (const std::optional<int> zoom = SmallerZoom(ui->ImageGame->Zoom(), ZoomsOnOffer()))
        ChooseZoom(*zoom);
}

void TFormMain::ChooseZoom(int zoom) {
    ViewChoices choices = view_;
    choices.zoom = zoom;
    ChangeView(choices);
}

void TFormMain::ChangeView(const ViewChoices& choices) {
    if (choices == view_)
        return;
    // Kept at once: a choice is the player's, whatever becomes of the game.
    // A choice that could not be kept still holds for this run.
    if (!settingsDirectory_.isEmpty())
        KeepViewChange(ViewFilePath(settingsDirectory_), view_, choices);
    view_ = choices;
    ShowGame();
}

void TFormMain::SetAvailableSpace(QSize space) {
    availableSpace_ = space;
    ShowGame();
}

QRect TFormMain::AvailableArea() const {
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    return availableSpace_ ? QRect(area.topLeft(), *availableSpace_) : area;
}

QSize TFormMain::WindowSizeAt(int zoom) const {
    const QSize client = ClientAreaAt(zoom, BoardSideAt(zoom / qreal(NormalZoom)));
    return {client.width(),
            ui->MainMenu->sizeHint().height() + client.height() + ui->Status->minimumHeight()};
}

QList<int> TFormMain::ZoomsOnOffer() const {
    // The desktop's frame stays the same at every size.
    const QSize frame = frameGeometry().size() - size();
    return OfferedZooms([&](int zoom) { return WindowSizeAt(zoom) + frame; },
                        AvailableArea().size());
}

void TFormMain::ShowView() {
    const QList<int> offered = ZoomsOnOffer();
    const int zoom = ShownZoom(view_.zoom, offered);
    for (const ZoomAction& entry : ZoomActions) {
        auto* action = findChild<QAction*>(QLatin1String(entry.action));
        action->setEnabled(offered.contains(entry.zoom));
        action->setChecked(entry.zoom == zoom);
    }
    ui->ZoomIn->setEnabled(LargerZoom(zoom, offered).has_value());
    ui->ZoomOut->setEnabled(SmallerZoom(zoom, offered).has_value());
    if (ui->ImageGame->Zoom() != zoom)
        ShowZoom(zoom);
    ui->ShowAnalysis->setChecked(view_.showAnalysis);
    ui->MarkPlay->setChecked(view_.markPlay);
    const PlayMarks marks = view_.markPlay ? PlayMarksOf(history_, Position()) : PlayMarks{};
    ui->ImageGame->SetLastMove(marks.lastMove);
    ui->ImageGame->SetWinningLine(marks.winningLine);
}

void TFormMain::ShowZoom(int zoom) {
    BoardView* board = ui->ImageGame;
    board->SetZoom(zoom);
    const int margin = BoardMarginAt(zoom);
    board->move(margin, margin);
    const QSize client = ClientAreaAt(zoom, board->width());
    ui->ClientArea->setFixedSize(client);
    ui->Status->setFixedWidth(client.width());
    const QSize frame = frameGeometry().size() - size();
    setFixedSize(WindowSizeAt(zoom));
    // A window that grew past the edge of its screen comes back inside it.
    if (isVisible()) {
        const QRect grown(frameGeometry().topLeft(), WindowSizeAt(zoom) + frame);
        move(KeptInside(grown, AvailableArea()).topLeft());
    }
}

// ---- Saved games and the review ----

std::optional<GameRecord> TFormMain::GameOnRecord() const {
    return RecordOfPoints(history_.Line(), GamePlayers::OfGame(PlayerCount, SearchDepth),
                          QDate::currentDate());
}

void TFormMain::OpenGameExecute() {
    gameFiles_->Open();
}

void TFormMain::SaveGameExecute() {
    if (const std::optional<GameRecord> record = GameOnRecord())
        gameFiles_->Save(*record);
}

void TFormMain::ReviewGameExecute() {
    if (const std::optional<GameRecord> record = GameOnRecord())
        gameFiles_->Review(*record);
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

void TFormMain::PuzzlesExecute() {
    if (!puzzleWindow_) {
        // Without a folder for the game's files, the progress lives in memory.
        const QString progressPath =
            settingsDirectory_.isEmpty() ? QString() : PuzzleProgressFilePath(settingsDirectory_);
        try {
            auto* window = new TPuzzleWindow(ShippedPuzzles(), progressPath, this);
            window->setAttribute(Qt::WA_DeleteOnClose);
            puzzleWindow_ = window;
        } catch (const std::bad_alloc& error) {
            ShowException(error);
            return;
        }
    }
    puzzleWindow_->show();
    puzzleWindow_->raise();
    puzzleWindow_->activateWindow();
}

} // namespace kadrel
