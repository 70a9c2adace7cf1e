// The board as screen readers see it through Qt's accessibility interfaces: a
// table of 4 rows and 4 columns of named cells, the focused cell, the events
// raised when cells change or the focus moves; the rest of the window and its
// boxes as readers find them.
#include "BoardAccessible.h"
#include "BoardText.h"
#include "BoardView.h"
#include "GameWindowTest.h"
#include "HelpViewer.h"
#include "TovkAbout.h"
#include "TovkNonVisual.h"
#include "ZoomRows.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace kadrel;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;

namespace {

// An event as a reader receives it: its kind and the name and role of what
// it is about, read when it arrives.
struct SeenEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};
// Filled by RecordEvent in order of arrival and read by NamesOf. Tests clear it just before the
// step they check, so that exact list comparisons hold the events of that step and nothing
// earlier.
std::vector<SeenEvent> SeenEvents;

// Called for each accessibility update once initTestCase has installed it. It copies the name
// instead of keeping the interface, because a cell's name follows its value: asked later, a cell
// that was a cross might answer "vide". An event without an interface is kept with NoRole and an
// empty name, so a search by a real role passes over it.
void RecordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    SeenEvents.push_back({event->type(), iface ? iface->role() : QAccessible::NoRole,
                          iface ? iface->text(QAccessible::Name) : QString()});
}

// Both the type and the role must match. Names come back in arrival order with duplicates kept, so
// a comparison with a whole list also checks order and the absence of extra events.
QStringList NamesOf(QAccessible::Event type, QAccessible::Role role) {
    QStringList names;
    for (const SeenEvent& event : SeenEvents)
        if (event.type == type && event.role == role)
            names << event.name;
    return names;
}

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Tests name a cell by column then row, both from 0, while Qt's table interface takes the row
// first, hence the swap. CellAt(view, 2, 1) asks for cellAt(1, 2), the cell called "Ligne 2,
// colonne 3".
QAccessibleInterface* CellAt(QObject* view, int x, int y) {
    return Interface(view)->tableInterface()->cellAt(y, x);
}

QString CellName(QObject* view, int x, int y) {
    return CellAt(view, x, y)->text(QAccessible::Name);
}

// Every name in the accessibility tree under `root`, depth first.
void CollectNames(QAccessibleInterface* root, QStringList& names, int depth = 0) {
    // The root is at depth 0, so levels 0 to 20 are read and anything deeper is dropped. The limit
    // ends the recursion even if an interface were to list one of its ancestors as a child. A null
    // child is skipped with no entry in the list.
    if (!root || depth > 20)
        return;
    names << root->text(QAccessible::Name);
    for (int i = 0; i < root->childCount(); ++i)
        CollectNames(root->child(i), names, depth + 1);
}

QStringList TreeNames(QObject* root) {
    QStringList names;
    CollectNames(Interface(root), names);
    return names;
}

// The braces zero the cells that are not set; without them the board could hold indeterminate
// values.
TBoard BoardWith(int x, int y, CellValue value) {
    TBoard board{};
    board[CellIndex(x, y)] = value;
    return board;
}

} // namespace

// Qt Test runs initTestCase once, then init before each test and before each data row. A slot
// ending in _data supplies the rows of the test with the same name.
class TestBoardAccessible : public GameWindowTest {
    Q_OBJECT

public:
    TestBoardAccessible() : GameWindowTest(7) {}

private slots:
    void initTestCase();
    void init();
    void boardIsATableOfSixteenCells();
    void cellNames_data();
    void cellNames();
    void changedCellsRaiseNameChanged();
    void focusedCellHasTheFocusedState();
    void cellsAreFoundUnderTheirPixels_data();
    void cellsAreFoundUnderTheirPixels();
    void movesOfEitherSideAndNewGamesAreRaised();
    void statusChangesAreRaised();
    void libraryItemIsNotInTheTree();
    void boxesStayReadable();
    void aboutBoxStaysReadable();
    void helpWindowStaysReadable();

private:
};

void TestBoardAccessible::initTestCase() {
    // Offscreen, no reader switches accessibility on, and Qt raises nothing
    // while it is off: the test switches it on as Qt's own tests do.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // Stops here if activation did not take. The tests would otherwise fail later on missing
    // events, far from the cause.
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(RecordEvent);
}

// This init hides the base class's, so the base one has to be called by name. The list is cleared
// after it, which also drops whatever the base set-up raised.
void TestBoardAccessible::init() {
    GameWindowTest::init(); // loads the cell pictures
    SeenEvents.clear();
}

void TestBoardAccessible::boardIsATableOfSixteenCells() {
    BoardView view;
    QAccessibleInterface* table = Interface(&view);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Plateau"));
    QAccessibleTableInterface* rows = table->tableInterface();
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), 4);
    QCOMPARE(rows->columnCount(), 4);
    QCOMPARE(table->childCount(), 16);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            QAccessibleInterface* cell = rows->cellAt(y, x);
            QVERIFY(cell);
            // An item, not a table cell, whose place the table tells: Orca
            // reads a table cell's whole row.
            QCOMPARE(cell->role(), QAccessible::ListItem);
            // Spoken positions count from 1 while x, y and the interface's indexes count from 0.
            // The space before the colon is a non-breaking one, and an ordinary space would fail
            // the comparison.
            QCOMPARE(cell->text(QAccessible::Name),
                     QStringLiteral("Ligne %1, colonne %2\u00a0: vide").arg(y + 1).arg(x + 1));
            QCOMPARE(cell->tableCellInterface()->rowIndex(), y);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), x);
            // Interfaces are compared by pointer here and below, so the table and its cells must
            // each be one lasting object, not a new one built at each question.
            QCOMPARE(cell->tableCellInterface()->table(), table);
            QCOMPARE(cell->parent(), table);
            // Children are numbered row by row: row 2, column 1 gives 4 * 2 + 1 = 9, and the last
            // cell, row 3, column 3, gives 15.
            QCOMPARE(table->indexOfChild(cell), 4 * y + x);
            QCOMPARE(table->child(4 * y + x), cell);
            QCOMPARE(cell->childCount(), 0);
        }
    }
    // One past the end in each numbering, row 4 of 0 to 3 and child 16 of 0 to 15, must give null
    // instead of wrapping round or repeating the last cell.
    QCOMPARE(rows->cellAt(4, 0), nullptr);
    QCOMPARE(table->child(16), nullptr);
    // The same cell is the same interface at every question.
    QCOMPARE(rows->cellAt(2, 1), table->child(9));
}

// Most rows have different x and y so that swapped coordinates show up: x 1, y 3 must read "Ligne
// 4, colonne 2", and a swap would read "Ligne 2, colonne 4".
void TestBoardAccessible::cellNames_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << 0 << 0 << Empty << "Ligne 1, colonne 1\u00a0: vide";
    QTest::newRow("forbidden") << 1 << 3 << Forbidden << "Ligne 4, colonne 2\u00a0: interdite";
    QTest::newRow("cross") << 2 << 1 << Cross << "Ligne 2, colonne 3\u00a0: croix";
    QTest::newRow("circle") << 3 << 3 << Circle << "Ligne 4, colonne 4\u00a0: rond";
    QTest::newRow("circle, row 1 column 4") << 3 << 0 << Circle << "Ligne 1, colonne 4\u00a0: rond";
}

// The name is checked twice, from the function alone and through a view holding the same value, so
// a failure tells whether the wording or the interface is at fault.
void TestBoardAccessible::cellNames() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(CellValue, value);
    QFETCH(QString, name);
    QCOMPARE(CellAccessibleName(x, y, value), name);
    BoardView view;
    view.SetCells(BoardWith(x, y, value));
    QCOMPARE(CellName(&view, x, y), name);
}

void TestBoardAccessible::changedCellsRaiseNameChanged() {
    BoardView view;
    TBoard cells{};
    cells[CellIndex(1, 2)] = Cross;
    cells[CellIndex(3, 0)] = Forbidden;
    view.SetCells(cells);
    // The order counts: column 2's cell is expected before column 4's, although they are children
    // 9 and 3 of the table. The events therefore do not follow the order of the children.
    QCOMPARE(
        NamesOf(QAccessible::NameChanged, QAccessible::ListItem),
        QStringList({"Ligne 3, colonne 2\u00a0: croix", "Ligne 1, colonne 4\u00a0: interdite"}));
    // The view reads its own copy: the shared board may hold a search's marks.
    Board[CellIndex(0, 0)] = Circle;
    QCOMPARE(CellName(&view, 0, 0), QStringLiteral("Ligne 1, colonne 1\u00a0: vide"));
    // The board is shared with the rest of the program, so the circle written above is removed
    // before anything else reads it.
    Board.fill(Empty);
    SeenEvents.clear();
    view.SetCells(cells); // nothing changes: nothing is raised
    QVERIFY(SeenEvents.empty());
}

void TestBoardAccessible::focusedCellHasTheFocusedState() {
    game->OpenShown();
    BoardView* view = game->ImageGame();
    QVERIFY(view->hasFocus());
    // The board's focus goes on to its focused cell, top-left at first.
    QTRY_VERIFY(!NamesOf(QAccessible::Focus, QAccessible::ListItem).isEmpty());
    QCOMPARE(NamesOf(QAccessible::Focus, QAccessible::ListItem).last(),
             QStringLiteral("Ligne 1, colonne 1\u00a0: vide"));
    QCOMPARE(Interface(view)->focusChild(), CellAt(view, 0, 0));
    // Every cell can take the focus, but a single one has it: index 0, the top-left cell.
    for (int i = 0; i < CellCount; ++i) {
        const QAccessible::State state = CellAt(view, CellColumn(i), CellRow(i))->state();
        QVERIFY(state.focusable);
        QCOMPARE(bool(state.focused), i == 0);
    }

    SeenEvents.clear();
    // Left from the first column wraps to the fourth in the same row, then Down goes to row 2.
    // Each key raises one focus event, and the two cells left behind lose the focused state.
    game->Keys({Qt::Key_Left, Qt::Key_Down});
    QCOMPARE(NamesOf(QAccessible::Focus, QAccessible::ListItem),
             QStringList({"Ligne 1, colonne 4\u00a0: vide", "Ligne 2, colonne 4\u00a0: vide"}));
    QVERIFY(CellAt(view, 3, 1)->state().focused);
    QVERIFY(!CellAt(view, 0, 0)->state().focused);
    QVERIFY(!CellAt(view, 3, 0)->state().focused);
}

void TestBoardAccessible::cellsAreFoundUnderTheirPixels_data() {
    kadrel::test::AddZoomRows();
}

void TestBoardAccessible::cellsAreFoundUnderTheirPixels() {
    QFETCH(int, zoom);
    QFETCH(int, cellSide);
    game->OpenShown();
    BoardView* view = game->ImageGame();
    view->SetZoom(zoom);
    QAccessibleInterface* table = Interface(view);
    // Cell (2, 1) starts at 2 * cellSide across and cellSide down. The point is 5 pixels inside
    // its left edge and on its last pixel row: with a side of 30, (65, 59), where y 60 would
    // already be the next row. Accessibility works in screen coordinates, hence mapToGlobal.
    const QPoint cellTwoOne = view->mapToGlobal(QPoint(2 * cellSide + 5, 2 * cellSide - 1));
    QCOMPARE(table->childAt(cellTwoOne.x(), cellTwoOne.y()), CellAt(view, 2, 1));
    QCOMPARE(CellAt(view, 2, 1)->rect(),
             QRect(view->mapToGlobal(QPoint(2 * cellSide, cellSide)), QSize(cellSide, cellSide)));
    // Four columns cover x from 0 to 4 * cellSide - 1, so this is the first pixel to their right
    // and belongs to no cell.
    const QPoint whiteLine = view->mapToGlobal(QPoint(4 * cellSide, 10));
    QCOMPARE(table->childAt(whiteLine.x(), whiteLine.y()), nullptr);
}

void TestBoardAccessible::movesOfEitherSideAndNewGamesAreRaised() {
    TFormMain& window = game->OpenShown();
    QObject* view = game->ImageGame();
    game->Choose("DiagonalMode");
    // The draw has to be scripted before the new game starts, since the game uses it to place its
    // forbidden cells.
    GameWindowFixture::ScriptDraws({0}); // (1, 1) and (2, 2) forbidden
    window.MenuNewGameClick();           // one player; the player begins
    QCOMPARE(NamesOf(QAccessible::NameChanged, QAccessible::ListItem),
             QStringList(
                 {"Ligne 2, colonne 2\u00a0: interdite", "Ligne 3, colonne 3\u00a0: interdite"}));

    SeenEvents.clear();
    game->Key(Qt::Key_Space); // the reply may come while the key is handled
    // Runs the event loop until the computer's circle is on the board, as its search answers
    // through events.
    QTRY_COMPARE(std::count(Board.begin(), Board.end(), Circle), 1);
    QCOMPARE(window.State(), Player1Turn);
    // The player's cross, then the circle that the computer's search sent back.
    const QStringList changed = NamesOf(QAccessible::NameChanged, QAccessible::ListItem);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[0], QStringLiteral("Ligne 1, colonne 1\u00a0: croix"));
    QVERIFY2(changed[1].endsWith(QStringLiteral("\u00a0: rond")), qPrintable(changed[1]));
    // Counts through the names the view gives, not through the shared board, to show that the
    // reply reached the view's own copy.
    int circles = 0;
    for (int i = 0; i < CellCount; ++i)
        circles +=
            CellName(view, CellColumn(i), CellRow(i)).endsWith(QStringLiteral("\u00a0: rond"));
    QCOMPARE(circles, 1);

    // A new game empties the marked cells and lays out new forbidden ones.
    SeenEvents.clear();
    GameWindowFixture::ScriptDraws({1}); // (2, 1) and (1, 2) forbidden
    window.MenuNewGameClick();
    QStringList renamed = NamesOf(QAccessible::NameChanged, QAccessible::ListItem);
    renamed.sort();
    // Four cells become empty, the two old forbidden ones, the cross and the circle, and two
    // become forbidden: six names. They are sorted first, so this check does not depend on the
    // order in which cells are raised.
    QCOMPARE(renamed.size(), 6);
    QCOMPARE(renamed.filter(QStringLiteral("\u00a0: interdite")),
             QStringList(
                 {"Ligne 2, colonne 3\u00a0: interdite", "Ligne 3, colonne 2\u00a0: interdite"}));
    QCOMPARE(renamed.filter(QStringLiteral("\u00a0: vide")).size(), 4);
}

void TestBoardAccessible::statusChangesAreRaised() {
    TFormMain& window = game->OpenShown();
    game->Choose("DiagonalMode");
    GameWindowFixture::ScriptDraws({0}); // (1, 1) and (2, 2) forbidden
    window.MenuNewGameClick();           // one player; the player begins
    game->Key(Qt::Key_Space);
    QTRY_COMPARE(std::count(Board.begin(), Board.end(), Circle), 1);
    QCOMPARE(window.State(), Player1Turn);
    // The computer's turn, then its reply: the player's turn again.
    QStringList statuses = NamesOf(QAccessible::NameChanged, QAccessible::StatusBar);
    // Opening the window and starting the game may raise statuses too, so the last two alone are
    // compared.
    QCOMPARE(statuses.mid(statuses.size() - 2),
             QStringList({"Tour de l'ordinateur (patientez)", "Tour du joueur 1"}));

    // The end of a game: its outcome is the last status raised.
    SeenEvents.clear();
    window.TerminateGameExecute();
    statuses = NamesOf(QAccessible::NameChanged, QAccessible::StatusBar);
    QCOMPARE(statuses, QStringList({"Aucune partie en cours", "Partie annulée"}));
}

void TestBoardAccessible::libraryItemIsNotInTheTree() {
    TFormMain& window = game->OpenShown();
    const QStringList names = TreeNames(&window);
    // The menu's name may or may not keep its mnemonic mark, so either form passes. The names
    // found here and below show that the walk reached the menus, the cells and the status bar;
    // without them, the missing library item would prove nothing.
    QVERIFY(names.contains(QStringLiteral("Options")) ||
            names.contains(QStringLiteral("&Options")));
    QVERIFY(names.contains(QStringLiteral("Niveau")));
    QVERIFY(names.contains(QStringLiteral("Ligne 4, colonne 4\u00a0: vide")));
    QVERIFY(names.contains(QStringLiteral("Aucune partie en cours")));
    QVERIFY(!names.contains(QStringLiteral("Bibliothèques")));
    // The action itself is still the window's, invisible as before.
    QVERIFY(game->Action("CompLibOptions"));
    QVERIFY(!game->Action("CompLibOptions")->isVisible());
}

void TestBoardAccessible::boxesStayReadable() {
    TFormMain& window = game->OpenShown();
    tovk::SetMessageBoxResponder({}); // the real box
    QStringList names;
    // Queued before the box opens, because TerminateGameExecute does not return while the box is
    // up: the timer fires in the box's own event loop. The names are read before the click that
    // closes the box. With no modal widget the list stays empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        names = TreeNames(box);
        static_cast<QMessageBox*>(box)->defaultButton()->click();
    });
    window.TerminateGameExecute();
    QVERIFY2(names.contains(QStringLiteral("Partie terminée")), qPrintable(names.join('|')));
    QVERIFY2(names.contains(QStringLiteral("Partie annulée")), qPrintable(names.join('|')));
    QVERIFY2(names.contains(QStringLiteral("OK")), qPrintable(names.join('|')));
}

void TestBoardAccessible::aboutBoxStaysReadable() {
    TFormMain& window = game->OpenShown();
    QStringList names;
    // The timer puts off the reading until the event loop runs, and having the form as its context
    // cancels it if the form is destroyed first.
    tovk::TTovkAboutForm::SetAboutFormObserver([&names](tovk::TTovkAboutForm& form) {
        QTimer::singleShot(0, &form, [&names, &form] {
            names = TreeNames(&form);
            form.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        });
    });
    window.AboutExecute();
    // The observer holds a reference to the local list, so it must be removed before this function
    // returns.
    tovk::TTovkAboutForm::SetAboutFormObserver({});
    // Joined so that a piece of text can be found inside a longer name. The checks on the list
    // itself need a whole name to match.
    const QString all = names.join('|');
    QVERIFY2(names.contains(QStringLiteral("Kadrel")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("2.2")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("contact@kadrel.example")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("kadrel.example/")), qPrintable(all));
    QVERIFY2(names.contains(QStringLiteral("OK")), qPrintable(all));
}

void TestBoardAccessible::helpWindowStaysReadable() {
    game->OpenShown();
    game->Choose("HelpTopics");
    HelpViewer* viewer = HelpViewer::Instance();
    QVERIFY(viewer);
    QAccessibleInterface* help = Interface(viewer);
    QVERIFY(help && help->textInterface());
    // Takes the whole document, from offset 0 to the character count, so the checks do not depend
    // on what is scrolled into view.
    const QString text = help->textInterface()->text(0, help->textInterface()->characterCount());
    QVERIFY(text.contains(QStringLiteral("4 × 4")));
    QVERIFY(text.contains(QStringLiteral("Ctrl+Entrée")));
    delete viewer;
}

// Supplies main, which creates the application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestBoardAccessible)
#include "tst_boardaccessible.moc"
