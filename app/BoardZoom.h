// The size of the board in the main window: the menu "Taille du plateau" and
// the window's own size. The window grows with the board, its margins alike,
// and stays on its screen; a size whose window would not fit the screen's
// available area is not on offer, and a size chosen on a larger screen shows
// as the largest one that fits. The arithmetic is WindowGeometry's; this class
// measures the window's widgets and applies the result to them.
#pragma once

#include "ViewChoices.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

class QAction;
class QMainWindow;

namespace kadrel {

class BoardView;

class TBoardZoom : public QObject {
    Q_OBJECT

public:
    // The window's actions of the menu are named "ZoomIn", "ZoomOut" and
    // "Zoom" with each size of BoardZooms ("Zoom150"); the window takes its
    // size at 100 %.
    TBoardZoom(QMainWindow& window, BoardView& board);

    // Shows the board at the chosen size, or at the largest one on offer
    // below it; the menu shows which sizes are on offer and which one shows.
    void Show(int chosen);
    // The sizes on offer one step up and one step down from the one shown.
    std::optional<int> Larger() const;
    std::optional<int> Smaller() const;

    // The space the window may take: the available area of its screen,
    // unless set (a test plays a smaller screen).
    void SetAvailableSpace(QSize space);

signals:
    // The player chose a size in the menu.
    void zoomChosen(int zoom);

private:
    QList<int> ZoomsOnOffer() const;
    QRect AvailableArea() const;
    // The window's size (without the frame the desktop adds) at a zoom.
    QSize WindowSizeAt(int zoom) const;
    // The frame the desktop adds around the window, the same at every size.
    QSize Frame() const;
    void Resize(int zoom);

    QMainWindow& window_;
    BoardView& board_;
    QAction* zoomIn_;
    QAction* zoomOut_;
    // The actions of the sizes, in the order of BoardZooms.
    std::array<QAction*, BoardZooms.size()> sizeActions_{};
    std::optional<QSize> availableSpace_;
};

} // namespace kadrel
