#include "KadrelApplication.h"

#include "CommandLine.h"
#include "TovkLists.h"
#include "TovkUsual.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace kadrel {

namespace {

// A message of Qt's platform layer, held while the application object is
// built. The context's texts are Qt's own literals, kept by pointer.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// What the platform layer said so far while the application object is built,
// and what the start tries.
struct StartWatch {
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    QString display;              // the display that the X11 connection tries
    QString platform;             // the platform asked for; empty: Qt's own choice
    bool displayRefused = false;  // the X11 connection failed
    bool platformRefused = false; // Qt could not find or load the platform
};

StartWatch& Watch() {
    static StartWatch watch;
    return watch;
}

void PassHeldMessagesOn() {
    StartWatch& watch = Watch();
    for (const HeldMessage& message : watch.held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        watch.previous(message.type, context, message.text);
    }
    watch.held.clear();
}

// Holds the platform layer's messages until the start succeeds or fails: a
// start that fails for want of a display, or of the platform, ends with one
// line of the game's own that names the display or the platform tried (the
// display first: the X11 platform was found when it could not connect); any
// other message or failure is Qt's, passed on as it is.
void WatchStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartWatch& watch = Watch();
    const QByteArrayView category(context.category ? context.category : "");
    if (type == QtFatalMsg && (watch.displayRefused || watch.platformRefused)) {
        const QString line =
            watch.displayRefused ? NoDisplayText(watch.display) : NoPlatformText(watch.platform);
        std::fputs(line.toUtf8().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(NoDisplayStatus);
    }
    if (type != QtFatalMsg && category.startsWith("qt.qpa.")) {
        watch.displayRefused = watch.displayRefused || category == "qt.qpa.xcb";
        watch.platformRefused = watch.platformRefused || category == "qt.qpa.plugin";
        watch.held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    PassHeldMessagesOn();
    watch.previous(type, context, text);
}

} // namespace

std::unique_ptr<TApplication> StartApplication(int& argc, char** argv) {
    // Read before Qt takes its options out of the command line.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Watch().display = DisplayTried(arguments, qEnvironmentVariable("DISPLAY"));
    Watch().platform = PlatformTried(arguments, qEnvironmentVariable("QT_QPA_PLATFORM"));
    Watch().previous = qInstallMessageHandler(WatchStart);
    auto application = std::make_unique<TApplication>(argc, argv);
    qInstallMessageHandler(Watch().previous);
    PassHeldMessagesOn();
    return application;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title of the error boxes. No display name: Qt would add it to the
    // caption of every window (" — Kadrel"), and each window has its own.
    setApplicationName(QStringLiteral("Kadrel"));
    // Qt's French texts come with Qt's translations; without them, Qt's
    // texts stay in English.
    if (qtTexts_.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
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
