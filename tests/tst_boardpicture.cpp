// The board picture painted from a board, and the control that shows it.
#include "BoardText.h"
#include "BoardView.h"
#include "GameWindowTest.h"
#include "KadrelResources.h"
#include "RegularChecks.h"
#include "ZoomRows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace kadrel;
using kadrel::test::AddZoomRows;
using kadrel::test::BoardFromRows;
using kadrel::test::CheckedCells;
using kadrel::test::Grabbed;

// The cell a press reports: none on the white line along the edges.
using PressedCell = std::optional<QPoint>;

namespace {

TBoard FilledBoard(CellValue value) {
    TBoard board;
    board.fill(value);
    return board;
}

// Every cell value once or more, none where its neighbour has it.
TBoard MixedBoard() {
    TBoard board = FilledBoard(Empty);
    board[CellIndex(1, 0)] = Cross;
    board[CellIndex(0, 1)] = Forbidden;
    board[CellIndex(3, 3)] = Circle;
    board[CellIndex(2, 2)] = Cross;
    board[CellIndex(3, 0)] = Forbidden;
    board[CellIndex(0, 3)] = Circle;
    return board;
}

// What pixel (px, py) of the board picture must be: the matching pixel of its
// cell's picture, or white on the last column and row.
QRgb ExpectedBoardPixel(const TBoard& board, int px, int py) {
    if (px == 120 || py == 120) {
        return qRgb(255, 255, 255);
    }
    const QImage& cell = CellBitmaps[board[CellIndex(px / 30, py / 30)]];
    return cell.pixel(px % 30, py % 30);
}

void CompareWithBoard(const QImage& picture, const TBoard& board) {
    QCOMPARE(picture.size(), QSize(121, 121));
    for (int py = 0; py < 121; ++py) {
        for (int px = 0; px < 121; ++px) {
            if ((picture.pixel(px, py) | 0xff000000) != ExpectedBoardPixel(board, px, py)) {
                QFAIL(qPrintable(QStringLiteral("wrong pixel at (%1, %2)").arg(px).arg(py)));
            }
        }
    }
}

// The relative luminance of a colour, and the contrast ratio of two colours,
// as the web's accessibility guidelines define them.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const auto [darker, lighter] = std::minmax({Luminance(a), Luminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

// Whether pixel (px, py) of the board lies in the 3-pixel band along the
// edges of cell (x, y).
bool InFrameOf(QPoint cell, int px, int py) {
    const QRect outer(30 * cell.x(), 30 * cell.y(), 30, 30);
    return outer.contains(px, py) && !outer.adjusted(3, 3, -3, -3).contains(px, py);
}

} // namespace

class TestBoardPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LoadCellBitmaps(); }
    void cleanupTestCase() { FreeCellBitmaps(); }

    void firstPaintCreatesThePicture_data();
    void firstPaintCreatesThePicture();
    void repaintReplacesEveryCell_data();
    void repaintReplacesEveryCell();
    void viewShowsItsPicture();
    void viewIsFixedSize();
    void drawnAfreshAtScaleOneIsThePicture_data();
    void drawnAfreshAtScaleOneIsThePicture();
    void drawnAfreshStaysCrispAndRegular_data();
    void drawnAfreshStaysCrispAndRegular();
    void viewAtEveryZoom_data();
    void viewAtEveryZoom();
    void viewReportsPresses_data();
    void viewReportsPresses();
    void fractionalPositionsAreFloored_data();
    void fractionalPositionsAreFloored();
    void viewReportsEveryHeldButton();
    void focusFrameShowsOnEveryCellPicture_data();
    void focusFrameShowsOnEveryCellPicture();
    void keysMoveTheFocusAndPressCells_data();
    void keysMoveTheFocusAndPressCells();
    void coachColoursCanBeRead_data();
    void coachColoursCanBeRead();
    void coachFiguresReadWithoutColour_data();
    void coachFiguresReadWithoutColour();
    void playMarksStandOut_data();
    void playMarksStandOut();
    void lastMoveOutlinesItsCell_data();
    void lastMoveOutlinesItsCell();
    void winningLineCrossesItsCells_data();
    void winningLineCrossesItsCells();
};

void TestBoardPicture::firstPaintCreatesThePicture_data() {
    QTest::addColumn<TBoard>("board");
    QTest::newRow("all empty") << FilledBoard(Empty);
    QTest::newRow("one of each value and more") << MixedBoard();
    QTest::newRow("all circles") << FilledBoard(Circle);
}

void TestBoardPicture::firstPaintCreatesThePicture() {
    QFETCH(TBoard, board);
    QImage picture;
    PaintBoard(picture, board);
    CompareWithBoard(picture, board);
}

void TestBoardPicture::repaintReplacesEveryCell_data() {
    QTest::addColumn<TBoard>("before");
    QTest::newRow("over another board") << FilledBoard(Forbidden);
    QTest::newRow("over the same board") << MixedBoard();
}

void TestBoardPicture::repaintReplacesEveryCell() {
    QFETCH(TBoard, before);
    QImage picture;
    PaintBoard(picture, before);
    PaintBoard(picture, MixedBoard());
    CompareWithBoard(picture, MixedBoard());
    // Cell (1, 0), a cross, covers pixels 30 to 59 across and 0 to 29 down;
    // its neighbours show their own pictures.
    QCOMPARE(picture.copy(30, 0, 30, 30), CellBitmaps[Cross]);
    QCOMPARE(picture.copy(0, 0, 30, 30), CellBitmaps[Empty]);
    QCOMPARE(picture.copy(60, 0, 30, 30), CellBitmaps[Empty]);
    QCOMPARE(picture.copy(30, 30, 30, 30), CellBitmaps[Empty]);
}

void TestBoardPicture::viewShowsItsPicture() {
    QImage picture;
    PaintBoard(picture, MixedBoard());
    BoardView view;
    view.SetPicture(picture);
    const QImage shown = Grabbed(&view);
    QCOMPARE(shown, picture);
}

void TestBoardPicture::viewIsFixedSize() {
    BoardView view;
    QCOMPARE(view.minimumSize(), QSize(121, 121));
    QCOMPARE(view.maximumSize(), QSize(121, 121));
    QVERIFY(view.toolTip().isEmpty());
}

void TestBoardPicture::drawnAfreshAtScaleOneIsThePicture_data() {
    firstPaintCreatesThePicture_data();
    QTest::newRow("all forbidden") << FilledBoard(Forbidden);
}

void TestBoardPicture::drawnAfreshAtScaleOneIsThePicture() {
    QFETCH(TBoard, board);
    // The shapes drawn afresh are those of the cell pictures.
    QImage picture;
    PaintBoard(picture, board);
    QCOMPARE(BoardPictureAt(board, 1), picture);
}

void TestBoardPicture::drawnAfreshStaysCrispAndRegular_data() {
    QTest::addColumn<qreal>("scale");
    // The zooms, and the scale factors of screens, alone or with a zoom.
    for (const qreal scale : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.5})
        QTest::addRow("%g", scale) << scale;
}

void TestBoardPicture::drawnAfreshStaysCrispAndRegular() {
    QFETCH(qreal, scale);
    const QImage drawn = BoardPictureAt(MixedBoard(), scale);
    QCOMPARE(drawn.size(), QSize(qRound(121 * scale), qRound(121 * scale)));
    bool regular = false;
    QCOMPARE(CheckedCells(drawn, QPoint(0, 0), scale, regular),
             QList<QPoint>({QPoint(0, 1), QPoint(3, 0)}));
    QVERIFY(regular);
    // No blurred edge: every pixel has one of the cell pictures' colours.
    const QList<QRgb> colours = {qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(128, 128, 128),
                                 qRgb(192, 192, 192), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (!colours.contains(drawn.pixel(x, y) | 0xff000000))
                QFAIL(qPrintable(QStringLiteral("blended pixel at (%1, %2)").arg(x).arg(y)));
}

void TestBoardPicture::viewAtEveryZoom_data() {
    AddZoomRows();
}

void TestBoardPicture::viewAtEveryZoom() {
    QFETCH(int, zoom);
    QFETCH(int, cellSide);
    QImage picture;
    PaintBoard(picture, MixedBoard());
    BoardView view;
    view.SetPicture(picture);
    view.SetCells(MixedBoard());
    view.SetZoom(zoom);
    const int side = 4 * cellSide + qMax(1, qRound(zoom / 100.0));
    QCOMPARE(view.size(), QSize(side, side));
    QCOMPARE(view.minimumSize(), view.maximumSize());

    // The picture at 100 %, else the same board drawn afresh at that size.
    const QImage shown = Grabbed(&view);
    QCOMPARE(shown, zoom == 100 ? picture : BoardPictureAt(MixedBoard(), zoom / 100.0));

    // A press lands on the cell under the pointer, up to the edges of the cells.
    const QList<std::pair<QPoint, PressedCell>> presses = {
        {QPoint(cellSide - 1, cellSide - 1), QPoint(0, 0)},
        {QPoint(cellSide, cellSide), QPoint(1, 1)},
        {QPoint(2 * cellSide - 1, 3 * cellSide), QPoint(1, 3)},
        {QPoint(4 * cellSide - 1, 0), QPoint(3, 0)},
        {QPoint(4 * cellSide, 5), PressedCell()},
        {QPoint(side - 1, side - 1), PressedCell()},
    };
    QSignalSpy pressed(&view, &BoardView::cellPressed);
    for (const auto& [position, cell] : presses) {
        QTest::mousePress(&view, Qt::LeftButton, {}, position);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, position);
        QCOMPARE(pressed.takeFirst().at(1).value<PressedCell>(), cell);
    }

    // The keys play the focused cell, framed as wide as the zoom makes 3 pixels.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(pressed.takeFirst().at(1).value<PressedCell>(), PressedCell(QPoint(0, 1)));
    const QImage framed = Grabbed(&view);
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    const int frame = qRound(3 * zoom / 100.0);
    QCOMPARE(framed.pixel(frame - 1, cellSide + cellSide / 2), highlight);
    QCOMPARE(framed.pixel(frame, cellSide + cellSide / 2),
             shown.pixel(frame, cellSide + cellSide / 2));
    QCOMPARE(framed.copy(cellSide, 0, side - cellSide, side),
             shown.copy(cellSide, 0, side - cellSide, side));
}

void TestBoardPicture::viewReportsPresses_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<PressedCell>("cell");
    QTest::newRow("left on cell (1, 0)")
        << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(45, 10) << PressedCell(QPoint(1, 0));
    QTest::newRow("right with shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                      << QPoint(119, 90) << PressedCell(QPoint(3, 3));
    QTest::newRow("left on the white line")
        << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(120, 120) << PressedCell();
}

void TestBoardPicture::viewReportsPresses() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, position);
    QFETCH(PressedCell, cell);
    BoardView view;
    QSignalSpy pressed(&view, &BoardView::cellPressed);
    QTest::mousePress(&view, button, modifiers, position);
    QCOMPARE(pressed.count(), 1);
    const QList<QVariant> arguments = pressed.takeFirst();
    QCOMPARE(arguments.at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(button));
    QCOMPARE(arguments.at(1).value<PressedCell>(), cell);
    QTest::mouseRelease(&view, button, modifiers, position);
}

void TestBoardPicture::fractionalPositionsAreFloored_data() {
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<PressedCell>("cell");
    // Under a fractional scale factor a press reaches the view between
    // pixels: the pixel it lies in counts, so the last pixel of a cell stays
    // in that cell, and the last pixel of the board on the board.
    QTest::newRow("last pixel of cell (0, 0)") << QPointF(29.6, 29.9) << PressedCell(QPoint(0, 0));
    QTest::newRow("first pixel of cell (1, 1)") << QPointF(30.2, 30.0) << PressedCell(QPoint(1, 1));
    QTest::newRow("last pixel of the board") << QPointF(119.8, 0.4) << PressedCell(QPoint(3, 0));
}

void TestBoardPicture::fractionalPositionsAreFloored() {
    QFETCH(QPointF, position);
    QFETCH(PressedCell, cell);
    BoardView view;
    QSignalSpy pressed(&view, &BoardView::cellPressed);
    QMouseEvent press(QEvent::MouseButtonPress, position, view.mapToGlobal(position),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(1).value<PressedCell>(), cell);
}

void TestBoardPicture::viewReportsEveryHeldButton() {
    BoardView view;
    QSignalSpy pressed(&view, &BoardView::cellPressed);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(pressed.at(1).at(0).value<Qt::MouseButtons>(), Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
}

void TestBoardPicture::focusFrameShowsOnEveryCellPicture_data() {
    QTest::addColumn<CellValue>("value");
    QTest::newRow("empty") << Empty;
    QTest::newRow("forbidden") << Forbidden;
    QTest::newRow("cross") << Cross;
    QTest::newRow("circle") << Circle;
}

void TestBoardPicture::focusFrameShowsOnEveryCellPicture() {
    QFETCH(CellValue, value);
    QImage picture;
    PaintBoard(picture, FilledBoard(value));
    const QImage mousePlayers = picture.copy();
    BoardView view;
    view.SetPicture(picture);
    QCOMPARE(Grabbed(&view), picture); // no frame before a key

    QTest::keyClick(&view, Qt::Key_Right);
    QVERIFY(view.ShowsFocusFrame());
    const QImage shown = Grabbed(&view);
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    for (int py = 0; py < BoardPictureSize; ++py) {
        for (int px = 0; px < BoardPictureSize; ++px) {
            if (InFrameOf(QPoint(1, 0), px, py)) {
                // Every pixel of the band shows the frame, over any picture.
                QCOMPARE(shown.pixel(px, py), highlight);
                QVERIFY(picture.pixel(px, py) != highlight);
            } else {
                QCOMPARE(shown.pixel(px, py), picture.pixel(px, py));
            }
        }
    }
    // The frame is the view's own: the picture it shows is untouched.
    QCOMPARE(view.Picture(), mousePlayers);

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!view.ShowsFocusFrame());
    QCOMPARE(Grabbed(&view), mousePlayers);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
}

void TestBoardPicture::keysMoveTheFocusAndPressCells_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("lastModifiers");
    QTest::addColumn<QPoint>("focused");
    QTest::addColumn<Qt::MouseButtons>("pressed"); // by the last key; none for none
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("left wraps to column 4")
        << QList<int>{Qt::Key_Left} << none << QPoint(3, 0) << Qt::MouseButtons();
    QTest::newRow("up wraps to row 4")
        << QList<int>{Qt::Key_Right, Qt::Key_Up} << none << QPoint(1, 3) << Qt::MouseButtons();
    QTest::newRow("space presses with the left button")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << none << QPoint(0, 2)
        << Qt::MouseButtons(Qt::LeftButton);
    QTest::newRow("enter presses with the left button")
        << QList<int>{Qt::Key_Right, Qt::Key_Return} << none << QPoint(1, 0)
        << Qt::MouseButtons(Qt::LeftButton);
    QTest::newRow("ctrl+enter presses with the right button")
        << QList<int>{Qt::Key_Up, Qt::Key_Return} << Qt::KeyboardModifiers(Qt::ControlModifier)
        << QPoint(0, 3) << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("the keypad's arrows move")
        << QList<int>{Qt::Key_Down, Qt::Key_Right} << Qt::KeyboardModifiers(Qt::KeypadModifier)
        << QPoint(1, 1) << Qt::MouseButtons();
    QTest::newRow("the keypad's enter presses with the left button")
        << QList<int>{Qt::Key_Enter} << Qt::KeyboardModifiers(Qt::KeypadModifier) << QPoint(0, 0)
        << Qt::MouseButtons(Qt::LeftButton);
    QTest::newRow("ctrl+keypad enter presses with the right button")
        << QList<int>{Qt::Key_Left, Qt::Key_Enter}
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << QPoint(3, 0)
        << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("other modifiers leave the keys to the window")
        << QList<int>{Qt::Key_Right, Qt::Key_Left} << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QPoint(1, 0) << Qt::MouseButtons();
    QTest::newRow("ctrl+space does not press")
        << QList<int>{Qt::Key_Space} << Qt::KeyboardModifiers(Qt::ControlModifier) << QPoint(0, 0)
        << Qt::MouseButtons();
    QTest::newRow("other keys do nothing")
        << QList<int>{Qt::Key_Down, Qt::Key_A} << none << QPoint(0, 1) << Qt::MouseButtons();
}

void TestBoardPicture::keysMoveTheFocusAndPressCells() {
    QFETCH(QList<int>, keys);
    QFETCH(Qt::KeyboardModifiers, lastModifiers);
    QFETCH(QPoint, focused);
    QFETCH(Qt::MouseButtons, pressed);
    BoardView view;
    QCOMPARE(view.FocusedCell(), QPoint(0, 0));
    QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
    QSignalSpy cellPressed(&view, &BoardView::cellPressed);
    for (int i = 0; i < keys.size(); ++i)
        QTest::keyClick(&view, Qt::Key(keys[i]),
                        i + 1 == keys.size() ? lastModifiers : Qt::KeyboardModifiers());
    QCOMPARE(view.FocusedCell(), focused);
    if (pressed == Qt::NoButton) {
        QCOMPARE(cellPressed.count(), 0);
        return;
    }
    QCOMPARE(cellPressed.count(), 1);
    QCOMPARE(cellPressed.at(0).at(0).value<Qt::MouseButtons>(), pressed);
    QCOMPARE(cellPressed.at(0).at(1).value<PressedCell>(), PressedCell(focused));
}

void TestBoardPicture::coachColoursCanBeRead_data() {
    QTest::addColumn<CoachMark::Kind>("kind");
    QTest::addColumn<int>("minHue"); // the hue that tells the kinds apart, in degrees
    QTest::addColumn<int>("maxHue"); // -1: no hue, a grey
    QTest::newRow("a win: green") << CoachMark::Win << 90 << 150;
    QTest::newRow("no winner: grey") << CoachMark::Draw << -1 << -1;
    QTest::newRow("a loss: orange") << CoachMark::Loss << 15 << 45;
}

void TestBoardPicture::coachColoursCanBeRead() {
    QFETCH(CoachMark::Kind, kind);
    QFETCH(int, minHue);
    QFETCH(int, maxHue);
    // The backgrounds as the view draws them: an empty cell, and the same
    // cell under the hint's highlight.
    QImage picture;
    PaintBoard(picture, FilledBoard(Empty));
    BoardView view;
    view.SetPicture(picture);
    CoachMarks marks;
    marks.hintCell = CellIndex(1, 0);
    view.SetCoach(marks);
    const QImage shown = Grabbed(&view);
    const QColor white = shown.pixelColor(15, 15);
    const QColor highlighted = shown.pixelColor(45, 15);
    QCOMPARE(white, QColor(Qt::white));
    QVERIFY(highlighted != white);

    // Text needs a contrast of 4.5 to 1 or more (the accessibility guidelines' AA level).
    const QColor colour = MarkColour(kind);
    QVERIFY2(ContrastRatio(colour, white) >= 4.5,
             qPrintable(QString::number(ContrastRatio(colour, white))));
    QVERIFY2(ContrastRatio(colour, highlighted) >= 4.5,
             qPrintable(QString::number(ContrastRatio(colour, highlighted))));
    // The three kinds keep colours of their own.
    if (maxHue < 0) {
        QCOMPARE(colour.hsvSaturation(), 0);
    } else {
        QVERIFY2(colour.hsvHue() >= minHue && colour.hsvHue() <= maxHue,
                 qPrintable(QString::number(colour.hsvHue())));
        QVERIFY(colour.hsvSaturation() > 200);
    }
}

namespace {

// What a view shows of a board at a zoom, with whatever `mark` adds over it.
template <class Mark> QImage ShownWith(const TBoard& board, int zoom, Mark mark) {
    QImage picture;
    PaintBoard(picture, board);
    BoardView view;
    view.SetPicture(picture);
    view.SetCells(board);
    view.SetZoom(zoom);
    mark(view);
    return Grabbed(&view);
}

// The pixels of an area of a grab that a figure in `colour` covers more than
// half, whatever its colour: a player who does not see colours tells figures
// apart by these alone.
QList<QPoint> Ink(const QImage& shown, const QRect& area, const QColor& colour) {
    const int halfway = (255 + qGray(colour.rgb())) / 2;
    QList<QPoint> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shown.pixel(x, y)) < halfway)
                ink << QPoint(x, y) - area.topLeft();
    return ink;
}

// How far a pixel lies inside a rectangle: 0 on its edge.
int DepthIn(const QRect& rect, QPoint pixel) {
    return std::min({pixel.x() - rect.left(), rect.right() - pixel.x(), pixel.y() - rect.top(),
                     rect.bottom() - pixel.y()});
}

} // namespace

void TestBoardPicture::coachFiguresReadWithoutColour_data() {
    AddZoomRows();
}

void TestBoardPicture::coachFiguresReadWithoutColour() {
    QFETCH(int, zoom);
    const qreal scale = zoom / 100.0;
    const TBoard board = FilledBoard(Empty);
    const QPoint cell(1, 1);
    const QRect inside(QPoint(qRound(32 * scale), qRound(32 * scale)),
                       QPoint(qRound(58 * scale) - 1, qRound(58 * scale) - 1));
    const QImage plain = ShownWith(board, zoom, [](BoardView&) {});
    // The ink of a figure, as a player without colour vision sees it. The
    // figure keeps clear of the corner's slope.
    const auto figureInk = [&](CoachMark mark) {
        const QImage shown = ShownWith(board, zoom, [&](BoardView& view) {
            CoachMarks marks;
            marks.cells[CellIndex(cell.x(), cell.y())] = mark;
            view.SetCoach(marks);
        });
        // Corner and figure stay inside the cell's bevel.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!inside.contains(x, y) && shown.pixel(x, y) != plain.pixel(x, y))
                    return QList<QPoint>{QPoint(-1, -1)};
        QList<QPoint> figure;
        for (const QPoint& pixel : Ink(shown, inside, MarkColour(mark.kind))) {
            const int slope = pixel.x() + pixel.y();
            if (slope > qRound(11 * scale))
                figure << pixel;
            else if (slope > qRound(9 * scale) + 1)
                return QList<QPoint>{QPoint(-2, -2)}; // ink between the corner and the figure
        }
        return figure;
    };
    const QList<QPoint> win = figureInk({CoachMark::Win, 2});
    const QList<QPoint> loss = figureInk({CoachMark::Loss, 2});
    const QList<QPoint> draw = figureInk({CoachMark::Draw, 0});
    for (const QList<QPoint>* ink : {&win, &loss, &draw}) {
        QVERIFY2(!ink->contains(QPoint(-1, -1)), "a mark reaches beyond the cell's inside");
        QVERIFY2(!ink->contains(QPoint(-2, -2)), "the figure runs into the corner");
        QVERIFY(!ink->isEmpty());
    }
    // A win and a loss in as many moves differ in shape, not only in colour.
    const auto differingPixels = [](const QList<QPoint>& one, const QList<QPoint>& other) {
        qsizetype count = 0;
        for (const QPoint& pixel : one)
            count += !other.contains(pixel);
        for (const QPoint& pixel : other)
            count += !one.contains(pixel);
        return count;
    };
    const int enough = qRound(6 * scale * scale);
    QVERIFY2(differingPixels(win, loss) >= enough,
             qPrintable(QString::number(differingPixels(win, loss))));
    QVERIFY(differingPixels(win, draw) >= enough && differingPixels(loss, draw) >= enough);
    // The figure grows with the board: "+2" about 9 pixels high at 100 %.
    int top = inside.height(), bottom = 0;
    for (const QPoint& pixel : win) {
        top = std::min(top, pixel.y());
        bottom = std::max(bottom, pixel.y());
    }
    QVERIFY2(bottom - top + 1 >= qRound(8 * scale), qPrintable(QString::number(bottom - top + 1)));
}

void TestBoardPicture::playMarksStandOut_data() {
    QTest::addColumn<bool>("dark"); // the mark's dark band, else its light one
    QTest::addColumn<QColor>("background");
    const QColor darkBevel(128, 128, 128), lightBevel(192, 192, 192);
    const QColor blue(0, 0, 255), red(255, 0, 0), white(255, 255, 255);
    // The last move's outline: its dark band over the cell's bevel meets the
    // neighbours' bevels, the board's white edge and the window around it;
    // its light band meets the cell's mark.
    QTest::newRow("outline on a dark bevel") << true << darkBevel;
    QTest::newRow("outline on a light bevel") << true << lightBevel;
    QTest::newRow("outline on the board's edge") << true << white;
    QTest::newRow("outline on the window")
        << true << QApplication::palette().color(QPalette::Window);
    QTest::newRow("outline's inside on a cross") << false << blue;
    QTest::newRow("outline's inside on a ring") << false << red;
    // The winning line: its light edges meet the marks and the dark bevels,
    // its dark stroke the light bevels where the edge is thin.
    QTest::newRow("line's edge on a cross") << false << blue;
    QTest::newRow("line's edge on a ring") << false << red;
    QTest::newRow("line's edge on a dark bevel") << false << darkBevel;
    QTest::newRow("line on a light bevel") << true << lightBevel;
    // And the two bands of a mark, one against the other.
    QTest::newRow("dark band on light band") << true << PlayMarkColour().light;
}

void TestBoardPicture::playMarksStandOut() {
    QFETCH(bool, dark);
    QFETCH(QColor, background);
    // Graphics need a contrast of 3 to 1 or more (the accessibility
    // guidelines' non-text contrast).
    const QColor mark = dark ? PlayMarkColour().dark : PlayMarkColour().light;
    QVERIFY2(ContrastRatio(mark, background) >= 3,
             qPrintable(QString::number(ContrastRatio(mark, background))));
}

void TestBoardPicture::lastMoveOutlinesItsCell_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("cell");
    for (const int zoom : BoardZooms) {
        QTest::addRow("cross at %d %%", zoom) << zoom << QPoint(1, 0);
        QTest::addRow("ring at %d %%", zoom) << zoom << QPoint(3, 3);
    }
}

void TestBoardPicture::lastMoveOutlinesItsCell() {
    QFETCH(int, zoom);
    QFETCH(QPoint, cell);
    const qreal scale = zoom / 100.0;
    const QImage plain = ShownWith(MixedBoard(), zoom, [](BoardView&) {});
    QRect rect;
    const QImage shown = ShownWith(MixedBoard(), zoom, [&](BoardView& view) {
        view.SetLastMove(CellIndex(cell.x(), cell.y()));
        rect = view.CellRect(cell);
    });
    // A dark band over the cell's bevel, a light one inside it; nothing else
    // changes, in the cell or elsewhere.
    const int dark = qRound(2 * scale), light = qMax(1, qRound(scale));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int depth = rect.contains(x, y) ? DepthIn(rect, QPoint(x, y)) : -1;
            QRgb expected = plain.pixel(x, y);
            if (depth >= 0 && depth < dark)
                expected = PlayMarkColour().dark.rgb();
            else if (depth >= dark && depth < dark + light)
                expected = PlayMarkColour().light.rgb();
            if (shown.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestBoardPicture::winningLineCrossesItsCells_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<TBoard>("board");
    QTest::addColumn<int>("strokeWidth"); // across a row or column; 0 for a diagonal
    for (const int zoom : BoardZooms) {
        // A stroke as wide as 4 pixels make at the zoom, with the parity of
        // the cell's side: its edges fall on whole pixels.
        const int width = QMap<int, int>{{100, 4}, {150, 7}, {200, 8}, {300, 12}}.value(zoom);
        QTest::addRow("row at %d %%", zoom)
            << zoom << BoardFromRows("....", "O...", ".XXX", "#O.O") << width;
        QTest::addRow("column at %d %%", zoom)
            << zoom << BoardFromRows("O...", "O.X.", "O.X.", ".X#.") << width;
        QTest::addRow("diagonal at %d %%", zoom)
            << zoom << BoardFromRows("...X", "..X.", ".X..", "O.O#") << 0;
    }
}

void TestBoardPicture::winningLineCrossesItsCells() {
    QFETCH(int, zoom);
    QFETCH(TBoard, board);
    QFETCH(int, strokeWidth);
    const LineCells line = kadrel::WinningLine(board).value();
    const QImage plain = ShownWith(board, zoom, [](BoardView&) {});
    QList<QRect> cells;
    const QImage shown = ShownWith(board, zoom, [&](BoardView& view) {
        view.SetWinningLine(line);
        for (const int index : line)
            cells << view.CellRect(QPoint(CellColumn(index), CellRow(index)));
    });
    const QRgb dark = PlayMarkColour().dark.rgb(), light = PlayMarkColour().light.rgb();
    // Dark at the centre of each of its cells.
    for (const QRect& cell : cells)
        QCOMPARE(shown.pixel(cell.center()), dark);
    if (strokeWidth == 0) {
        QVERIFY(shown != plain);
        return;
    }
    // Along a row or a column: only its cells change, only to the mark's two
    // colours (no blurred edge), and the stroke has the width expected.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == plain.pixel(x, y))
                continue;
            const bool inLine = std::any_of(cells.begin(), cells.end(),
                                            [&](const QRect& cell) { return cell.contains(x, y); });
            if (!inLine || (shown.pixel(x, y) != dark && shown.pixel(x, y) != light))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    const QRect middle = cells[1];
    const bool alongRow = cells[0].top() == cells[2].top();
    const QPoint across = alongRow ? QPoint(0, 1) : QPoint(1, 0);
    int width = 0;
    for (QPoint at = alongRow ? QPoint(middle.center().x(), middle.top())
                              : QPoint(middle.left(), middle.center().y());
         middle.contains(at); at += across)
        width += shown.pixel(at) == dark;
    QCOMPARE(width, strokeWidth);
}

QTEST_MAIN(TestBoardPicture)
#include "tst_boardpicture.moc"
