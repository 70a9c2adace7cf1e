/*
 * Holds the analysis of one record and lets a choice move through it. The constructor computes
 * verdicts and positions once; afterwards only chosen_ changes, through Choose. The position
 * methods follow chosen_, while the text methods take a move index from 0 and expect it to be in
 * range. ReviewMoveList turns those texts into table cells and does not depend on the choice.
 */
#include "ReviewSession.h"

#include "Narration.h"
#include "RecordWording.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace kadrel {

namespace {

// The titles of the move list's columns, by ReviewMoveList::Column.
constexpr std::array<std::string_view, ReviewMoveList::ColumnCount> ColumnTitles = {
    "Coup", "Joueur", "Case", "Verdict"};

} // namespace

// record_ is declared before verdicts_ and points_, so it is initialised first and both can be
// computed from it; reordering the members would make them read an unbuilt record.
ReviewSession::ReviewSession(GameRecord record)
    : record_(std::move(record)), verdicts_(ReviewGame(record_)), points_(GamePoints(record_)) {
    if (MoveCount() > 0)
        chosen_ = MoveCount() - 1;
}

bool ReviewSession::Choose(int move) {
    if (MoveCount() == 0)
        return false;
    // With five moves, 9 becomes 4 and -1 becomes 0. A game without moves has returned already,
    // since clamp needs an upper bound not below its lower one.
    const int kept = std::clamp(move, 0, MoveCount() - 1);
    if (chosen_ == kept)
        return false;
    chosen_ = kept;
    return true;
}

GamePoint ReviewSession::ShownPoint() const {
    // points_ holds the start, then the position after each move.
    const int shown = chosen_ ? *chosen_ + 1 : 0;
    // Choosing index 2, the third move, shows points_[3].
    return points_[static_cast<std::size_t>(shown)];
}

std::optional<int> ReviewSession::LastMoveCell() const {
    if (!chosen_)
        return std::nullopt;
    return record_.moves[static_cast<std::size_t>(*chosen_)];
}

TurnState ReviewSession::CoachState() const {
    const TurnState state = ShownPoint().state;
    return state == ComputerTurn ? Player2Turn : state;
}

QString ReviewSession::MoveNumberText(int move) const {
    return QString::number(move + 1);
}

QString ReviewSession::MoverText(int move) const {
    return PlayerName(record_.MoverOf(static_cast<std::size_t>(move)));
}

QString ReviewSession::CellText(int move) const {
    return CellPlaceName(record_.moves[static_cast<std::size_t>(move)]);
}

QString ReviewSession::VerdictText(int move) const {
    // The qualifier is needed: unqualified, the name would find this method, not the free
    // function.
    return kadrel::VerdictText(verdicts_[static_cast<std::size_t>(move)]);
}

QString ReviewSession::RowText(int move) const {
    // One call with four arguments fills all the places in one pass, so a percent sign in a text
    // is never taken for a place.
    return QStringLiteral("Coup %1, %2, %3, %4")
        .arg(MoveNumberText(move), MoverText(move).toLower(), CellText(move), VerdictText(move));
}

QStringList ReviewSession::SummaryLines() const {
    QStringList lines;
    for (const SideSummary& side : SummariseSides(record_, verdicts_))
        lines << SummaryText(side);
    return lines;
}

std::optional<GameRecord> ReviewSession::ReplayRecord(const QDate& date) const {
    if (!chosen_)
        return std::nullopt;
    return ReplayFrom(record_, static_cast<std::size_t>(*chosen_), date);
}

QString ReplayOriginText(int moveNumber) {
    return QStringLiteral("Reprise au coup %1").arg(moveNumber);
}

// Only a reference is kept, so the session must outlive this model.
ReviewMoveList::ReviewMoveList(const ReviewSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

int ReviewMoveList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : session_.MoveCount();
}

int ReviewMoveList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReviewMoveList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= session_.MoveCount())
        return {};
    const int move = index.row();
    // Handled before the DisplayRole test below, which turns away every other role.
    if (role == Qt::AccessibleTextRole && index.column() == NumberColumn)
        return session_.RowText(move);
    if (role == Qt::TextAlignmentRole && index.column() == NumberColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (static_cast<Column>(index.column())) {
    case NumberColumn:
        return session_.MoveNumberText(move);
    case MoverColumn:
        return session_.MoverText(move);
    case PlaceColumn:
        return session_.CellText(move);
    case VerdictColumn:
        return session_.VerdictText(move);
    }
    return {};
}

QVariant ReviewMoveList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return QString::fromUtf8(ColumnTitles[static_cast<std::size_t>(section)]);
}

} // namespace kadrel
