// The application object: an error that leaves an event handler is shown in
// the standard error box, titled with the application's title, and the
// program goes on.
#pragma once

#include <QApplication>

#include <exception>

namespace kadrel {

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The standard error box: error icon, one OK button, the application's name as
// caption, and the message with a period added when its last character comes
// after "." in character order.
void ShowException(const std::exception& error);
// The text an error shows, in French.
QString ErrorMessage(const std::exception& error);
QString ErrorBoxText(const QString& message);

} // namespace kadrel
