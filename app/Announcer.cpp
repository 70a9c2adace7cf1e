#include "Announcer.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>

namespace kadrel {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

namespace {

// How many notifications stay alive. Orca asks for a notification's name and
// state when it handles its event, a few milliseconds later; a move brings
// four announcements at most.
constexpr std::size_t KeptNotifications = 16;

// A notification: it has its text for name, never changes, and belongs to
// the source widget without being one of its children.
class NotificationAccessible : public QAccessibleInterface {
public:
    NotificationAccessible(QWidget* source, const QString& text) : source_(source), text_(text) {}

    bool isValid() const override { return !source_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return source_ ? source_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(source_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Visible and showing: a reader ignores an object with no state at all.
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> source_;
    QString text_;
};

} // namespace

#endif

TAnnouncer::TAnnouncer(QWidget* source) : QObject(source), source_(source) {}

TAnnouncer::~TAnnouncer() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    for (const QAccessible::Id id : notifications_)
        QAccessible::deleteAccessibleInterface(id);
#endif
}

void TAnnouncer::Announce(const QString& text) {
    if (text.isEmpty() || !source_ || !QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source_.data(), text);
    QAccessible::updateAccessibility(&event);
#else
    // A new notification for each text: a reader reads the name when it
    // handles the event, and by then a reused one could hold the next text.
    auto* notification = new NotificationAccessible(source_, text);
    notifications_.push_back(QAccessible::registerAccessibleInterface(notification));
    if (notifications_.size() > KeptNotifications) {
        QAccessible::deleteAccessibleInterface(notifications_.front());
        notifications_.pop_front();
    }
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

void TAnnouncer::FollowStatusBar(QStatusBar* bar) {
    connect(bar, &QStatusBar::messageChanged, this, [this, bar] {
        if (statusPending_)
            return;
        statusPending_ = true;
        // Posted: it runs once the event that set the text is handled, in
        // order with what that event posted (the computer's move, say).
        QMetaObject::invokeMethod(
            this,
            [this, bar = QPointer<QStatusBar>(bar)] {
                statusPending_ = false;
                if (bar)
                    AnnounceStatus(bar->currentMessage());
            },
            Qt::QueuedConnection);
    });
}

void TAnnouncer::AnnounceStatus(const QString& text) {
    if (text == lastStatus_)
        return;
    lastStatus_ = text;
    const auto* box = qobject_cast<const QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->text() == text)
        return;
    Announce(text);
}

} // namespace kadrel
