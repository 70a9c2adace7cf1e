// Qt's own texts under the program's application object: the context menu of
// the help window's text reads in French, like the rest of the game.
#include "HelpViewer.h"
#include "KadrelApplication.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

using namespace kadrel;

namespace {

// A help document whose first word is a link.
const QByteArray LinkedDocument = "<html><body><p><a href=\"https://example.org/\">Lien</a> "
                                  "et texte.</p></body></html>";

// The texts of a menu's commands, without their shortcuts; separators left
// out.
QStringList CommandTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

} // namespace

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpWindowMenuIsFrench_data();
    void helpWindowMenuIsFrench();

private:
    QTemporaryDir folder_;
};

void TestQtTexts::init() {
    QFile document(folder_.filePath(QStringLiteral("Kadrel.html")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write(LinkedDocument);
    document.close();
    HelpViewer::ShowContext(folder_.filePath(QStringLiteral("Kadrel.hlp")), 1);
    QVERIFY(HelpViewer::Instance());
}

void TestQtTexts::cleanup() {
    delete HelpViewer::Instance();
}

void TestQtTexts::helpWindowMenuIsFrench_data() {
    QTest::addColumn<int>("position"); // in the document's text
    QTest::addColumn<bool>("onLink");
    QTest::newRow("on the text") << 10 << false;
    QTest::newRow("on the link") << 1 << true;
}

void TestQtTexts::helpWindowMenuIsFrench() {
    QFETCH(int, position);
    QFETCH(bool, onLink);
    HelpViewer& viewer = *HelpViewer::Instance();
    QTextCursor cursor(viewer.document());
    cursor.setPosition(position);
    // The menu that a right click at that place of the text opens: its
    // commands with their access letters, the link's usable on a link only.
    const std::unique_ptr<QMenu> menu(
        viewer.createStandardContextMenu(viewer.cursorRect(cursor).center()));
    QVERIFY(menu);
    QCOMPARE(CommandTexts(*menu),
             QStringList({"Cop&ier", "Copier l'adresse du &lien", "Tout sélectionner"}));
    QCOMPARE(menu->actions().at(1)->isEnabled(), onLink);
}

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestQtTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttexts.moc"
