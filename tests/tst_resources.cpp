// The compiled-in pictures, pixel by pixel, against their description, and the
// screen-cursor registry.
#include "CellShapes.h"
#include "KadrelResources.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace kadrel;
using tovk::RegisterCursor;
using tovk::ScreenCursor;

namespace {

// qRgb sets the alpha byte to 0xff, so these compare equal only to opaque values. The picture
// tests OR 0xff000000 into a pixel before comparing, which leaves just red, green and blue to
// decide.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb DarkGrey = qRgb(128, 128, 128);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);

// A stretch of one pixel row with both ends included: {10, 19} covers ten pixels.
struct Run {
    int first;
    int last;
};
using RowRuns = std::vector<Run>;

// An empty list gives false, which is how rows above and below a ring come out as background.
bool InRuns(const RowRuns& runs, int x) {
    for (const Run& run : runs) {
        if (x >= run.first && x <= run.last) {
            return true;
        }
    }
    return false;
}

// ---- Cell pictures, 30 x 30 ----

bool Inside(int x, int y) {
    // The 26 x 26 area left by a frame 2 pixels wide on each side.
    return x >= 2 && x <= 27 && y >= 2 && y <= 27;
}

// The sunken bevel: dark on the top and left, light on the bottom and right,
// with the two odd corners decided pixel by pixel.
QRgb FramePixel(int x, int y) {
    // The two corners must be decided before the general rule, whose x <= 1 or y <= 1 would make
    // both wholly dark. Top right, only (29, 1) is light; bottom left, only (0, 28) is dark. Meant
    // for frame pixels: a point of the inside would come back light grey.
    const bool topRight = x >= 28 && y <= 1;
    const bool bottomLeft = x <= 1 && y >= 28;
    if (topRight) {
        return (x == 29 && y == 1) ? LightGrey : DarkGrey;
    }
    if (bottomLeft) {
        return (x == 0 && y == 28) ? DarkGrey : LightGrey;
    }
    return (x <= 1 || y <= 1) ? DarkGrey : LightGrey;
}

// The red ring of the circle cell, rows 2 to 15; row y of 16 to 27 is row 29 - y.
RowRuns CellRingRow(int y) {
    // The ring is 26 rows high, so its mirror line lies between rows 14 and 15: row 27 reads row 2
    // and row 16 reads row 13. Row 15 has its own case, equal to row 14. Rows 28 and 29 become 1
    // and 0, which have no runs.
    if (y >= 16) {
        y = 29 - y;
    }
    switch (y) {
    case 2:
        return {{10, 19}};
    case 3:
        return {{8, 21}};
    case 4:
        return {{7, 22}};
    case 5:
        return {{5, 24}};
    case 6:
        return {{5, 10}, {19, 24}};
    case 7:
        return {{4, 9}, {20, 25}};
    case 8:
    case 9:
        return {{3, 7}, {22, 26}};
    case 10:
        return {{2, 6}, {23, 27}};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return {{2, 5}, {24, 27}};
    default:
        return {};
    }
}

// Takes coordinates of the whole picture, not of the inside, so the checks start white at (2, 2)
// and turn black at (3, 2). Each arm of the cross is five pixels wide in a row; in row 15 the arms
// cover 13 to 17 and 12 to 16, together blue from 12 to 17. The last return serves a value outside
// the four cases.
QRgb InsidePixel(CellValue value, int x, int y) {
    switch (value) {
    case Empty:
        return White;
    case Forbidden:
        return (x + y) % 2 == 0 ? White : Black;
    case Cross:
        return (std::abs(x - y) <= 2 || std::abs(x + y - 29) <= 2) ? Blue : White;
    case Circle:
        return InRuns(CellRingRow(y), x) ? Red : White;
    }
    return White;
}

QRgb ExpectedCellPixel(CellValue value, int x, int y) {
    return Inside(x, y) ? InsidePixel(value, x, y) : FramePixel(x, y);
}

// ---- Board cursors, 32 x 32, true for black ----

bool CrossCursorBlack(int x, int y) {
    // Each stroke is six pixels wide in a row, and the box cuts its ends off: in row 3 the first
    // stroke would span 0 to 5 but shows from 3 to 5, and the second would span 25 to 30 but stops
    // at 28.
    const bool inBox = x >= 3 && x <= 28 && y >= 3 && y <= 28;
    const bool onStroke = (x - y >= -3 && x - y <= 2) || (x + y >= 28 && x + y <= 33);
    return inBox && onStroke;
}

// Rows 2 to 15; row y of 16 to 28 is row 30 - y.
RowRuns CursorRingRow(int y) {
    // Unlike the cell's ring, this one has an odd height, 27 rows, so row 15 is its own mirror;
    // row 16 reads row 14 and row 28 reads row 2. The runs are centred on column 15 in the same
    // way.
    if (y >= 16) {
        y = 30 - y;
    }
    switch (y) {
    case 2:
        return {{10, 20}};
    case 3:
        return {{8, 22}};
    case 4:
        return {{7, 23}};
    case 5:
        return {{6, 24}};
    case 6:
        return {{5, 10}, {20, 25}};
    case 7:
        return {{4, 9}, {21, 26}};
    case 8:
        return {{3, 8}, {22, 27}};
    case 9:
        return {{3, 7}, {23, 27}};
    case 10:
        return {{2, 6}, {24, 28}};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return {{2, 5}, {25, 28}};
    default:
        return {};
    }
}

bool CircleCursorBlack(int x, int y) {
    return y >= 2 && y <= 28 && InRuns(CursorRingRow(y), x);
}

// ---- Program icon, 16 x 16 ----

const char* const IconRows[16] = {
    "##..########..##", "################", ".####......####.", ".####......####.",
    "######....######", "##..###..###..##", "##...######...##", "##....####....##",
    "##....####....##", "##...######...##", "##..###..###..##", "######....######",
    ".####......####.", ".####......####.", "################", "##..########..##"};

// The row comes first in the index. There is no bounds check: x and y must both be 0 to 15, which
// the size of 16 passed to the comparison ensures.
bool IconBlack(int x, int y) {
    return IconRows[y][x] == '#';
}

// Which pixels of a black-on-transparent picture are black.
using BlackPixels = bool (*)(int x, int y);

// Compares a black-on-transparent picture: black pixels fully opaque black,
// every other pixel fully transparent.
void CompareBlackOnTransparent(const QImage& loaded, int size, BlackPixels black) {
    // A failing check returns from this helper only, not from the test that called it, so a caller
    // with more to do must ask QTest::currentTestFailed(). The size is checked first because the
    // loops read pixels up to size - 1.
    QCOMPARE(loaded.size(), QSize(size, size));
    QVERIFY(loaded.hasAlphaChannel());
    // In this format the colours are not multiplied by alpha, and pixel() gives one known layout
    // for whatever format was loaded.
    const QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int expectedAlpha = black(x, y) ? 255 : 0;
            if (qAlpha(pixel) != expectedAlpha) {
                QFAIL(qPrintable(QStringLiteral("alpha %1 at (%2, %3), expected %4")
                                     .arg(qAlpha(pixel))
                                     .arg(x)
                                     .arg(y)
                                     .arg(expectedAlpha)));
            }
            // The colour stored under a fully transparent pixel is ignored, since it can't be
            // seen.
            if (expectedAlpha == 255) {
                QCOMPARE(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), Black);
            }
        }
    }
}

} // namespace

// Lets the function pointer travel through a test data column and QFETCH. It specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BlackPixels)

class TestResources : public QObject {
    Q_OBJECT

private slots:
    // CellBitmaps is shared by the tests: filled once before the first and freed after the last. A
    // test that empties it has to load it again.
    void initTestCase() { LoadCellBitmaps(); }
    void cleanupTestCase() { FreeCellBitmaps(); }

    void cellPictures_data();
    void cellPictures();
    void cellPicturesDrawnAfresh_data();
    void cellPicturesDrawnAfresh();
    void freeCellBitmapsEmptiesThem();
    void boardCursors_data();
    void boardCursors();
    void mainIcon();
    void menuPictures_data();
    void menuPictures();
    void menuPictureOutOfRangeIsNull();
    void standardCursors_data();
    void standardCursors();
    void registeredCursorsKeepTheirHotSpot();
};

// The values travel as plain int; the test casts them back to CellValue and also uses them as
// indexes into CellBitmaps.
void TestResources::cellPictures_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("Empty") << int(Empty);
    QTest::newRow("Forbidden") << int(Forbidden);
    QTest::newRow("Cross") << int(Cross);
    QTest::newRow("Circle") << int(Circle);
}

void TestResources::cellPictures() {
    QFETCH(int, value);
    const QImage& picture = CellBitmaps[value];
    QCOMPARE(picture.size(), QSize(30, 30));
    QVERIFY(!picture.hasAlphaChannel());
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const QRgb expected = ExpectedCellPixel(CellValue(value), x, y);
            if ((picture.pixel(x, y) | 0xff000000) != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel %1 at (%2, %3), expected %4")
                                     .arg(picture.pixel(x, y), 8, 16)
                                     .arg(x)
                                     .arg(y)
                                     .arg(expected, 8, 16)));
            }
        }
    }
}

void TestResources::cellPicturesDrawnAfresh_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("size");
    // Indexed by the cell value, so the order must follow the enumeration, and a new value needs a
    // name here or the loop reads past the end.
    const char* const names[] = {"Empty", "Forbidden", "Cross", "Circle"};
    // The picture's own size, the zooms' (150, 200, 300 %), and a cell of a
    // screen scaled by 1.25.
    for (int value = 0; value < CellValueCount; ++value)
        for (const QSize size :
             {QSize(30, 30), QSize(45, 45), QSize(60, 60), QSize(90, 90), QSize(37, 38)})
            QTest::addRow("%s, %d x %d", names[value], size.width(), size.height())
                << value << size;
}

void TestResources::cellPicturesDrawnAfresh() {
    QFETCH(int, value);
    QFETCH(QSize, size);
    const QImage drawn = CellPictureAt(CellValue(value), size);
    QCOMPARE(drawn.size(), size);
    if (size == QSize(30, 30)) {
        // The shapes are those of the cell pictures.
        QCOMPARE(drawn, CellBitmaps[value]);
        // The equality with the loaded picture, itself checked pixel by pixel in cellPictures,
        // settles this size; the checks below are for the scaled ones.
        return;
    }
    // Crisp: only the pictures' colours, no blend at an edge.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QVERIFY(QList<QRgb>({White, Black, DarkGrey, LightGrey, Blue, Red})
                        .contains(drawn.pixel(x, y) | 0xff000000));
    // The bevel as wide as its 2 pixels of 30 make, whole: dark at the top
    // and left, light at the bottom and right, the same all along.
    const int across = qRound(2.0 * size.width() / 30), down = qRound(2.0 * size.height() / 30);
    // The bevel is probed along the middle row and column, away from the corners where dark and
    // light meet. Its two widths are rounded separately: a 45-pixel side gives 3, while 37 x 38
    // gives 2 across (2.47) and 3 down (2.53).
    const int middleX = size.width() / 2, middleY = size.height() / 2;
    for (int i = 0; i < size.width(); ++i) {
        const bool inBevel = i < across || i >= size.width() - across;
        // Comparing the two truths checks the width both ways: a bevel pixel must have its grey,
        // and a pixel between the bevels must not be light grey, so a bevel too wide at the right
        // fails as well as one too narrow.
        QCOMPARE(drawn.pixel(i, middleY) == (i < across ? DarkGrey : LightGrey), inBevel);
    }
    for (int i = 0; i < size.height(); ++i) {
        const bool inBevel = i < down || i >= size.height() - down;
        QCOMPARE(drawn.pixel(middleX, i) == (i < down ? DarkGrey : LightGrey), inBevel);
    }
    // Even: the cross and the ring look the same from every side.
    if (size.width() == size.height() && (value == Cross || value == Circle)) {
        // Only the inside is compared, because the bevel is dark on one side and light on the
        // other. At 45 x 45, (3, 10) must match (41, 10), (3, 34) and (10, 3); the last swap needs
        // a square picture to stay in range.
        const int last = size.width() - 1;
        for (int y = across; y <= last - across; ++y)
            for (int x = across; x <= last - across; ++x) {
                QCOMPARE(drawn.pixel(x, y), drawn.pixel(last - x, y));
                QCOMPARE(drawn.pixel(x, y), drawn.pixel(x, last - y));
                QCOMPARE(drawn.pixel(x, y), drawn.pixel(y, x));
            }
    }
    // The checks: as many pixels wide as the picture fits in the cell,
    // white in the inside's corner.
    if (value == Forbidden) {
        // Whole-number division: 45 and 37 x 38 give checks of 1 pixel, 60 gives 2 and 90 gives 3.
        // At 60 the inside starts at 4, so pixels 4 and 5 are white, 6 and 7 black.
        const int check = std::min(size.width(), size.height()) / 30;
        for (int x = across; x < across + 2 * check; ++x)
            QCOMPARE(drawn.pixel(x, down), x < across + check ? White : Black);
    }
}

void TestResources::freeCellBitmapsEmptiesThem() {
    FreeCellBitmaps();
    for (const QImage& picture : CellBitmaps) {
        QVERIFY(picture.isNull());
    }
    // Shows that loading works after a free, and puts the shared pictures back as initTestCase
    // left them.
    LoadCellBitmaps();
    for (const QImage& picture : CellBitmaps) {
        QVERIFY(!picture.isNull());
    }
}

void TestResources::boardCursors_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<BlackPixels>("black");
    // The conversion to BlackPixels gives the value the column's pointer type; the bare function
    // name would be deduced as a function type.
    QTest::newRow("cross") << 1 << QStringLiteral(":/CROSSCURSOR.png")
                           << BlackPixels(CrossCursorBlack);
    QTest::newRow("circle") << 2 << QStringLiteral(":/CIRCLECURSOR.png")
                            << BlackPixels(CircleCursorBlack);
}

void TestResources::boardCursors() {
    QFETCH(int, id);
    QFETCH(QString, resource);
    QFETCH(BlackPixels, black);
    CompareBlackOnTransparent(QImage(resource), 32, black);
    // Without this, a bad resource would go on to be reported again through the cursor made from
    // it.
    if (QTest::currentTestFailed()) {
        return;
    }

    // Runs once for each data row, so registering the same cursors again has to work.
    RegisterBoardCursors();
    const QCursor cursor = ScreenCursor(std::int16_t(id));
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    // The hot spot is the middle of the 32 x 32 picture.
    QCOMPARE(cursor.hotSpot(), QPoint(16, 16));
    CompareBlackOnTransparent(cursor.pixmap().toImage(), 32, black);
}

void TestResources::mainIcon() {
    CompareBlackOnTransparent(QImage(QStringLiteral(":/MAINICON.png")), 16, IconBlack);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QIcon icon = MainIcon();
    QVERIFY(!icon.isNull());
    // Asked for at the picture's own size, so that the pixels can be compared one for one.
    CompareBlackOnTransparent(icon.pixmap(16, 16).toImage(), 16, IconBlack);
}

void TestResources::menuPictures_data() {
    QTest::addColumn<int>("index");
    for (int index = 0; index < MenuPictureCount; ++index) {
        QTest::addRow("%d", index) << index;
    }
}

void TestResources::menuPictures() {
    QFETCH(int, index);
    const QImage picture = MenuPicture(index).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(16, 16));
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            // Each comparison adds 0 or 1. A partly transparent pixel is counted in neither total,
            // so a single one leaves the sum below 256.
            transparent += alpha == 0;
            opaque += alpha == 255;
        }
    }
    QVERIFY(transparent > 0);
    QVERIFY(opaque > 0);
    QCOMPARE(transparent + opaque, 16 * 16); // crisp: no half-transparent edges
}

void TestResources::menuPictureOutOfRangeIsNull() {
    // The nearest indexes on either side of the valid range, 0 to MenuPictureCount - 1.
    QVERIFY(MenuPicture(-1).isNull());
    QVERIFY(MenuPicture(MenuPictureCount).isNull());
}

void TestResources::standardCursors_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::newRow("default arrow") << 0 << Qt::ArrowCursor;
    QTest::newRow("hourglass") << -11 << Qt::WaitCursor;
    QTest::newRow("not allowed") << -18 << Qt::ForbiddenCursor;
    QTest::newRow("pointing hand") << -21 << Qt::PointingHandCursor;
    // A number with no cursor falls back to the arrow. It must stay clear of the numbers
    // registered in other tests, such as 40.
    QTest::newRow("unknown number") << 77 << Qt::ArrowCursor;
}

void TestResources::standardCursors() {
    QFETCH(int, id);
    QFETCH(Qt::CursorShape, shape);
    QCOMPARE(ScreenCursor(std::int16_t(id)).shape(), shape);
}

void TestResources::registeredCursorsKeepTheirHotSpot() {
    QPixmap picture(8, 8);
    picture.fill(Qt::black);
    // The hot spot is off centre and its coordinates differ, so a default at the middle (4, 4) or
    // a swap of x and y would show.
    RegisterCursor(40, QCursor(picture, 3, 5));
    QCOMPARE(ScreenCursor(40).shape(), Qt::BitmapCursor);
    QCOMPARE(ScreenCursor(40).hotSpot(), QPoint(3, 5));
}

// Creates the application object before the tests run, which QPixmap and QCursor need.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
