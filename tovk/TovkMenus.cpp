#include "TovkMenus.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <set>
#include <vector>

namespace tovk {

namespace {

// The access letter of a caption ("&Jeu": 'J'), or none. "&&" is an
// ampersand, not a letter.
QChar AccessLetterOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Separators and hidden items take no letter.
bool Takes(const QAction* action) {
    return !action->isSeparator() && action->isVisible() && !action->text().isEmpty();
}

// Takes the hidden items out of the bar's menus while accessibility is on.
class HiddenItemsWatch : public QObject, public QAccessible::ActivationObserver {
public:
    explicit HiddenItemsWatch(QMenuBar& menuBar) : QObject(&menuBar), menuBar_(menuBar) {
        QAccessible::installActivationObserver(this);
        accessibilityActiveChanged(QAccessible::isActive());
    }
    ~HiddenItemsWatch() override { QAccessible::removeActivationObserver(this); }
    HiddenItemsWatch(const HiddenItemsWatch&) = delete;
    HiddenItemsWatch& operator=(const HiddenItemsWatch&) = delete;

    void accessibilityActiveChanged(bool active) override {
        if (active)
            TakeOut();
        else
            PutBack();
    }

private:
    // A hidden item out of its menu, and the item it stood before (none at
    // the end of the menu).
    struct TakenItem {
        QPointer<QMenu> menu;
        QPointer<QAction> item;
        QPointer<QAction> before;
    };

    void TakeOut() {
        if (!taken_.empty())
            return;
        for (QMenu* menu : menuBar_.findChildren<QMenu*>()) {
            const QList<QAction*> items = menu->actions();
            for (qsizetype i = 0; i < items.size(); ++i)
                if (!items[i]->isVisible())
                    taken_.push_back(
                        {menu, items[i], i + 1 < items.size() ? items[i + 1] : nullptr});
        }
        for (const TakenItem& taken : taken_)
            taken.menu->removeAction(taken.item);
    }

    // Last taken, first back: the item each one stood before is back by then.
    void PutBack() {
        for (auto taken = taken_.rbegin(); taken != taken_.rend(); ++taken)
            if (taken->menu && taken->item)
                taken->menu->insertAction(taken->before, taken->item);
        taken_.clear();
    }

    QMenuBar& menuBar_;
    std::vector<TakenItem> taken_;
};

} // namespace

void GiveAccessLetters(QMenu& menu) {
    std::set<QChar> taken;
    for (const QAction* action : menu.actions())
        if (const QChar letter = AccessLetterOf(action->text()); !letter.isNull())
            taken.insert(letter);
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu())
            GiveAccessLetters(*submenu);
        const QString caption = action->text();
        if (!Takes(action) || !AccessLetterOf(caption).isNull())
            continue;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption[i].toUpper();
            // ASCII only: an accented letter is not on every keyboard.
            const bool typable = caption[i].unicode() < 128 && caption[i].isLetterOrNumber();
            if (typable && taken.insert(letter).second) {
                action->setText(QString(caption).insert(i, QLatin1Char('&')));
                break;
            }
        }
    }
}

void GiveAccessLetters(QMenuBar& menuBar) {
    for (QAction* action : menuBar.actions())
        if (QMenu* menu = action->menu())
            GiveAccessLetters(*menu);
}

void KeepHiddenItemsFromReaders(QMenuBar& menuBar) {
    new HiddenItemsWatch(menuBar);
}

} // namespace tovk
