// The "Statistiques" box: the counts of the record as a table, one row per
// kind of game, with player 1's share of the games played to their end
// (won, lost or drawn: an abandoned game has no winner), and a button that
// clears the record once the player has confirmed it. It shows the counts as
// they are kept when it opens (other windows' results included), and follows
// every change while it is open: the computer's move can end a game then.
#pragma once

#include "GameStatistics.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kadrel {

class TStatisticsDialog : public QDialog {
    Q_OBJECT

public:
    // window: the main window, whose options' actions name the rows.
    TStatisticsDialog(TGameRecorder& record, QWidget* window);
    ~TStatisticsDialog() override;

    QTableWidget* Table() const { return table_; }
    QPushButton* ResetButton() const { return resetButton_; }

    // The share of the kind's games played to their end that player 1 won,
    // as shown: a whole percentage, or a dash when no game was played to its
    // end.
    static QString WonShare(const StatisticsTable& table, GameKind kind);

private:
    void ResetClicked();
    void Fill();
    // Keeps the box within `room`: where the table does not fit whole, it
    // scrolls (its headers stay in view) and the box stays on the screen.
    void KeepWithin(const QSize& room);

    TGameRecorder& record_;
    QTableWidget* table_;
    QPushButton* resetButton_;
    int listening_ = 0;
};

} // namespace kadrel
