// The application object: an error that leaves an event handler is shown in
// the standard error box, titled with the application's title, and the
// program goes on. Qt's own texts (the context menu of a text, say) are in
// French, as the game's are.
#pragma once

#include <QApplication>
#include <QTranslator>

#include <exception>
#include <memory>

namespace kadrel {

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_;
};

// Builds the application object, which connects to the window system. Where
// Qt finds no display to open, or cannot load the platform asked for, it
// would end the program on an abort with its own English messages; the
// program says in one French line on standard error which display or
// platform failed instead, and ends with NoDisplayStatus.
std::unique_ptr<TApplication> StartApplication(int& argc, char** argv);

// The standard error box: error icon, one OK button, the application's name as
// caption, and the message with a period added when its last character comes
// after "." in character order.
void ShowException(const std::exception& error);
// The text an error shows, in French.
QString ErrorMessage(const std::exception& error);
QString ErrorBoxText(const QString& message);

} // namespace kadrel
