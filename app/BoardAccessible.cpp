#include "BoardAccessible.h"

#include "BoardView.h"
#include "KadrelResources.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace kadrel {

namespace {

const char* const BoardName = "Plateau";
const char* const BoardDescription =
    "Flèches\u00a0: choisir une case. Espace ou Entrée\u00a0: jouer la case choisie. "
    "Ctrl+Entrée\u00a0: terminer la pose des cases interdites et commencer la partie.";

// Children of a table go row by row: child 4y + x is the cell (x, y). The
// board itself is stored column by column.
int ChildIndex(QPoint cell) {
    return cell.y() * BoardSide + cell.x();
}
QPoint ChildCell(int index) {
    return QPoint(index % BoardSide, index / BoardSide);
}

// One cell of the board; it has no object of its own and reads the view.
class BoardCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    BoardCellAccessible(BoardView* view, QPoint cell) : view_(view), cell_(cell) {}

    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!view_)
            return QString();
        const int index = CellIndex(cell_.x(), cell_.y());
        if (t == QAccessible::Name)
            return CellAccessibleName(cell_.x(), cell_.y(), view_->Cells()[index]);
        // While the coach's analysis shows, what the cell leads to; which
        // cell a hint advised; and the marks of play.
        if (t == QAccessible::Description)
            return view_->CellDescription(index);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!view_)
            return QRect();
        const QRect pixels = view_->CellRect(cell_);
        return QRect(view_->mapToGlobal(pixels.topLeft()), pixels.size());
    }
    // Not a table cell: on every move to another row, Orca (43, with its
    // default settings) reads each cell of the new row; it reads an item of
    // another role alone. The table still tells each cell's row and column
    // to the readers that explore it.
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = view_ && view_->hasFocus() && view_->FocusedCell() == cell_;
        state.invisible = !view_ || !view_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.x(); }
    int rowIndex() const override { return cell_.y(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<BoardView> view_;
    QPoint cell_;
};

// The board view as a table. Its cells are made at the first question and
// live as long as the table.
class BoardTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardTableAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~BoardTableAccessible() override {
        for (QAccessible::Id id : cellIds_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromUtf8(BoardName);
        if (t == QAccessible::Description)
            return QString::fromUtf8(BoardDescription);
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return CellCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= CellCount)
            return nullptr;
        QAccessible::Id& id = cellIds_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new BoardCellAccessible(View(), ChildCell(index)));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < CellCount; ++index)
            if (cellIds_[index] && QAccessible::accessibleInterface(cellIds_[index]) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const std::optional<QPoint> cell = View()->CellAt(View()->mapFromGlobal(QPoint(x, y)));
        return cell ? Cell(*cell) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return View()->hasFocus() ? Cell(View()->FocusedCell()) : nullptr;
    }

    QAccessibleInterface* Cell(QPoint cell) const { return child(ChildIndex(cell)); }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override { return BoardSide; }
    int rowCount() const override { return BoardSide; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= BoardSide || column < 0 || column >= BoardSide)
            return nullptr;
        return Cell(QPoint(column, row));
    }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    BoardView* View() const { return static_cast<BoardView*>(widget()); }

    mutable std::array<QAccessible::Id, CellCount> cellIds_{};
};

QAccessibleInterface* BoardAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(BoardView::staticMetaObject.className()))
        if (auto* view = qobject_cast<BoardView*>(object))
            return new BoardTableAccessible(view);
    return nullptr;
}

void Notify(BoardView* view, QPoint cell, QAccessible::Event type) {
    // Raised whether or not a reader listens now: Qt hands the event on only
    // to a reader that does, and the 16 cells are made once.
    auto* table = dynamic_cast<BoardTableAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!table)
        return;
    QAccessibleEvent event(table->Cell(cell), type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void InstallBoardAccessibility() {
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(BoardAccessibleFactory);
}

void NotifyCellChanged(BoardView* view, QPoint cell) {
    Notify(view, cell, QAccessible::NameChanged);
}

void NotifyCellFocused(BoardView* view, QPoint cell) {
    Notify(view, cell, QAccessible::Focus);
}

void NotifyCellDescribed(BoardView* view, QPoint cell) {
    Notify(view, cell, QAccessible::DescriptionChanged);
}

} // namespace kadrel
