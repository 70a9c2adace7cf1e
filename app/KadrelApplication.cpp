#include "KadrelApplication.h"

#include "TovkLists.h"
#include "TovkUsual.h"

namespace kadrel {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kadrel"));
    setApplicationDisplayName(QStringLiteral("Kadrel"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Erreur inconnue"));
    }
    return false;
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowException(const std::exception& error) {
    // The library's file errors carry their message as text; others as UTF-8.
    const auto* fileError = dynamic_cast<const tovk::EFOpenError*>(&error);
    const QString message = fileError ? fileError->Message() : QString::fromUtf8(error.what());
    tovk::ShowMessageBox(QApplication::applicationName(), ErrorBoxText(message),
                         tovk::MB_ICONERROR | tovk::MB_OK);
}

} // namespace kadrel
