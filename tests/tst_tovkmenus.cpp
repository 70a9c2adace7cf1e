// Menus that show screen readers only the items that show on the screen: the
// hidden items leave their menus while accessibility is on and come back at
// their places when it goes off.
#include "TovkMenus.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

// Offscreen no screen reader switches accessibility on or off: the test does,
// through Qt's platform layer, as a reader's arrival does.
void SetAccessibilityOn(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* item : menu.actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return captions;
}

// What a reader finds in the menu: the names of its accessible children.
QStringList ReadNames(QMenu& menu) {
    QStringList names;
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&menu);
    for (int i = 0; i < read->childCount(); ++i)
        names << read->child(i)->text(QAccessible::Name);
    return names;
}

// A bar with one menu of the items named in `captions`, hiding those listed
// in `hidden`, and a submenu "Sub" with a shown and a hidden item.
struct MenuBarOf {
    MenuBarOf(const QStringList& captions, const QStringList& hidden) {
        menu = bar.addMenu(QStringLiteral("Menu"));
        for (const QString& caption : captions)
            menu->addAction(caption)->setVisible(!hidden.contains(caption));
        submenu = menu->addMenu(QStringLiteral("Sub"));
        submenu->addAction(QStringLiteral("Shown"));
        submenu->addAction(QStringLiteral("Hidden"))->setVisible(false);
    }
    QMenuBar bar;
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
};

} // namespace

class TestTovkMenus : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetAccessibilityOn(false); }
    void hiddenItemsLeaveWhileAccessibilityIsOn_data();
    void hiddenItemsLeaveWhileAccessibilityIsOn();
    void itemsHiddenAlreadyLeaveAtOnce();
    void accessLetters_data();
    void accessLetters();
};

void TestTovkMenus::hiddenItemsLeaveWhileAccessibilityIsOn_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("last") << QStringList{"A", "B", "C"} << QStringList{"C"};
    QTest::newRow("first") << QStringList{"A", "B", "C"} << QStringList{"A"};
    QTest::newRow("middle") << QStringList{"A", "B", "C"} << QStringList{"B"};
    QTest::newRow("two side by side") << QStringList{"A", "B", "C", "D"} << QStringList{"B", "C"};
    QTest::newRow("none") << QStringList{"A", "B"} << QStringList{};
}

void TestTovkMenus::hiddenItemsLeaveWhileAccessibilityIsOn() {
    QFETCH(QStringList, captions);
    QFETCH(QStringList, hidden);
    MenuBarOf bar(captions, hidden);
    tovk::KeepHiddenItemsFromReaders(bar.bar);
    const QStringList all = Captions(*bar.menu);
    QCOMPARE(all, captions + QStringList{"Sub"});

    SetAccessibilityOn(true);
    QStringList shown = all;
    for (const QString& caption : hidden)
        shown.removeAll(caption);
    QCOMPARE(Captions(*bar.menu), shown);
    QCOMPARE(ReadNames(*bar.menu), shown);
    QCOMPARE(Captions(*bar.submenu), QStringList{"Shown"});

    SetAccessibilityOn(false);
    QCOMPARE(Captions(*bar.menu), all);
    QCOMPARE(Captions(*bar.submenu), QStringList({"Shown", "Hidden"}));
    // On again, off again: the same each time.
    SetAccessibilityOn(true);
    QCOMPARE(Captions(*bar.menu), shown);
    SetAccessibilityOn(false);
    QCOMPARE(Captions(*bar.menu), all);
}

void TestTovkMenus::itemsHiddenAlreadyLeaveAtOnce() {
    SetAccessibilityOn(true);
    MenuBarOf bar({"A", "B"}, {"B"});
    tovk::KeepHiddenItemsFromReaders(bar.bar);
    QCOMPARE(Captions(*bar.menu), QStringList({"A", "Sub"}));
    SetAccessibilityOn(false);
    QCOMPARE(Captions(*bar.menu), QStringList({"A", "B", "Sub"}));
}

void TestTovkMenus::accessLetters_data() {
    QTest::addColumn<QStringList>("captions"); // "-" a separator, "~" before a hidden item
    QTest::addColumn<QStringList>("lettered");
    QTest::newRow("first letters") << QStringList{"Nouvelle partie", "Recommencer"}
                                   << QStringList{"&Nouvelle partie", "&Recommencer"};
    QTest::newRow("a letter taken goes to the next")
        << QStringList{"Recommencer", QString::fromUtf8("Rétablir")}
        << QStringList{"&Recommencer", QString::fromUtf8("Ré&tablir")};
    QTest::newRow("a letter of the caption's own is kept and reserved")
        << QStringList{"Stop", QString::fromUtf8("&Statistiques…")}
        << QStringList{"S&top", QString::fromUtf8("&Statistiques…")};
    QTest::newRow("digits") << QStringList{"1 joueur", "2 joueurs"}
                            << QStringList{"&1 joueur", "&2 joueurs"};
    QTest::newRow("no free letter") << QStringList{"Aa", "A"} << QStringList{"&Aa", "A"};
    QTest::newRow("separators and hidden items take none")
        << QStringList{"Jeu", "-", "~Jouer", "Jouer"}
        << QStringList{"&Jeu", "-", "Jouer", "J&ouer"};
    QTest::newRow("an ampersand is no letter") << QStringList{"R && D"} << QStringList{"&R && D"};
}

void TestTovkMenus::accessLetters() {
    QFETCH(QStringList, captions);
    QFETCH(QStringList, lettered);
    QMenu menu;
    for (const QString& caption : captions) {
        if (caption == QLatin1String("-"))
            menu.addSeparator();
        else if (caption.startsWith(QLatin1Char('~')))
            menu.addAction(caption.mid(1))->setVisible(false);
        else
            menu.addAction(caption);
    }
    tovk::GiveAccessLetters(menu);
    QCOMPARE(Captions(menu), lettered);
}

QTEST_MAIN(TestTovkMenus)
#include "tst_tovkmenus.moc"
