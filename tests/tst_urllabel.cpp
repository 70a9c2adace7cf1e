/*
 * Drives one TTovkURLLabel through mouse clicks, its popup menu and its properties, and compares
 * what it does with an expected record. A handler installed with SetExecuteFileHandler takes the
 * place of opening a URL and appends a line to record_; Watch() adds the label's own notifications
 * to the same list, so one comparison checks both what happened and in which order. init() builds
 * a new label, handler and empty record before each test row, and cleanup() takes them down. Tests
 * that need a refined class, a parent or a second menu create these locally.
 */
#include "TovkLabels.h"
#include "TovkUsual.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tovk;

namespace {

// Everything a label did, in order: the OnClick handler, the clicked()
// signal and the opening of a URL (the verb is part of the record).
using Record = QStringList;

// Both callbacks keep a reference to the record and last as long as the label, so the record must
// outlive any label that can still be clicked.
void Watch(TTovkURLLabel& label, Record& record) {
    label.SetOnClick([&record] { record << QStringLiteral("OnClick"); });
    QObject::connect(&label, &TTovkURLLabel::clicked,
                     [&record] { record << QStringLiteral("clicked"); });
}

// Finds an item by object name, not by its French caption. The result is null when no action has
// that name, and callers trigger it directly, so the names must match the label's.
QAction* MenuItem(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

// A right click as the window system delivers it: through the label's window,
// which turns it into a context-menu request.
void RightClick(QWidget& widget) {
    // windowHandle() is null for a widget without a native window of its own, so the widget must
    // be a top-level one that has been shown, as init() does with label_.
    QTest::mouseClick(widget.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
}

// A label whose Click is refined: the "Lancer" item must reach this version.
class RefinedLabel : public TTovkURLLabel {
public:
    int refinedClicks = 0;
    // Does not call the inherited Click(), so whatever the base version does is absent when this
    // one runs.
    void Click() override { ++refinedClicks; }
};

} // namespace

// Qt Test finds the private slots by name: init() and cleanup() run around each data row, and a
// slot ending in _data supplies the rows of the test it is named after.
class TestURLLabel : public QObject {
    Q_OBJECT

private slots:
    void fontIsAlwaysStored_data();
    void fontIsAlwaysStored();
    void init();
    void cleanup();

    void looksLikeALink();
    void ownMenuHoldsCopyThenLancer();

    void urlCases_data();
    // The table is looked up by the test's name, so tests that share urlCases_data() each need a
    // forwarding slot.
    void leftClickOpensUrl_data() { urlCases_data(); }
    void leftClickOpensUrl();
    void copyPutsUrlOnClipboard_data() { urlCases_data(); }
    void copyPutsUrlOnClipboard();

    void onClickRunsBeforeTheUrlOpens_data();
    void onClickRunsBeforeTheUrlOpens();
    void releaseOutsideTheLabelIsNoClick();
    void rightClickOpensNothing();
    void lancerGoesThroughTheRefinedClick();
    void onRunURLIsNeverFired();

    void rightClickShowsOwnMenu();
    void rightClickShowsAssignedMenu();
    void ownMenuLivesUntilTheLabelDies();
    void assignedMenuMayDieFirst();

    void storedAnswers_data();
    void storedAnswers();

private:
    std::unique_ptr<TTovkURLLabel> label_;
    Record record_;
};

void TestURLLabel::init() {
    record_.clear();
    // The lambda captures this, so cleanup() has to replace it before the test object goes away.
    // Passing both values to one arg() call keeps a percent sequence in a URL from being taken for
    // a placeholder.
    SetExecuteFileHandler([this](const QString& fileName, const QString& verb) {
        record_ << QStringLiteral("open %1 %2").arg(verb, fileName);
    });
    label_ = std::make_unique<TTovkURLLabel>();
    label_->resize(120, 20);
    label_->show();
    // RightClick() sends its event to the native window, which must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(label_.get()));
}

void TestURLLabel::cleanup() {
    label_.reset();
    SetExecuteFileHandler({});
}

void TestURLLabel::looksLikeALink() {
    TTovkURLLabel& label = *label_;
    QCOMPARE(label.Cursor(), CursorId::HandPoint);
    // The label's own cursor number and the Qt cursor are separate values; this checks that the
    // first was applied to the second.
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(label.font().underline());
    QVERIFY(!label.font().bold());
    QVERIFY(!label.font().italic());
    QVERIFY(!label.font().strikeOut());
    QCOMPARE(label.palette().color(label.foregroundRole()), QColor(0, 0, 255));
    QVERIFY(label.toolTip().isEmpty());
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QVERIFY(label.URL().isEmpty());
}

void TestURLLabel::ownMenuHoldsCopyThenLancer() {
    QMenu* menu = label_->PopupMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(menu, label_->OwnMenu());
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu"));
    const QList<QAction*> items = menu->actions();
    // A failed comparison leaves the test here, before items is indexed.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("MenuCopy"));
    QCOMPARE(items[0]->text(), QStringLiteral("Copier l'URL"));
    QCOMPARE(items[0]->statusTip(), QStringLiteral("Copier l'URL dans le presse-papier"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("MenuLancer"));
    QCOMPARE(items[1]->text(), QStringLiteral("Lancer"));
    QCOMPARE(items[1]->statusTip(), QStringLiteral("Lancer l'URL"));
}

void TestURLLabel::urlCases_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");

    QTest::newRow("caption only") << "kadrel.example"
                                  << ""
                                  << "kadrel.example";
    // The URL wins over the caption when both are given; the caption serves only when there is no
    // URL.
    QTest::newRow("caption and url") << "kadrel.example"
                                     << "https://kadrel.example/"
                                     << "https://kadrel.example/";
    QTest::newRow("url only") << ""
                              << "mailto:contact@kadrel.example"
                              << "mailto:contact@kadrel.example";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
}

void TestURLLabel::leftClickOpensUrl() {
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(QString, expected);
    label_->setText(caption);
    label_->SetURL(url);

    QTest::mouseClick(label_.get(), Qt::LeftButton);

    QCOMPARE(record_, Record{QStringLiteral("open open ") + expected});
    QCOMPARE(label_->text(), caption);
}

void TestURLLabel::copyPutsUrlOnClipboard() {
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(QString, expected);
    label_->setText(caption);
    label_->SetURL(url);
    // The clipboard outlives a row, so a known text is put there first; otherwise a copy that did
    // nothing could pass on old contents.
    QGuiApplication::clipboard()->setText(QStringLiteral("what was there"));

    MenuItem(label_->OwnMenu(), "MenuCopy")->trigger();

    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(record_.isEmpty());
}

void TestURLLabel::onClickRunsBeforeTheUrlOpens_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("left click") << false;
    QTest::newRow("Lancer") << true;
}

void TestURLLabel::onClickRunsBeforeTheUrlOpens() {
    QFETCH(bool, byMenu);
    label_->SetURL(QStringLiteral("https://kadrel.example/"));
    Watch(*label_, record_);

    if (byMenu)
        MenuItem(label_->OwnMenu(), "MenuLancer")->trigger();
    else
        QTest::mouseClick(label_.get(), Qt::LeftButton);

    const Record expected = {QStringLiteral("OnClick"), QStringLiteral("clicked"),
                             QStringLiteral("open open https://kadrel.example/")};
    QCOMPARE(record_, expected);
}

void TestURLLabel::releaseOutsideTheLabelIsNoClick() {
    Watch(*label_, record_);
    QTest::mousePress(label_.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // The label is 120 pixels wide, so x = 500 lies well outside it.
    QTest::mouseRelease(label_.get(), Qt::LeftButton, {}, QPoint(500, 5));
    QVERIFY(record_.isEmpty());

    // A release without its press is no click either.
    QTest::mouseRelease(label_.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(record_.isEmpty());
}

void TestURLLabel::rightClickOpensNothing() {
    Watch(*label_, record_);
    RightClick(*label_);
    // Proves that the right click arrived; without this, an empty record would say nothing. The
    // menu is still open once RightClick() has returned, so showing it does not block.
    QVERIFY(label_->OwnMenu()->isVisible());
    label_->OwnMenu()->close();
    QVERIFY(record_.isEmpty());
}

void TestURLLabel::lancerGoesThroughTheRefinedClick() {
    RefinedLabel label;
    label.SetURL(QStringLiteral("https://kadrel.example/"));

    MenuItem(label.OwnMenu(), "MenuLancer")->trigger();

    QCOMPARE(label.refinedClicks, 1);
    // Had the item opened the URL itself instead of calling Click(), the handler from init() would
    // have recorded it.
    QVERIFY(record_.isEmpty());
}

void TestURLLabel::onRunURLIsNeverFired() {
    int fired = 0;
    label_->SetOnRunURL([&fired](QObject*, const QString&) { ++fired; });
    label_->SetURL(QStringLiteral("https://kadrel.example/"));

    QTest::mouseClick(label_.get(), Qt::LeftButton);
    MenuItem(label_->OwnMenu(), "MenuLancer")->trigger();
    MenuItem(label_->OwnMenu(), "MenuCopy")->trigger();

    QCOMPARE(fired, 0);
    QCOMPARE(record_.size(), 2); // the click and "Lancer" open the URL as usual
    // The handler was kept, so the zero count does not come from a lost assignment.
    QVERIFY(label_->OnRunURL() != nullptr);
}

void TestURLLabel::rightClickShowsOwnMenu() {
    QSignalSpy shown(label_->OwnMenu(), &QMenu::aboutToShow);
    RightClick(*label_);
    QCOMPARE(shown.size(), 1);
    QVERIFY(label_->OwnMenu()->isVisible());
    label_->OwnMenu()->close();
}

void TestURLLabel::rightClickShowsAssignedMenu() {
    // Dies at the end of this test, before cleanup() destroys the label it was assigned to;
    // assignedMenuMayDieFirst() covers that order.
    QMenu other;
    other.addAction(QStringLiteral("Autre"));
    label_->SetPopupMenu(&other);
    QSignalSpy ownShown(label_->OwnMenu(), &QMenu::aboutToShow);
    QSignalSpy otherShown(&other, &QMenu::aboutToShow);

    RightClick(*label_);

    QCOMPARE(otherShown.size(), 1);
    QCOMPARE(ownShown.size(), 0);
    other.close();
}

void TestURLLabel::ownMenuLivesUntilTheLabelDies() {
    QMenu other;
    QPointer<QMenu> own = label_->OwnMenu();
    label_->SetPopupMenu(&other);
    // Assigning another menu replaces the own one in use but does not delete it.
    QVERIFY(!own.isNull());

    label_.reset();

    QVERIFY(own.isNull());
}

void TestURLLabel::assignedMenuMayDieFirst() {
    auto other = std::make_unique<QMenu>();
    label_->SetPopupMenu(other.get());
    other.reset();

    // The label does not fall back to its own menu once the assigned one is gone.
    QCOMPARE(label_->PopupMenu(), nullptr);
    RightClick(*label_); // shows nothing, and must not touch the dead menu
}

void TestURLLabel::storedAnswers_data() {
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("otherMenu");
    QTest::addColumn<bool>("cursorStored");
    QTest::addColumn<bool>("popupMenuStored");
    QTest::addColumn<Qt::CursorShape>("shape");

    QTest::newRow("as constructed")
        << int(CursorId::HandPoint) << false << false << false << Qt::PointingHandCursor;
    QTest::newRow("default cursor")
        << int(CursorId::Default) << false << true << false << Qt::ArrowCursor;
    QTest::newRow("hourglass") << int(CursorId::HourGlass) << false << true << false
                               << Qt::WaitCursor;
    // A number without a matching shape is still stored, but shows the arrow.
    QTest::newRow("custom cursor number") << 1 << false << true << false << Qt::ArrowCursor;
    QTest::newRow("another menu") << int(CursorId::HandPoint) << true << false << true
                                  << Qt::PointingHandCursor;
}

void TestURLLabel::storedAnswers() {
    QFETCH(int, cursor);
    QFETCH(bool, otherMenu);
    QFETCH(bool, cursorStored);
    QFETCH(bool, popupMenuStored);
    QFETCH(Qt::CursorShape, shape);
    QMenu other;
    // Written through the property system, as a form reader would.
    QVERIFY(label_->setProperty("Cursor", cursor));
    if (otherMenu)
        QVERIFY(label_->setProperty("PopupMenu", QVariant::fromValue(&other)));

    QCOMPARE(label_->IsStored("Cursor"), cursorStored);
    QCOMPARE(label_->IsStored("PopupMenu"), popupMenuStored);
    QCOMPARE(label_->cursor().shape(), shape);
    QVERIFY(label_->IsStored("URL"));
    QVERIFY(!label_->IsStored("NoSuchProperty"));
}

void TestURLLabel::fontIsAlwaysStored_data() {
    QTest::addColumn<bool>("parentFont");
    QTest::newRow("its own font") << false;
    QTest::newRow("the parent's font") << true;
}

void TestURLLabel::fontIsAlwaysStored() {
    // A property that follows its parent is usually not written with the
    // form; the label's font is, whatever the parent gives: its link look
    // must survive a form read back into another parent.
    QFETCH(bool, parentFont);
    // Declared before the label so that it is destroyed after it; in the other order the parent
    // would delete a child that lives on the stack.
    QWidget parent;
    TTovkURLLabel label(&parent);
    if (parentFont)
        label.setFont(QFont()); // follows the parent again, link look included
    // Qt clears WA_SetFont when given a default QFont, which confirms that the second row really
    // follows the parent.
    QCOMPARE(!label.testAttribute(Qt::WA_SetFont), parentFont);
    QCOMPARE(label.font().underline(), !parentFont);
    QVERIFY(label.IsStored("Font"));
}

// The test class is defined in a .cpp file, so its generated moc code has to be included at the
// end.
QTEST_MAIN(TestURLLabel)
#include "tst_urllabel.moc"
