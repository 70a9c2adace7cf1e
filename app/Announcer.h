// Tells screen readers, in a few words, what has just happened in a window (a
// move played, whose turn it is, why a key did nothing): the reader says the
// text at once, wherever its focus is, and nothing shows on the screen.
//
// Qt from 6.8 has an event for this (QAccessibleAnnouncementEvent). Before
// it, readers are told of a notification that appears in the window: an
// object that lives only in the accessibility tree, named with the text and
// placed in the source widget, which no reader lists among that widget's
// children. Orca reads such a notification at once; it leaves out the word
// "notification" when the source is a status bar, or lies inside one.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>

class QStatusBar;
class QWidget;

namespace kadrel {

class TAnnouncer : public QObject {
    Q_OBJECT

public:
    // The announcements come from `source`, a widget of the window that they
    // tell about; the announcer lives as long as it does.
    explicit TAnnouncer(QWidget* source);
    ~TAnnouncer() override;
    TAnnouncer(const TAnnouncer&) = delete;
    TAnnouncer& operator=(const TAnnouncer&) = delete;

    // Says `text` now; an empty text says nothing. Nothing is done while no
    // reader listens.
    void Announce(const QString& text);

    // Says each new text of `bar` once the event that set it has been
    // handled: the last one, when that event set several, and not again when
    // it is the text said last. A text that the open message box shows is
    // left to the box, which readers read whole.
    void FollowStatusBar(QStatusBar* bar);

private:
    void AnnounceStatus(const QString& text);

    QPointer<QWidget> source_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The notifications still alive, oldest first: a reader asks for a
    // notification's text a moment after it appeared.
    std::deque<QAccessible::Id> notifications_;
#endif
    bool statusPending_ = false;
    QString lastStatus_;
};

} // namespace kadrel
