// What the game tells screen readers to say, as its announcer tells it: Qt's
// announcement event where Qt has one (from 6.8), else a notification that
// appears in the accessibility tree.
#pragma once

#include <QAccessible>
#include <QAccessibleEvent>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace kadrel::test {

// The text that `event` tells readers to say, when it is an announcement.
inline std::optional<QString> AnnouncedText(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface &&
        iface->role() == QAccessible::Notification)
        return iface->text(QAccessible::Name);
    return std::nullopt;
}

} // namespace kadrel::test
