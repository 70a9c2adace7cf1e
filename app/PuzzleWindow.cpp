#include "PuzzleWindow.h"

#include "Announcer.h"
#include "BoardView.h"
#include "PuzzleTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include <array>

namespace kadrel {

namespace {

QLabel* WrappedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TPuzzleWindow::TPuzzleWindow(const std::vector<Puzzle>& puzzles, const QString& progressPath,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), file_(progressPath), session_(puzzles, file_.Loaded()) {
    setObjectName(QStringLiteral("PuzzleWindow"));
    setWindowTitle(QStringLiteral("Problèmes"));
    BuildWidgets();
    ConnectCommands();
    ShowSession();
    board_->setFocus();
}

void TPuzzleWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Said once the window shows, when a reader can tell where it comes from.
    Announce({OpeningAnnouncement(session_), Notice()});
}

TPuzzleWindow::~TPuzzleWindow() {
    // The puzzle the player left off at is kept when the window closes (or
    // the game does): moving through the set writes nothing, so that it
    // stays instant.
    try {
        KeepProgress();
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): as below
        // No memory to merge the progress: the solves are already kept, only
        // the puzzle left off at is lost.
    }
}

void TPuzzleWindow::BuildWidgets() {
    title_ = WrappedLabel(QStringLiteral("Title"), this);
    goal_ = WrappedLabel(QStringLiteral("Goal"), this);
    board_ = new BoardView(this);
    board_->setObjectName(QStringLiteral("PuzzleBoard"));
    outcome_ = WrappedLabel(QStringLiteral("Outcome"), this);
    count_ = WrappedLabel(QStringLiteral("Count"), this);
    // The line about the progress file, where the main window says its own:
    // in a status bar, which screen readers also hear the announcements from.
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setSizeGripEnabled(false);
    retry_ = Button(QStringLiteral("Retry"), QStringLiteral("&Réessayer"), this);
    solution_ = Button(QStringLiteral("ShowSolution"), QStringLiteral("&Voir la solution"), this);
    step_ = Button(QStringLiteral("NextSolutionMove"), QStringLiteral("&Coup suivant"), this);
    previous_ = Button(QStringLiteral("Previous"), QStringLiteral("&Précédent"), this);
    next_ = Button(QStringLiteral("Next"), QStringLiteral("&Suivant"), this);
    grades_ = new QComboBox(this);
    grades_->setObjectName(QStringLiteral("Grades"));
    for (int grade = 1; grade <= LongestGrade; ++grade)
        grades_->addItem(GradeName(grade), grade);
    auto* gradesLabel = new QLabel(QStringLiteral("&Difficulté\u00a0:"), this);
    gradesLabel->setBuddy(grades_);
    auto* close = Button(QStringLiteral("Close"), QStringLiteral("Fermer"), this);

    auto* commands = new QGridLayout;
    commands->addWidget(retry_, 0, 0);
    commands->addWidget(solution_, 0, 1);
    commands->addWidget(step_, 1, 1);
    commands->addWidget(previous_, 2, 0);
    commands->addWidget(next_, 2, 1);
    commands->addWidget(gradesLabel, 3, 0);
    commands->addWidget(grades_, 3, 1);
    commands->addWidget(close, 4, 1);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it, as it closes the game's boxes.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(goal_);
    layout->addWidget(board_, 0, Qt::AlignHCenter);
    layout->addWidget(outcome_);
    layout->addWidget(count_);
    layout->addLayout(commands);
    layout->addWidget(status_);
    // The goal and a move's outcome take up to two lines: their room is kept
    // whatever they say, so that neither the board nor the buttons move.
    const int twoLines = 2 * fontMetrics().lineSpacing();
    goal_->setMinimumHeight(twoLines);
    outcome_->setMinimumHeight(twoLines);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The keys go from the board to the commands, in the order they show.
    const std::array<QWidget*, 8> tabOrder = {board_,    retry_, solution_, step_,
                                              previous_, next_,  grades_,   close};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TPuzzleWindow::ConnectCommands() {
    // Screen readers say the announcements of a status bar without naming
    // where they come from.
    announcer_ = new TAnnouncer(status_);
    connect(board_, &BoardView::cellPressed, this, &TPuzzleWindow::CellPressed);
    connect(retry_, &QPushButton::clicked, this, &TPuzzleWindow::Retry);
    connect(solution_, &QPushButton::clicked, this, &TPuzzleWindow::ShowSolution);
    connect(step_, &QPushButton::clicked, this, &TPuzzleWindow::StepSolution);
    connect(previous_, &QPushButton::clicked, this, [this] { GoTo(session_.Index() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { GoTo(session_.Index() + 1); });
    connect(grades_, &QComboBox::activated, this, &TPuzzleWindow::GradeChosen);
}

void TPuzzleWindow::ShowSession() {
    const PuzzleScreen screen = ScreenOf(session_);
    QImage picture;
    PaintBoard(picture, screen.board);
    board_->SetPicture(picture);
    board_->SetCells(screen.board);
    board_->SetWinningLine(screen.winningLine);
    title_->setText(screen.title);
    goal_->setText(screen.goal);
    outcome_->setText(screen.outcome);
    count_->setText(screen.count);
    status_->showMessage(Notice());
    retry_->setEnabled(screen.canRetry);
    solution_->setEnabled(screen.canShowSolution);
    step_->setEnabled(screen.canStepSolution);
    previous_->setEnabled(screen.canGoPrevious);
    next_->setEnabled(screen.canGoNext);
    grades_->setCurrentIndex(grades_->findData(screen.grade));
}

QString TPuzzleWindow::Notice() const {
    return ProgressFileNotice(file_.CurrentState());
}

void TPuzzleWindow::KeepProgress() {
    session_.SetProgress(file_.Keep(session_.Progress()));
}

void TPuzzleWindow::ProgressChanged() {
    const QString before = Notice();
    KeepProgress();
    ShowSession();
    if (Notice() != before)
        Announce({Notice()});
}

void TPuzzleWindow::Announce(const QStringList& texts) {
    for (const QString& text : texts)
        announcer_->Announce(text);
}

void TPuzzleWindow::CellPressed(Qt::MouseButtons buttons, std::optional<QPoint> cell) {
    if (!(buttons & Qt::LeftButton) || !cell)
        return;
    const int index = CellIndex(cell->x(), cell->y());
    const PuzzleAnswer answer = session_.Play(index);
    if (answer.kind == PuzzleAnswer::Refused) {
        Announce(AnswerAnnouncements(session_, index, answer));
        return;
    }
    if (answer.kind == PuzzleAnswer::Defended)
        ShowSession();
    else
        ProgressChanged();
    Announce(AnswerAnnouncements(session_, index, answer));
    // Solved: the next puzzle is the next thing to do, with Space or Enter.
    if (answer.kind == PuzzleAnswer::Solved && next_->isEnabled())
        next_->setFocus();
}

void TPuzzleWindow::Retry() {
    session_.Retry();
    ShowSession();
    board_->setFocus();
    Announce({GoalText(session_.Current())});
}

void TPuzzleWindow::ShowSolution() {
    const std::optional<PuzzleMove> first = session_.ShowSolution();
    ProgressChanged();
    step_->setFocus();
    if (first)
        Announce({MoveAnnouncement(*first), outcome_->text()});
}

void TPuzzleWindow::StepSolution() {
    const std::optional<PuzzleMove> move = session_.NextSolutionMove();
    ShowSession();
    if (move)
        Announce({MoveAnnouncement(*move), outcome_->text()});
}

void TPuzzleWindow::GoTo(int index) {
    session_.GoTo(index);
    ShowSession();
    Announce({OpeningAnnouncement(session_)});
}

void TPuzzleWindow::GradeChosen(int comboIndex) {
    session_.GoToGrade(grades_->itemData(comboIndex).toInt());
    ShowSession();
    Announce({OpeningAnnouncement(session_)});
}

} // namespace kadrel
