#include "TovkMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <set>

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
            if (caption[i].isLetterOrNumber() && taken.insert(letter).second) {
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

} // namespace tovk
