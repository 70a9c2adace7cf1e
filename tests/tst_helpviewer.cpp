// The help window as a desktop's: room around the text, a contents whose
// links lead to each part inside the window, with the mouse or the keys, and
// Escape to close it. It shows the help page of the source tree.
#include "HelpViewer.h"
#include "InkColumns.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

using namespace kadrel;
using kadrel::test::InkColumns;

namespace {

QString HelpFile() {
    QString root = qEnvironmentVariable("KADREL_SOURCE_DIR");
    if (root.isEmpty())
        root = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/..");
    return root + QStringLiteral("/resources/Kadrel.hlp");
}

// Where the text of the page holds an anchor: the links by what they lead
// to, the headings' targets by their names.
struct Anchors {
    QMap<QString, int> links;   // "#topic2" -> position of the link's middle
    QMap<QString, int> targets; // "topic2" -> position of the heading
};

Anchors AnchorsOf(const QTextDocument& document) {
    Anchors anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const int middle = fragment.fragment().position() + fragment.fragment().length() / 2;
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                anchors.links[format.anchorHref()] = middle;
            for (const QString& name : format.anchorNames())
                anchors.targets[name] = block.position();
        }
    }
    return anchors;
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textHasRoomAround();
    void contentsNameEveryPart();
    void linksLeadToTheirPart_data();
    void linksLeadToTheirPart();
    void keysFollowTheLinks();
    void escapeClosesTheWindow();

private:
    HelpViewer& Viewer() const { return *HelpViewer::Instance(); }
    // Whether the heading of a part shows at the top of the window, or
    // lower for a part too near the end to reach the top.
    bool ShowsPart(const QString& target) const;
};

void TestHelpViewer::init() {
    HelpViewer::ShowContext(HelpFile(), 1);
    QVERIFY(HelpViewer::Instance());
    QVERIFY(QTest::qWaitForWindowExposed(&Viewer()));
    QVERIFY(Viewer().toPlainText().contains(QStringLiteral("4 × 4")));
}

void TestHelpViewer::cleanup() {
    delete HelpViewer::Instance();
}

bool TestHelpViewer::ShowsPart(const QString& target) const {
    QTextCursor heading(Viewer().document());
    heading.setPosition(AnchorsOf(*Viewer().document()).targets.value(target));
    const QRect shown = Viewer().cursorRect(heading);
    const QScrollBar* scroll = Viewer().verticalScrollBar();
    // The title below the page's margin, as the page's own title is.
    const bool atTop = shown.top() >= 12 && shown.top() < 40;
    return Viewer().viewport()->rect().contains(shown) &&
           (atTop || scroll->value() == scroll->maximum());
}

void TestHelpViewer::textHasRoomAround() {
    const QImage page = Viewer().viewport()->grab().toImage();
    const auto [first, last] = InkColumns(page, page.rect());
    QVERIFY2(first >= 12, qPrintable(QString::number(first)));
    QVERIFY2(last <= page.width() - 12, qPrintable(QString::number(page.width() - last)));
    // The first line of ink, the title's, below a margin too.
    int top = 0;
    while (top < page.height() && InkColumns(page, QRect(0, top, page.width(), 1)).first < 0)
        ++top;
    QVERIFY2(top >= 12, qPrintable(QString::number(top)));
}

void TestHelpViewer::contentsNameEveryPart() {
    // A link for every part after the first, and nothing else.
    const Anchors anchors = AnchorsOf(*Viewer().document());
    QStringList parts = anchors.targets.keys();
    parts.removeOne(QStringLiteral("topic1")); // the page's title
    for (QString& part : parts)
        part.prepend('#');
    QCOMPARE(anchors.links.keys(), parts);
    // The contents come first: every link before the first part.
    const int firstPart = anchors.targets.value(QStringLiteral("topic2"));
    for (const int link : anchors.links)
        QVERIFY(link < firstPart);
}

void TestHelpViewer::linksLeadToTheirPart_data() {
    QTest::addColumn<QString>("target");
    for (int topic = 2; topic <= 9; ++topic)
        QTest::addRow("topic%d", topic) << QStringLiteral("topic%1").arg(topic);
}

void TestHelpViewer::linksLeadToTheirPart() {
    QFETCH(QString, target);
    const auto page = [this] {
        return QFileInfo(Viewer().source().toLocalFile()).canonicalFilePath();
    };
    const QString document = page();
    QTextCursor link(Viewer().document());
    link.setPosition(AnchorsOf(*Viewer().document()).links.value('#' + target));
    QVERIFY(!ShowsPart(target));
    QTest::mouseClick(Viewer().viewport(), Qt::LeftButton, {}, Viewer().cursorRect(link).center());
    QTRY_VERIFY(ShowsPart(target));
    // In this window, on the same page: nothing opened elsewhere.
    QCOMPARE(page(), document);
    QCOMPARE(Viewer().source().fragment(), target);
}

void TestHelpViewer::keysFollowTheLinks() {
    Viewer().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Viewer()));
    // Tab goes to the first link of the contents, the next Tab to the
    // second; Enter follows it.
    QTest::keyClick(&Viewer(), Qt::Key_Tab);
    QTest::keyClick(&Viewer(), Qt::Key_Tab);
    QTest::keyClick(&Viewer(), Qt::Key_Return);
    QTRY_VERIFY(ShowsPart(QStringLiteral("topic3")));
}

void TestHelpViewer::escapeClosesTheWindow() {
    Viewer().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Viewer()));
    QTest::keyClick(&Viewer(), Qt::Key_Escape);
    QTRY_VERIFY(!HelpViewer::Instance());
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
