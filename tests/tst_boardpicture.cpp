// The board picture painted from a board, and the control that shows it.
#include "BoardPicture.h"
#include "BoardText.h"
#include "GameWindowTest.h"
#include "KadrelResources.h"
#include "RegularChecks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace kadrel;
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
    void wholeScalesEnlargeThePicture_data();
    void wholeScalesEnlargeThePicture();
    void scaledChecksStayRegular_data();
    void scaledChecksStayRegular();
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

void TestBoardPicture::wholeScalesEnlargeThePicture_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void TestBoardPicture::wholeScalesEnlargeThePicture() {
    QFETCH(int, scale);
    QImage picture;
    PaintBoard(picture, MixedBoard());
    // Each pixel becomes a square of scale x scale device pixels.
    const QImage enlarged =
        picture.scaled(121 * scale, 121 * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(ScaledBoardPicture(picture, scale), enlarged);
}

void TestBoardPicture::scaledChecksStayRegular_data() {
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.25, 1.5, 1.75, 2.0, 2.5})
        QTest::addRow("%g", scale) << scale;
}

void TestBoardPicture::scaledChecksStayRegular() {
    QFETCH(qreal, scale);
    QImage picture;
    PaintBoard(picture, MixedBoard());
    const QImage scaled = ScaledBoardPicture(picture, scale);
    QCOMPARE(scaled.size(), QSize(qRound(121 * scale), qRound(121 * scale)));
    bool regular = false;
    QCOMPARE(CheckedCells(scaled, QPoint(0, 0), scale, regular),
             QList<QPoint>({QPoint(0, 1), QPoint(3, 0)}));
    QVERIFY(regular);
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

QTEST_MAIN(TestBoardPicture)
#include "tst_boardpicture.moc"
