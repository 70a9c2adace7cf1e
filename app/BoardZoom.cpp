/*
 * Keeps the zoom menu, the board and the main window's fixed size in step. Show is the way in: it
 * works out which sizes fit the screen, picks the one to show, updates the actions and has Resize
 * change the widgets if that size is new. A choice in the menu only emits zoomChosen and resizes
 * nothing by itself. The sizes on offer are computed afresh at each call, so they follow the
 * window's current screen.
 */
#include "BoardZoom.h"

#include "BoardView.h"
#include "WindowGeometry.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace kadrel {

// The named actions must already be in the window: the pointers found here are used unchecked.
TBoardZoom::TBoardZoom(QMainWindow& window, BoardView& board)
    : QObject(&window), window_(window), board_(board),
      zoomIn_(window.findChild<QAction*>(QStringLiteral("ZoomIn"))),
      zoomOut_(window.findChild<QAction*>(QStringLiteral("ZoomOut"))) {
    // Ctrl+= too: the key of "+" without Shift on many keyboards.
    zoomIn_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    for (std::size_t i = 0; i < BoardZooms.size(); ++i) {
        const int zoom = BoardZooms[i];
        sizeActions_[i] = window_.findChild<QAction*>(QStringLiteral("Zoom%1").arg(zoom));
        connect(sizeActions_[i], &QAction::triggered, this,
                [this, zoom] { emit zoomChosen(zoom); });
    }
    // The client area below the menu bar is 153 x 172 until the player
    // chooses a larger board.
    window_.setFixedSize(WindowSizeAt(NormalZoom));
}

void TBoardZoom::Show(int chosen) {
    const QList<int> offered = ZoomsOnOffer();
    const int zoom = ShownZoom(chosen, offered);
    for (std::size_t i = 0; i < BoardZooms.size(); ++i) {
        sizeActions_[i]->setEnabled(offered.contains(BoardZooms[i]));
        sizeActions_[i]->setChecked(BoardZooms[i] == zoom);
    }
    zoomIn_->setEnabled(LargerZoom(zoom, offered).has_value());
    zoomOut_->setEnabled(SmallerZoom(zoom, offered).has_value());
    // An unchanged zoom leaves the window where the player put it, since Resize may move it.
    if (board_.Zoom() != zoom)
        Resize(zoom);
}

std::optional<int> TBoardZoom::Larger() const {
    return LargerZoom(board_.Zoom(), ZoomsOnOffer());
}

std::optional<int> TBoardZoom::Smaller() const {
    return SmallerZoom(board_.Zoom(), ZoomsOnOffer());
}

void TBoardZoom::SetAvailableSpace(QSize space) {
    availableSpace_ = space;
}

QRect TBoardZoom::AvailableArea() const {
    const QScreen* screen = window_.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), window_.size());
    // A set space replaces only the size; the corner stays the screen's.
    return availableSpace_ ? QRect(area.topLeft(), *availableSpace_) : area;
}

QSize TBoardZoom::Frame() const {
    return window_.frameGeometry().size() - window_.size();
}

QSize TBoardZoom::WindowSizeAt(int zoom) const {
    // The division is made in qreal: a zoom of 150 gives 1.5, where whole numbers would give 1.
    const QSize client = ClientAreaAt(zoom, BoardSideAt(zoom / qreal(NormalZoom)));
    return {client.width(), window_.menuBar()->sizeHint().height() + client.height() +
                                window_.statusBar()->minimumHeight()};
}

QList<int> TBoardZoom::ZoomsOnOffer() const {
    const QSize frame = Frame();
    return OfferedZooms([&](int zoom) { return WindowSizeAt(zoom) + frame; },
                        AvailableArea().size());
}

void TBoardZoom::Resize(int zoom) {
    // The board goes first, because the client area below is computed from its new width.
    board_.SetZoom(zoom);
    const int margin = BoardMarginAt(zoom);
    board_.move(margin, margin);
    const QSize client = ClientAreaAt(zoom, board_.width());
    window_.centralWidget()->setFixedSize(client);
    window_.statusBar()->setFixedWidth(client.width());
    const QSize frame = Frame();
    window_.setFixedSize(WindowSizeAt(zoom));
    // A window that grew past the edge of its screen comes back inside it.
    if (window_.isVisible()) {
        // The frame is added to the computed size, so this does not wait for the window system to
        // report the new geometry.
        const QRect grown(window_.frameGeometry().topLeft(), WindowSizeAt(zoom) + frame);
        window_.move(KeptInside(grown, AvailableArea()).topLeft());
    }
}

} // namespace kadrel
