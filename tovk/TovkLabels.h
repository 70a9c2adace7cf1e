// Labels of the Tovk library: TTovkURLLabel, a label that behaves like a link
// in a web page. It is drawn in blue underlined text under a pointing hand; a
// left click opens its URL through the desktop, and a right click offers to
// copy the URL or to open it.
#pragma once

#include "TovkCursors.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>

#include <cstdint>
#include <functional>

namespace tovk {

class TTovkURLLabel : public QLabel {
    Q_OBJECT
    // Qt 6 only accepts constants for STORED (moc rejects a function there), so
    // these properties stay STORED true and the per-object answer comes from
    // IsStored() below.
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(QString URL READ URL WRITE SetURL)

public:
    using RunURLEvent = std::function<void(QObject* sender, QString url)>;
    using ClickEvent = std::function<void()>;

    explicit TTovkURLLabel(QWidget* parent = nullptr);
    ~TTovkURLLabel() override;

    // The URL to open: URL when it is not empty, else the caption.
    QString GetURL() const;

    // A left click (press and release on the label) and the "Lancer" item:
    // runs the label's own click behaviour (OnClick, then clicked()) and then
    // opens GetURL() with the "open" verb.
    virtual void Click();

    QString URL() const { return url_; }
    void SetURL(const QString& url) { url_ = url; }

    // Stored with the label and handed back; no operation of the label fires it.
    RunURLEvent OnRunURL() const { return onRunURL_; }
    void SetOnRunURL(RunURLEvent handler) { onRunURL_ = std::move(handler); }

    ClickEvent OnClick() const { return onClick_; }
    void SetOnClick(ClickEvent handler) { onClick_ = std::move(handler); }

    std::int16_t Cursor() const { return cursorId_; }
    void SetCursor(int cursorId);

    QFont Font() const { return font(); }
    void SetFont(const QFont& font) { setFont(font); }

    // The menu a right click shows: the label's own menu after construction,
    // or none. Another menu may be assigned; the own menu then stays alive,
    // unused, until the label dies.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* OwnMenu() const { return ownMenu_; }

    // Whether a property differs from what the label gets by construction and
    // so must be saved with the form: Cursor when it is not the pointing hand,
    // Font always, PopupMenu when it is not the own menu; any other property as
    // its meta-property says, and false for an unknown name.
    bool IsStored(const char* propertyName) const;
    bool IsCursorStored() const { return cursorId_ != CursorId::HandPoint; }
    bool IsFontStored() const { return true; }
    bool IsPopupMenuStored() const { return popupMenu_ != ownMenu_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildOwnMenu();
    void RunClickBehaviour();
    void MenuCopyClick();
    void MenuLancerClick();

    QString url_;
    QMenu* ownMenu_ = nullptr; // a child of the label, freed first by the destructor
    // Guarded: a menu assigned from outside may die before the label.
    QPointer<QMenu> popupMenu_;
    RunURLEvent onRunURL_;
    ClickEvent onClick_;
    std::int16_t cursorId_ = CursorId::Default;
    bool leftPressed_ = false;
};

} // namespace tovk
