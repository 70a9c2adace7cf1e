#include "StatisticsDialog.h"

#include "OptionActions.h"
#include "ScreenRoom.h"
#include "TovkUsual.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kadrel {

namespace {

// The table's columns: the four counts, then player 1's share of wins. Two-line
// headers keep the box narrow.
constexpr int ShareColumn = ResultColumnCount;
constexpr int ColumnCount = ResultColumnCount + 1;
constexpr std::array<const char*, ColumnCount> ColumnHeaders = {
    "Gagnées par\nle joueur 1", "Gagnées par\nl'adversaire", "Nulles", "Abandonnées",
    "Gagnées par\nle joueur 1 (%)"};

const QString Title = QStringLiteral("Statistiques");

// The caption of one of the window's option actions, without its access mark.
QString ActionCaption(const QWidget* window, std::string_view name) {
    const QAction* action = OptionAction(window, name);
    return action ? action->text().remove(QLatin1Char('&')) : QString();
}

// Each kind of game named as the options menu names it: "2 joueurs", then
// "1 joueur, " and the level.
QString KindLabel(const QWidget* window, GameKind kind) {
    if (kind == TwoPlayersKind)
        return ActionCaption(window, PlayersOptions[1].action);
    return ActionCaption(window, PlayersOptions[0].action) + QStringLiteral(", ") +
           ActionCaption(window, LevelOptions[kind - 1].action);
}

QTableWidgetItem* CountItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* MakeTable(const QWidget* window, QWidget* parent) {
    auto* table = new QTableWidget(GameKindCount, ColumnCount, parent);
    table->setObjectName(QStringLiteral("StatisticsTable"));
    table->setAccessibleName(QStringLiteral("Statistiques des parties"));
    table->setAccessibleDescription(
        QStringLiteral("Parties gagnées par le joueur 1, gagnées par l'adversaire, nulles et "
                       "abandonnées, et part des parties menées à leur fin que le joueur 1 a "
                       "gagnées, pour chaque sorte de partie"));
    for (int column = 0; column < ColumnCount; ++column)
        table->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QString::fromUtf8(ColumnHeaders[column])));
    for (GameKind kind = 0; kind < GameKindCount; ++kind)
        table->setVerticalHeaderItem(kind, new QTableWidgetItem(KindLabel(window, kind)));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // The table is as large as its content: no scroll bar shows, but on a
    // screen too small for it (see KeepWithin).
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

} // namespace

TStatisticsDialog::TStatisticsDialog(TGameRecorder& record, QWidget* window)
    : QDialog(window), record_(record), table_(MakeTable(window, this)),
      resetButton_(new QPushButton(QStringLiteral("&Remettre à zéro"), this)) {
    setObjectName(QStringLiteral("StatisticsDialog"));
    setWindowTitle(Title);
    setModal(true);

    auto* note = new QLabel(QStringLiteral("L'adversaire est le joueur 2 ou l'ordinateur."), this);
    resetButton_->setObjectName(QStringLiteral("ResetStatistics"));
    resetButton_->setAutoDefault(false);
    auto* closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setDefault(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(resetButton_, QDialogButtonBox::ResetRole);
    buttons->addButton(closeButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(resetButton_, &QPushButton::clicked, this, &TStatisticsDialog::ResetClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    record_.Refresh();
    Fill();
    // The headers take their contents' sizes now rather than after the box
    // shows, so that the box is centred and kept on the screen at its size.
    table_->doItemsLayout();
    KeepWithin(RoomOnScreen(*window).size());
    listening_ = record_.Listen([this] { Fill(); });
}

TStatisticsDialog::~TStatisticsDialog() {
    record_.StopListening(listening_);
}

void TStatisticsDialog::KeepWithin(const QSize& room) {
    const QMargins margins = layout()->contentsMargins();
    const int widthRoom = room.width() - margins.left() - margins.right();
    // The note, the buttons and the margins take the rest of the height.
    const int heightRoom = room.height() - (sizeHint().height() - table_->sizeHint().height());
    // A scroll bar that one direction needs takes room from the other: the
    // second round sees it.
    for (int round = 0; round < 2; ++round) {
        if (table_->sizeHint().width() > widthRoom) {
            table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            table_->setMaximumWidth(widthRoom);
        }
        if (table_->sizeHint().height() > heightRoom) {
            table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            table_->setMaximumHeight(heightRoom);
        }
    }
}

QString TStatisticsDialog::WonShare(const StatisticsTable& table, GameKind kind) {
    const std::uint64_t games = table.FinishedGamesOf(kind);
    if (games == 0)
        return QStringLiteral("–");
    const double share =
        100.0 * static_cast<double>(table.At(kind, WonByPlayer1)) / static_cast<double>(games);
    return QString::number(std::lround(share)) + QStringLiteral("\u00a0%");
}

void TStatisticsDialog::Fill() {
    const StatisticsTable& counts = record_.Table();
    for (GameKind kind = 0; kind < GameKindCount; ++kind) {
        for (int column = 0; column < ResultColumnCount; ++column)
            table_->setItem(kind, column,
                            CountItem(QString::number(counts.At(kind, ResultColumn(column)))));
        table_->setItem(kind, ShareColumn, CountItem(WonShare(counts, kind)));
    }
}

void TStatisticsDialog::ResetClicked() {
    const tovk::DialogResult answer =
        tovk::ShowDialog(Title, QStringLiteral("Remettre toutes les statistiques à zéro\u00a0?"),
                         tovk::DialogIcon::Question, tovk::DialogButtons::YesNo, 2, 0);
    if (answer != tovk::drYes)
        return;
    record_.Reset(); // the box follows
}

} // namespace kadrel
