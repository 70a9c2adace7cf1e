#include "TovkLabels.h"

#include "TovkUsual.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPalette>

#include <array>
#include <cstring>
#include <utility>

namespace tovk {

namespace {

// The link colour: pure blue.
constexpr QColor LinkColor(0, 0, 255);

struct MenuItemText {
    const char* name;
    const char* caption;
    const char* hint;
};

constexpr MenuItemText CopyItem = {"MenuCopy", "Copier l'URL",
                                   "Copier l'URL dans le presse-papier"};
constexpr MenuItemText LancerItem = {"MenuLancer", "Lancer", "Lancer l'URL"};

QAction* AddMenuItem(QMenu& menu, const MenuItemText& text) {
    auto* action = new QAction(QString::fromUtf8(text.caption), &menu);
    action->setObjectName(QString::fromLatin1(text.name));
    action->setStatusTip(QString::fromUtf8(text.hint));
    menu.addAction(action);
    return action;
}

} // namespace

TTovkURLLabel::TTovkURLLabel(QWidget* parent) : QLabel(parent) {
    SetCursor(CursorId::HandPoint);
    // A caption is shown as it is written, never read as markup.
    setTextFormat(Qt::PlainText);

    // Only the style bits are set, so family and size still follow the
    // parent's font (the about box's font, for instance).
    QFont linkFont;
    linkFont.setUnderline(true);
    linkFont.setBold(false);
    linkFont.setItalic(false);
    linkFont.setStrikeOut(false);
    setFont(linkFont);
    QPalette linkPalette;
    linkPalette.setColor(QPalette::WindowText, LinkColor);
    setPalette(linkPalette);

    BuildOwnMenu();
    popupMenu_ = ownMenu_;
}

TTovkURLLabel::~TTovkURLLabel() {
    // The own menu goes first, before the label's widget part is torn down.
    delete ownMenu_;
    ownMenu_ = nullptr;
}

void TTovkURLLabel::BuildOwnMenu() {
    ownMenu_ = new QMenu(this);
    ownMenu_->setObjectName(QStringLiteral("PopupMenu"));
    connect(AddMenuItem(*ownMenu_, CopyItem), &QAction::triggered, this,
            &TTovkURLLabel::MenuCopyClick);
    connect(AddMenuItem(*ownMenu_, LancerItem), &QAction::triggered, this,
            &TTovkURLLabel::MenuLancerClick);
}

QString TTovkURLLabel::GetURL() const {
    return url_.isEmpty() ? text() : url_;
}

void TTovkURLLabel::Click() {
    RunClickBehaviour();
    ExecuteFile(GetURL(), QStringLiteral("open"));
}

void TTovkURLLabel::RunClickBehaviour() {
    if (onClick_)
        onClick_();
    emit clicked();
}

void TTovkURLLabel::SetCursor(int cursorId) {
    cursorId_ = static_cast<std::int16_t>(cursorId);
    setCursor(CursorShapeOf(cursorId_));
}

bool TTovkURLLabel::IsStored(const char* propertyName) const {
    struct StoredTest {
        const char* name;
        bool (TTovkURLLabel::*test)() const;
    };
    static constexpr std::array<StoredTest, 3> Tests = {{
        {"Cursor", &TTovkURLLabel::IsCursorStored},
        {"Font", &TTovkURLLabel::IsFontStored},
        {"PopupMenu", &TTovkURLLabel::IsPopupMenuStored},
    }};
    for (const StoredTest& entry : Tests) {
        if (std::strcmp(entry.name, propertyName) == 0)
            return (this->*entry.test)();
    }
    const int index = metaObject()->indexOfProperty(propertyName);
    return index >= 0 && metaObject()->property(index).isStored();
}

void TTovkURLLabel::MenuCopyClick() {
    QGuiApplication::clipboard()->setText(GetURL());
}

// Through the virtual call, so a class that refines Click is obeyed here too.
void TTovkURLLabel::MenuLancerClick() {
    Click();
}

void TTovkURLLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

// A click is a left press and a left release both on the label.
void TTovkURLLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    const bool wasPressed = std::exchange(leftPressed_, false);
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint()))
        Click();
}

void TTovkURLLabel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
}

} // namespace tovk
