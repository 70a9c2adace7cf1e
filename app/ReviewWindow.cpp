/*
 * Steps through a recorded game: choosing a row, asking for advice or ticking the analysis box
 * changes one piece of state, then ShowChosenMove redraws from it. A row travels from the
 * selection model through ChooseRow into the session, which holds the chosen move; the hint's move
 * and the tick stay in the window, and Coaching joins them to the position's analysis. BuildWindow
 * must run before the first ShowChosenMove, which uses the widgets it makes.
 */
#include "ReviewWindow.h"

#include "Announcer.h"
#include "BoardView.h"
#include "CoachMarks.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace kadrel {

namespace {

// The board is shown half as large again as its picture, beside the list;
// the window then fits a screen of 640 x 480 pixels.
constexpr int ReviewZoom = 150;
constexpr QSize ReviewSize(620, 420);

// A move list whose Home and End keys go to the first and the last move, as
// in a list, rather than to the first and last column of the row.
class MoveListView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // Changes the row and keeps the column: with 12 moves, End pressed in row 3, column 2 gives
    // row 11, column 2. With no current cell the column is 0, since an invalid index would give
    // -1.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        if (action == MoveHome)
            return model()->index(0, column);
        if (action == MoveEnd)
            return model()->index(model()->rowCount() - 1, column);
        return QTableView::moveCursor(action, modifiers);
    }
};

} // namespace

// Qt::Window keeps this a top-level window even under a parent, which still owns it. session_ is
// filled first because BuildWindow reads it.
TReviewWindow::TReviewWindow(GameRecord record, const QString& fileName, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(std::move(record)) {
    // Closing deletes the object, so it must be created with new, and a pointer to it is dead once
    // the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWindow(fileName);
    ShowChosenMove();
}

TReviewWindow::~TReviewWindow() {
    // The list's model reads the session, which goes before the window's
    // children do: the view lets go of the model first, unheard.
    list_->selectionModel()->disconnect(this);
    list_->setModel(nullptr);
}

void TReviewWindow::BuildWindow(const QString& fileName) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setWindowTitle(fileName.isEmpty() ? QStringLiteral("Revoir la partie")
                                      : QStringLiteral("Revoir la partie\u00a0: ") + fileName);

    board_ = new BoardView(this);
    board_->setObjectName(QStringLiteral("ReviewBoard"));
    board_->SetZoom(ReviewZoom);

    moves_ = new ReviewMoveList(session_, this);
    list_ = new MoveListView(this);
    list_->setObjectName(QStringLiteral("MoveList"));
    list_->setAccessibleName(QStringLiteral("Coups de la partie"));
    list_->setModel(moves_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);
    // The verdicts take the room left, on two lines where they need it.
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(true);
    list_->resizeColumnsToContents();
    // Connected after setModel, because giving the view a model also gives it a new selection
    // model. When the current index becomes invalid, the row passed on is -1.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ChooseRow(current.row()); });

    auto* summary = new QLabel(session_.SummaryLines().join(QLatin1Char('\n')), this);
    summary->setObjectName(QStringLiteral("Summary"));
    summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    advice_ = new QLabel(this);
    advice_->setObjectName(QStringLiteral("Advice"));

    hintButton_ = new QPushButton(QStringLiteral("&Conseil"), this);
    hintButton_->setObjectName(QStringLiteral("HintButton"));
    connect(hintButton_, &QPushButton::clicked, this, &TReviewWindow::AskHint);
    analysisBox_ = new QCheckBox(QStringLiteral("&Afficher l'analyse"), this);
    analysisBox_->setObjectName(QStringLiteral("AnalysisBox"));
    connect(analysisBox_, &QCheckBox::toggled, this, &TReviewWindow::ShowChosenMove);
    replayButton_ = new QPushButton(QStringLiteral("&Rejouer à partir d'ici"), this);
    replayButton_->setObjectName(QStringLiteral("ReplayButton"));
    connect(replayButton_, &QPushButton::clicked, this, &TReviewWindow::Replay);
    auto* closeButton = new QPushButton(QStringLiteral("&Fermer"), this);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* boardColumn = new QVBoxLayout;
    boardColumn->addWidget(board_);
    boardColumn->addWidget(advice_);
    boardColumn->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(boardColumn);
    top->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hintButton_);
    buttons->addWidget(analysisBox_);
    buttons->addStretch();
    buttons->addWidget(replayButton_);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(summary);
    layout->addLayout(buttons);

    // Tab would otherwise follow the order of creation, in which the board comes before the list.
    setTabOrder(list_, board_);
    setTabOrder(board_, hintButton_);
    setTabOrder(hintButton_, analysisBox_);
    setTabOrder(analysisBox_, replayButton_);
    setTabOrder(replayButton_, closeButton);
    list_->setFocus();
    resize(ReviewSize);

    // A row chosen while the list has no focus, and the advice, are said.
    announcer_ = new TAnnouncer(list_);
}

void TReviewWindow::ChooseRow(int row) {
    if (!session_.Choose(row))
        return;
    ShowChosenMove();
    // The focused row is read whole by the reader itself (its first cell's
    // accessible text is the row's sentence); said again, it would be heard
    // twice.
    if (!list_->hasFocus())
        announcer_->Announce(session_.RowText(*session_.ChosenMove()));
}

// Redraws before looking: the cell is read back from the board and the words from advice_, both
// set by ShowChosenMove. Where the analysis is empty there is no cell, so the focus stays put and
// nothing is announced.
void TReviewWindow::AskHint() {
    hintMove_ = session_.ChosenMove();
    ShowChosenMove();
    const std::optional<int> cell = board_->Coach().hintCell;
    if (cell) {
        board_->SetFocusedCell(CellOfIndex(*cell));
        announcer_->Announce(advice_->text());
    }
}

// The chosen move counts from 0 and the signal's number from 1: index 4 goes out as move 5.
// Without a record to replay nothing is emitted.
void TReviewWindow::Replay() {
    const std::optional<GameRecord> replay = session_.ReplayRecord(QDate::currentDate());
    if (replay)
        emit replayRequested(*replay, *session_.ChosenMove() + 1);
}

CoachMarks TReviewWindow::Coaching(const PositionAnalysis& analysis) const {
    CoachMarks marks;
    // Returning early keeps bestCell and Best() from being read off an empty analysis, even when a
    // hint was asked for here.
    if (analysis.IsEmpty())
        return marks;
    if (analysisBox_->isChecked())
        marks.cells = MarksOf(analysis);
    // hintMove_ is not cleared when another row is chosen: asked for at index 4, the hint goes at
    // index 5 and is back on return to 4.
    if (hintMove_ == session_.ChosenMove()) {
        marks.hintCell = analysis.bestCell;
        marks.advice = MarkOf(analysis.Best());
    }
    return marks;
}

void TReviewWindow::ShowChosenMove() {
    const GamePoint shown = session_.ShownPoint();
    PaintBoard(picture_, shown.board);
    board_->SetPicture(picture_);
    board_->SetCells(shown.board);
    board_->SetLastMove(session_.LastMoveCell());
    board_->SetWinningLine(WinningLine(shown.board));

    // Analysed on each redraw, with or without a tick or a hint, since the result also decides
    // whether the two coach controls are enabled.
    const PositionAnalysis analysis = coach_.Analyse(shown.board, session_.CoachState());
    const CoachMarks marks = Coaching(analysis);
    board_->SetCoach(marks);
    advice_->setText(marks.hintCell ? HintText(marks.advice) : QString());
    hintButton_->setEnabled(!analysis.IsEmpty());
    analysisBox_->setEnabled(!analysis.IsEmpty());
    replayButton_->setEnabled(session_.ChosenMove().has_value());

    if (const std::optional<int> chosen = session_.ChosenMove();
        chosen && list_->currentIndex().row() != *chosen) {
        const int column = std::max(list_->currentIndex().column(), 0);
        // Setting the index fires currentRowChanged and so enters ChooseRow again. By then the
        // current row equals the chosen one, so a nested redraw fails the test above and the loop
        // ends.
        list_->setCurrentIndex(moves_->index(*chosen, column));
        list_->scrollTo(list_->currentIndex());
    }
}

} // namespace kadrel
