// The player's view choices in the real window, offscreen: the window grows
// with the board at every size and stays on its screen, a size that would
// not fit is not offered, the keys change the size, the marks of play follow
// the game, and the choices outlive the window in their own file while
// "Kadrel.ini" stays as it was.
#include "GameWindowTest.h"
#include "RegularChecks.h"
#include "TestFiles.h"
#include "ViewFile.h"
#include "ZoomRows.h"

#include <QAccessible>
#include <QDir>
#include <QFontInfo>
#include <QScreen>
#include <QStatusBar>

using namespace kadrel;
using kadrel::test::CheckedCells;
using kadrel::test::GameWindowTest;
using kadrel::test::Grabbed;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

namespace {

// The window's action of a size.
QByteArray ZoomAction(int zoom) {
    return "Zoom" + QByteArray::number(zoom);
}

// A click at the centre of a cell, at the board's size.
void PressCell(BoardView* view, int x, int y) {
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->CellRect(QPoint(x, y)).center());
}

QString Description(BoardView* view, int x, int y) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    return table->tableInterface()->cellAt(y, x)->text(QAccessible::Description);
}

// How much the window grows from 100 % to a zoom: as much as its board and
// its two margins of 16 pixels, grown alike.
int Growth(int zoom) {
    return BoardSideAt(zoom / 100.0) + 2 * qRound(16 * zoom / 100.0) - 153;
}

const QByteArray TwoPlayersDiagonal = "[Options]\r\nForbidden=Diagonal\r\nPlayers=2\r\nLevel=3\r\n";

} // namespace

class TestZoomWindow : public GameWindowTest {
    Q_OBJECT

public:
    TestZoomWindow() : GameWindowTest(26) {}

private slots:
    void windowGrowsWithTheBoard_data();
    void windowGrowsWithTheBoard();
    void sizesThatDoNotFitAreNotOffered_data();
    void sizesThatDoNotFitAreNotOffered();
    void keysChangeTheSize_data();
    void keysChangeTheSize();
    void grownWindowStaysOnItsScreen();
    void marksOfPlay_data();
    void marksOfPlay();
    void choicesOutliveTheWindow();
    void twoCopiesKeepEachOthersChoices();
    void damagedFileGivesTheDefaults_data();
    void damagedFileGivesTheDefaults();
    void noChoiceLeavesNoFile();

private:
    TFormMain& OpenAt(int zoom) {
        TFormMain& window = game->OpenShown();
        game->Choose(ZoomAction(zoom).constData());
        return window;
    }
};

void TestZoomWindow::windowGrowsWithTheBoard_data() {
    kadrel::test::AddZoomRows();
}

void TestZoomWindow::windowGrowsWithTheBoard() {
    QFETCH(int, zoom);
    QFETCH(int, cellSide);
    TFormMain& window = game->OpenShown();
    const QSize normal = window.size();
    const int menuHeight = window.menuBar()->height();
    QCOMPARE(normal, QSize(153, menuHeight + 172));
    game->Choose(ZoomAction(zoom).constData());
    QVERIFY(game->Action(ZoomAction(zoom))->isChecked());

    // The window grows with the board, the status bar stays under it as
    // wide as the window, in the window's font.
    QCOMPARE(window.size(), normal + QSize(Growth(zoom), Growth(zoom)));
    BoardView* view = game->ImageGame();
    QCOMPARE(view->Zoom(), zoom);
    const int margin = qRound(16 * zoom / 100.0);
    QCOMPARE(view->geometry(), QRect(margin, margin, BoardSideAt(zoom / 100.0), view->height()));
    QCOMPARE(view->width(), view->height());
    QCOMPARE(window.centralWidget()->geometry(),
             QRect(0, menuHeight, window.width(), window.height() - menuHeight - 19));
    const QStatusBar* status = window.statusBar();
    QCOMPARE(status->geometry(), QRect(0, window.height() - 19, window.width(), 19));
    QCOMPARE(QFontInfo(status->font()).pixelSize(), 11);
    QCOMPARE(QFontInfo(window.menuBar()->font()).pixelSize(), 11);
    QCOMPARE(window.menuBar()->height(), menuHeight);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));

    // A new game on the diagonal layout: (1, 1) and (2, 2) forbidden, their
    // checks regular.
    game->Choose("TwoPlayers");
    game->Choose("DiagonalMode");
    kadrel::test::GameWindowFixture::ScriptDraws({0});
    window.MenuNewGameClick();
    bool regular = false;
    QCOMPARE(CheckedCells(Grabbed(view), QPoint(0, 0), zoom / 100.0, regular),
             (QList<QPoint>{QPoint(1, 1), QPoint(2, 2)}));
    QVERIFY(regular);

    // A press lands on the cell under the pointer, up to its first and last
    // pixels.
    const QList<std::pair<QPoint, QPoint>> presses = {
        {QPoint(1, 0), QPoint(0, 0)},
        {QPoint(3, 0), QPoint(cellSide - 1, cellSide - 1)},
        {QPoint(0, 3), QPoint(cellSide - 1, 0)},
        {QPoint(3, 3), QPoint(0, cellSide - 1)},
    };
    for (const auto& [cell, inside] : presses) {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          view->CellRect(cell).topLeft() + inside);
        QVERIFY2(Board[CellIndex(cell.x(), cell.y())] != Empty,
                 qPrintable(QStringLiteral("cell %1, %2").arg(cell.x()).arg(cell.y())));
    }
    // The keys play too: Down from (0, 0), then Space.
    game->Keys({Qt::Key_Down, Qt::Key_Space});
    QCOMPARE(Board[CellIndex(0, 1)], Cross);
}

void TestZoomWindow::sizesThatDoNotFitAreNotOffered_data() {
    // The space given to the window: what the window takes at `fits`, less
    // `short` pixels.
    QTest::addColumn<int>("fits");
    QTest::addColumn<QSize>("shortBy");
    QTest::addColumn<QList<int>>("offered");
    QTest::newRow("300 % exactly") << 300 << QSize(0, 0) << QList<int>{100, 150, 200, 300};
    QTest::newRow("a pixel too narrow for 300 %")
        << 300 << QSize(1, 0) << QList<int>{100, 150, 200};
    QTest::newRow("a pixel too short for 300 %") << 300 << QSize(0, 1) << QList<int>{100, 150, 200};
    QTest::newRow("150 % exactly") << 150 << QSize(0, 0) << QList<int>{100, 150};
    QTest::newRow("too small for 150 %") << 150 << QSize(0, 1) << QList<int>{100};
    // The specified window is offered on a screen too small even for it.
    QTest::newRow("too small for 100 %") << 100 << QSize(20, 20) << QList<int>{100};
}

void TestZoomWindow::sizesThatDoNotFitAreNotOffered() {
    QFETCH(int, fits);
    QFETCH(QSize, shortBy);
    QFETCH(QList<int>, offered);
    // The player chose 300 % on a larger screen.
    WriteFile(game->folder.filePath(QStringLiteral("Kadrel.view")),
              "KadrelView 1\nZoom 300\nMarkPlay 0\nShowAnalysis 0\n");
    TFormMain& window = game->Open();
    const QSize normal = window.size() - QSize(Growth(300), Growth(300));
    window.SetAvailableSpace(normal + QSize(Growth(fits), Growth(fits)) - shortBy);
    for (const int zoom : BoardZooms)
        QCOMPARE(game->Action(ZoomAction(zoom))->isEnabled(), offered.contains(zoom));
    // The largest size on offer shows; the choice stays the player's.
    const int shown = offered.last();
    QCOMPARE(game->ImageGame()->Zoom(), shown);
    QVERIFY(game->Action(ZoomAction(shown))->isChecked());
    QCOMPARE(window.size(), normal + QSize(Growth(shown), Growth(shown)));
    QCOMPARE(window.View().zoom, 300);
    QVERIFY(!game->Action("ZoomIn")->isEnabled());
    QCOMPARE(game->Action("ZoomOut")->isEnabled(), shown > 100);
}

void TestZoomWindow::keysChangeTheSize_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl++ from 100 %") << 100 << int(Qt::Key_Plus) << 150;
    QTest::newRow("Ctrl+= from 150 %") << 150 << int(Qt::Key_Equal) << 200;
    QTest::newRow("Ctrl++ from 200 %") << 200 << int(Qt::Key_Plus) << 300;
    QTest::newRow("Ctrl++ at 300 %") << 300 << int(Qt::Key_Plus) << 300;
    QTest::newRow("Ctrl+- from 300 %") << 300 << int(Qt::Key_Minus) << 200;
    QTest::newRow("Ctrl+- from 150 %") << 150 << int(Qt::Key_Minus) << 100;
    QTest::newRow("Ctrl+- at 100 %") << 100 << int(Qt::Key_Minus) << 100;
    QTest::newRow("Ctrl+0 from 300 %") << 300 << int(Qt::Key_0) << 100;
}

void TestZoomWindow::keysChangeTheSize() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    TFormMain& window = OpenAt(from);
    // During a game too: the size is no option of the game.
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    game->Key(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(game->ImageGame()->Zoom(), to);
    QCOMPARE(window.View().zoom, to);
    QVERIFY(game->Action(ZoomAction(to))->isChecked());
    QCOMPARE(window.State(), Player1Turn);
}

void TestZoomWindow::grownWindowStaysOnItsScreen() {
    TFormMain& window = game->OpenShown();
    const QRect area = window.screen()->availableGeometry();
    // Near the bottom right corner, the window grows past it: it comes back.
    const QSize frame = window.frameGeometry().size();
    window.move(area.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height()));
    QTRY_COMPARE(window.frameGeometry().bottomRight(), area.bottomRight());
    game->Choose("Zoom300");
    QTRY_COMPARE(window.frameGeometry().bottomRight(), area.bottomRight());
    QCOMPARE(window.frameGeometry().size(), frame + QSize(Growth(300), Growth(300)));
}

void TestZoomWindow::marksOfPlay_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("zoom");
    QTest::newRow("off") << false << 100;
    QTest::newRow("on") << true << 100;
    QTest::newRow("on at 200 %") << true << 200;
}

void TestZoomWindow::marksOfPlay() {
    QFETCH(bool, marked);
    QFETCH(int, zoom);
    TFormMain& window = OpenAt(zoom);
    QVERIFY(!game->Action("MarkPlay")->isChecked()); // off by default
    if (marked)
        game->Choose("MarkPlay");
    BoardView* view = game->ImageGame();
    game->Choose("TwoPlayers");
    game->Choose("HorizontalMode"); // the middle rows only
    window.MenuNewGameClick();
    QCOMPARE(view->LastMove(), std::nullopt);
    const auto expect = [&](std::optional<int> cell) { return marked ? cell : std::nullopt; };

    PressCell(view, 0, 0);
    QCOMPARE(view->LastMove(), expect(CellIndex(0, 0)));
    // Drawn over the picture, which stays as the game drew it.
    const QImage plain = zoom == 100 ? window.BoardPicture() : BoardPictureAt(Board, zoom / 100.0);
    QCOMPARE(Grabbed(view) != plain, marked);
    PressCell(view, 0, 3);
    PressCell(view, 1, 0);
    PressCell(view, 1, 3);
    QCOMPARE(view->LastMove(), expect(CellIndex(1, 3)));
    QCOMPARE(Description(view, 1, 3), marked ? QStringLiteral("dernier coup") : QString());
    QCOMPARE(Description(view, 1, 0), QString());

    // The winning move: the line shows while the end box is open, and after.
    std::optional<LineCells> lineWhileOpen;
    game->whileBoxIsOpen = [&](const kadrel::test::ShownBox&) {
        lineWhileOpen = view->WinningLine();
    };
    PressCell(view, 2, 0);
    const std::optional<LineCells> line =
        expect(0).has_value()
            ? std::optional(LineCells{CellIndex(0, 0), CellIndex(1, 0), CellIndex(2, 0)})
            : std::nullopt;
    QCOMPARE(lineWhileOpen, line);
    QCOMPARE(view->WinningLine(), line);
    QCOMPARE(view->LastMove(), expect(CellIndex(2, 0)));
    QCOMPARE(Description(view, 2, 0),
             marked ? QStringLiteral("dernier coup, ligne gagnante") : QString());
    QCOMPARE(Description(view, 0, 0), marked ? QStringLiteral("ligne gagnante") : QString());

    // Undo reopens the game: its line goes, the move before shows.
    game->Choose("UndoMove");
    QCOMPARE(view->WinningLine(), std::nullopt);
    QCOMPARE(view->LastMove(), expect(CellIndex(1, 3)));
    game->Choose("RedoMove");
    QCOMPARE(view->WinningLine(), line);

    // The next game shows neither.
    game->Choose("MenuNewGame");
    QCOMPARE(view->WinningLine(), std::nullopt);
    QCOMPARE(view->LastMove(), std::nullopt);
    QCOMPARE(Description(view, 0, 0), QString());

    // Switched off during a game, the marks go at once.
    PressCell(view, 0, 0);
    QCOMPARE(view->LastMove(), expect(CellIndex(0, 0)));
    if (marked) {
        game->Choose("MarkPlay");
        QCOMPARE(view->LastMove(), std::nullopt);
        QCOMPARE(Description(view, 0, 0), QString());
    }
}

void TestZoomWindow::choicesOutliveTheWindow() {
    // The same options' file, with and without view choices.
    game->Open(&TwoPlayersDiagonal);
    game->window.reset();
    const QByteArray settingsWithout = ReadFile(game->SettingsPath());
    QCOMPARE(settingsWithout, TwoPlayersDiagonal);

    game->Open(&TwoPlayersDiagonal);
    game->Choose("Zoom200");
    game->Choose("MarkPlay");
    game->Choose("ShowAnalysis");
    const ViewChoices chosen = {200, true, true};
    QCOMPARE(game->window->View(), chosen);
    // Kept at once, before the window closes.
    QCOMPARE(LoadViewChoices(ViewFilePath(game->folder.path() + QLatin1Char('/'))), chosen);
    game->window.reset();
    QCOMPARE(ReadFile(game->SettingsPath()), settingsWithout);

    // The next run shows them.
    TFormMain& window = game->Open();
    QCOMPARE(window.View(), chosen);
    QCOMPARE(game->ImageGame()->Zoom(), 200);
    QVERIFY(game->Action("Zoom200")->isChecked());
    QVERIFY(game->Action("MarkPlay")->isChecked());
    QVERIFY(game->Action("ShowAnalysis")->isChecked());
    game->window.reset();
    QCOMPARE(ReadFile(game->SettingsPath()), settingsWithout);
}

void TestZoomWindow::twoCopiesKeepEachOthersChoices() {
    // Two copies of the game started from one folder, each making a choice
    // of its own: neither undoes the other's in the file.
    TFormMain& first = game->Open(&TwoPlayersDiagonal);
    TFormMain second(game->folder.path() + QLatin1Char('/'));
    game->Choose("Zoom200");
    second.findChild<QAction*>(QStringLiteral("MarkPlay"))->trigger();
    QCOMPARE(first.View(), (ViewChoices{200, false, false}));
    QCOMPARE(second.View(), (ViewChoices{NormalZoom, true, false}));
    const QString viewPath = ViewFilePath(game->folder.path() + QLatin1Char('/'));
    QCOMPARE(LoadViewChoices(viewPath), (ViewChoices{200, true, false}));
    // A choice changed back is kept as such.
    game->Choose("Zoom100");
    QCOMPARE(LoadViewChoices(viewPath), (ViewChoices{NormalZoom, true, false}));
}

void TestZoomWindow::damagedFileGivesTheDefaults_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n garbage");
    QTest::newRow("another file's text") << QByteArray("[Options]\r\nForbidden=Custom\r\n");
    QTest::newRow("a size not on offer") << QByteArray("KadrelView 1\nZoom 1000\n");
    QTest::newRow("too large") << QByteArray("KadrelView 1\nZoom 200\n") +
                                      QByteArray(MaxViewFileSize, '#');
}

void TestZoomWindow::damagedFileGivesTheDefaults() {
    QFETCH(QByteArray, content);
    const QString viewPath = game->folder.filePath(QStringLiteral("Kadrel.view"));
    WriteFile(viewPath, content);
    TFormMain& window = game->Open(&TwoPlayersDiagonal);
    QCOMPARE(window.View(), ViewChoices{});
    QCOMPARE(game->ImageGame()->Zoom(), 100);
    QVERIFY(game->Action("Zoom100")->isChecked());
    QVERIFY(!game->Action("MarkPlay")->isChecked());
    QVERIFY(!game->Action("ShowAnalysis")->isChecked());
    QVERIFY(window.StatusText() == QStringLiteral("Aucune partie en cours"));
    game->window.reset();
    // Nothing else was touched: the file stays until a choice replaces it.
    QCOMPARE(ReadFile(game->SettingsPath()), TwoPlayersDiagonal);
    QCOMPARE(ReadFile(viewPath), content);
}

void TestZoomWindow::noChoiceLeavesNoFile() {
    TFormMain& window = game->OpenShown();
    QCOMPARE(window.size(), QSize(153, window.menuBar()->height() + 172));
    game->Choose("TwoPlayers");
    window.MenuNewGameClick();
    game->PressCell(1, 1);
    QCOMPARE(game->ImageGame()->LastMove(), std::nullopt);
    QCOMPARE(Grabbed(game->ImageGame()), window.BoardPicture());
    game->window.reset();
    QCOMPARE(QDir(game->folder.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("Kadrel.ini")});
}

QTEST_MAIN(TestZoomWindow)
#include "tst_zoomwindow.moc"
