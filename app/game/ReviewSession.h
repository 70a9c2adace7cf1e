// The review of one game, as its window shows it: the record with the exact
// verdict of each move (GameReview), the two sides' summaries, and the move
// the player has chosen, whose position the board shows. The window only
// draws what this says; moving through the game and starting a replay from a
// move are decided here.
#pragma once

#include "GameHistory.h"
#include "GameRecord.h"
#include "GameReview.h"
#include "KadrelTypes.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kadrel {

class ReviewSession {
public:
    // record: a legal game (CheckGame finds no fault). The verdicts are
    // computed here, by the exact engine; the last move is chosen.
    explicit ReviewSession(GameRecord record);

    const GameRecord& Record() const { return record_; }
    const std::vector<MoveVerdict>& Verdicts() const { return verdicts_; }
    int MoveCount() const { return static_cast<int>(record_.moves.size()); }

    // The chosen move, from 0; none in a game without a move.
    std::optional<int> ChosenMove() const { return chosen_; }
    // Chooses a move, kept within the game's moves; false when the choice
    // stays as it was.
    bool Choose(int move);

    // The position that the board shows: the one after the chosen move, with
    // the side to move next (or the end); the start when no move was played.
    GamePoint ShownPoint() const;
    // The cell of the chosen move, outlined on the board.
    std::optional<int> LastMoveCell() const;
    // The state that the coach weighs the shown position in: the computer's
    // circle is weighed as a player's would be, so that its moves can be
    // learnt from too.
    TurnState CoachState() const;

    // What a row of the move list says, by column, and as one sentence for a
    // screen reader: "Coup 3, joueur 1, Ligne 2, colonne 3, erreur : victoire
    // en 3 coups → partie nulle".
    QString MoveNumberText(int move) const;
    QString MoverText(int move) const;
    QString CellText(int move) const;
    QString VerdictText(int move) const;
    QString RowText(int move) const;
    // One line per side, player 1 first.
    QStringList SummaryLines() const;

    // "Rejouer à partir d'ici": the game that starts from the position
    // before the chosen move, with the same players; none without a move.
    std::optional<GameRecord> ReplayRecord(const QDate& date) const;

private:
    GameRecord record_;
    std::vector<MoveVerdict> verdicts_;
    std::vector<GamePoint> points_;
    std::optional<int> chosen_;
};

// Where a replayed game comes from, for the main window's status bar:
// "Reprise au coup 5".
QString ReplayOriginText(int moveNumber);

// The move list of a review as a table for views: one row per move, and the
// columns "Coup", "Joueur", "Case" and "Verdict". A screen reader reads each
// cell; the whole row's sentence (ReviewSession::RowText) is the first
// column's accessible text.
class ReviewMoveList : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column : std::uint8_t { NumberColumn, MoverColumn, PlaceColumn, VerdictColumn };
    static constexpr int ColumnCount = 4;

    explicit ReviewMoveList(const ReviewSession& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ReviewSession& session_;
};

} // namespace kadrel
