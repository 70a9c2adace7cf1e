#include "KadrelApplication.h"

#include "TovkLists.h"
#include "TovkUsual.h"

#include <cerrno>
#include <new>

namespace kadrel {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title of the error boxes. No display name: Qt would add it to the
    // caption of every window (" — Kadrel"), and each window has its own.
    setApplicationName(QStringLiteral("Kadrel"));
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

QString ErrorMessage(const std::exception& error) {
    // The library's file errors carry their message as text; others as UTF-8,
    // but for the standard library's, whose text is in English.
    if (const auto* fileError = dynamic_cast<const tovk::EFOpenError*>(&error))
        return fileError->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return tovk::FileErrorText(ENOMEM);
    return QString::fromUtf8(error.what());
}

void ShowException(const std::exception& error) {
    tovk::ShowMessageBox(QApplication::applicationName(), ErrorBoxText(ErrorMessage(error)),
                         tovk::MB_ICONERROR | tovk::MB_OK);
}

} // namespace kadrel
