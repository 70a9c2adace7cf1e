/*
 * Shows message boxes, opens files through the desktop and works out folder paths. ShowDialog
 * turns small codes into style bits, ShowMessageBox passes these to a replaceable responder or
 * else to RunBox, and the ID* answer comes back through a table as a DialogResult. ExecuteFile
 * likewise tries a replaceable handler first. Both hooks are shared statics with no lock around
 * them. The folder strings stay empty until InitializeUsual has run; the boxes and ExecuteFile do
 * not depend on it.
 */
#include "TovkUsual.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <array>

namespace tovk {

QString StartMenuDirectory;
QString ProgramsDirectory;
QString DesktopDirectory;
QString PersonalDirectory;

namespace {

// ---- ShowDialog's translation tables, indexed by the codes ----

constexpr std::array<std::uint32_t, 5> IconFlags = {0, MB_ICONINFORMATION, MB_ICONWARNING,
                                                    MB_ICONERROR, MB_ICONQUESTION};
// Rows follow DialogButtons, not the numeric order of the MB_* values: code 2 (YesNo) gives
// MB_YESNO, which is 4.
constexpr std::array<std::uint32_t, 6> ButtonFlags = {
    MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL, MB_ABORTRETRYIGNORE};
// Indexed by the 1-based position of the default button; 0 means the first.
constexpr std::array<std::uint32_t, 4> DefaultButtonFlags = {MB_DEFBUTTON1, MB_DEFBUTTON1,
                                                             MB_DEFBUTTON2, MB_DEFBUTTON3};
// Indexed by the box's answer; 0 (no box) and the gaps are Cancel.
constexpr std::array<DialogResult, 8> AnswerResults = {drCancel, drOK,     drCancel, drAbort,
                                                       drRetry,  drIgnore, drYes,    drNo};

// An unlisted code reads as the fallback.
template <typename Table>
auto Lookup(const Table& table, std::size_t code, typename Table::value_type fallback = {}) {
    // Codes arrive as arbitrary numbers, so this bound keeps a code such as 200 from reading past
    // the table.
    return code < table.size() ? table[code] : fallback;
}

// ---- What the style bits mean for the box ----

constexpr std::array<QMessageBox::Icon, 5> BoxIcons = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                       QMessageBox::Question, QMessageBox::Warning,
                                                       QMessageBox::Information};

struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;
    const char* caption; // UTF-8
};

// The buttons of each kind of box, left to right, and the answer that Escape
// and the close box give (0: the box cannot be escaped, as on Windows).
struct BoxButtons {
    // Only the first count entries are real. The others are zero-filled with a null caption, so
    // loops must stop at count.
    std::array<BoxButton, 3> buttons;
    int count;
    int escapeAnswer;
};

constexpr BoxButton OkButton = {QMessageBox::Ok, IDOK, "OK"};
constexpr BoxButton CancelButton = {QMessageBox::Cancel, IDCANCEL, "Annuler"};
constexpr BoxButton YesButton = {QMessageBox::Yes, IDYES, "&Oui"};
constexpr BoxButton NoButton = {QMessageBox::No, IDNO, "&Non"};
constexpr BoxButton AbortButton = {QMessageBox::Abort, IDABORT, "&Abandonner"};
constexpr BoxButton RetryButton = {QMessageBox::Retry, IDRETRY, "&Réessayer"};
constexpr BoxButton IgnoreButton = {QMessageBox::Ignore, IDIGNORE, "&Ignorer"};

// Indexed by the low four bits of the flags, so the rows must stay in the numeric order of the
// MB_* types, 0 to 5.
constexpr std::array<BoxButtons, 6> BoxKinds = {{
    {{OkButton}, 1, IDOK},                              // MB_OK
    {{OkButton, CancelButton}, 2, IDCANCEL},            // MB_OKCANCEL
    {{AbortButton, RetryButton, IgnoreButton}, 3, 0},   // MB_ABORTRETRYIGNORE
    {{YesButton, NoButton, CancelButton}, 3, IDCANCEL}, // MB_YESNOCANCEL
    {{YesButton, NoButton}, 2, 0},                      // MB_YESNO
    {{RetryButton, CancelButton}, 2, IDCANCEL},         // MB_RETRYCANCEL
}};

// A box that Escape and the close box leave open when it has no answer for
// them: QMessageBox would otherwise pick a button of its own (No, say).
class TovkMessageBox final : public QMessageBox {
public:
    bool escapable = true;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!escapable && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps the window open, so exec() goes on until a button is pressed.
        if (!escapable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

// Widgets need a QApplication and may be used only on its thread. A plain QCoreApplication fails
// the cast and counts as no application.
bool CanShowBox() {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

int RunBox(const QString& title, const QString& text, std::uint32_t flags) {
    const std::uint32_t type = flags & MB_TYPEMASK;
    // Types 6 to 15 have no row and are shown as a plain OK box.
    const BoxButtons& kind = type < BoxKinds.size() ? BoxKinds[type] : BoxKinds[0];
    const std::uint32_t defaultIndex = (flags & MB_DEFMASK) >> 8;

    TovkMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    box.setText(text);
    // MB_ICONWARNING is 0x30, so the shift gives 3, the place of Warning in BoxIcons. A value
    // above 4 shows no icon.
    box.setIcon(Lookup(BoxIcons, (flags & MB_ICONMASK) >> 4));
    for (int i = 0; i < kind.count; ++i) {
        QPushButton* button = box.addButton(kind.buttons[i].button);
        button->setText(QString::fromUtf8(kind.buttons[i].caption));
        // With an escape answer of 0 this matches no button, as the ID* values start at 1, and
        // escapable is then turned off below.
        if (kind.buttons[i].answer == kind.escapeAnswer)
            box.setEscapeButton(button);
    }
    box.escapable = kind.escapeAnswer != 0;
    // The index is zero-based: MB_DEFBUTTON2 (0x100) gives 1. One beyond the buttons shown falls
    // back to the first, so MB_DEFBUTTON3 on a Yes/No box selects Yes.
    const int defaultButton =
        static_cast<int>(defaultIndex) < kind.count ? static_cast<int>(defaultIndex) : 0;
    box.setDefaultButton(kind.buttons[defaultButton].button);

    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (int i = 0; i < kind.count; ++i)
        if (clicked == box.button(kind.buttons[i].button))
            return kind.buttons[i].answer;
    // Reached when the box ended without one of its own buttons. For the kinds that cannot be
    // escaped this is 0, which ShowDialog reads as drCancel.
    return kind.escapeAnswer;
}

MessageBoxResponder& Responder() {
    // Built on first use, so a responder can be set even while other globals are still being
    // initialised.
    static MessageBoxResponder responder;
    return responder;
}

ExecuteFileHandler& FileHandler() {
    static ExecuteFileHandler handler;
    return handler;
}

QString WithTrailingSlash(QString path) {
    // All trailing slashes go first, so that exactly one remains: "/a//" becomes "/a/", and both
    // "/" and an empty path become "/".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QLatin1Char('/');
}

QString UserFolder(QStandardPaths::StandardLocation location) {
    return WithTrailingSlash(QStandardPaths::writableLocation(location));
}

// A single-letter scheme is a drive letter, not a URL.
QUrl UrlOf(const QString& fileName) {
    QUrl url(fileName);
    // "C:/a.txt" parses with the scheme "c" and "a.txt" with none, so both go on to fromLocalFile;
    // "mailto:x" is returned as a URL.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(fileName);
}

} // namespace

int ShowMessageBox(const QString& title, const QString& text, std::uint32_t flags) {
    // Asked before CanShowBox, so a responder also works without a QApplication and on other
    // threads.
    if (Responder())
        return Responder()(title, text, flags);
    if (!CanShowBox())
        return 0;
    return RunBox(title, text, flags);
}

DialogResult ShowDialog(const QString& title, const QString& text, std::uint8_t icon,
                        std::uint8_t buttons, std::uint8_t defaultButton,
                        std::uint32_t extraFlags) {
    // Icon 2, buttons 2 and default 2 give 0x30 | 0x4 | 0x100 = 0x134, a Yes/No warning with No
    // preselected. extraFlags merges with these fields rather than replacing them: icon 3 (0x10)
    // with an extra 0x20 becomes 0x30, a warning.
    const std::uint32_t flags = Lookup(IconFlags, icon) | Lookup(ButtonFlags, buttons) |
                                Lookup(DefaultButtonFlags, defaultButton) | extraFlags;
    const int answer = ShowMessageBox(title, text, flags);
    // drCancel is passed as the fallback because the default one would be the zero value, drOK,
    // and an unknown answer such as 9 would then count as consent.
    return answer >= 0 ? Lookup(AnswerResults, static_cast<std::size_t>(answer), drCancel)
                       : drCancel;
}

void SetMessageBoxResponder(MessageBoxResponder responder) {
    Responder() = std::move(responder);
}

QString ProgramDirectory() {
    // Without an application object, the kernel still knows the executable.
    const QString directory = QCoreApplication::instance()
                                  ? QCoreApplication::applicationDirPath()
                                  : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // If the executable's path cannot be resolved, the directory is empty and the result is "/"
    // alone.
    return WithTrailingSlash(directory);
}

void ExecuteFile(const QString& fileName, const QString& verb) {
    // The handler sees every call, including verbs that the code below would drop.
    if (FileHandler()) {
        FileHandler()(fileName, verb);
        return;
    }
    // Other verbs, such as "print", do nothing when no handler is set.
    const bool opens =
        verb.isEmpty() || verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    if (opens && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QDesktopServices::openUrl(UrlOf(fileName));
}

void SetExecuteFileHandler(ExecuteFileHandler handler) {
    FileHandler() = std::move(handler);
}

void InitializeUsual() {
#ifdef Q_OS_WIN
    // The Programs folder lies inside the Start Menu folder.
    const QString programs = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // path() drops the last component, so ".../Start Menu/Programs" gives ".../Start Menu/".
    StartMenuDirectory =
        WithTrailingSlash(programs.isEmpty() ? QString() : QFileInfo(programs).path());
#else
    StartMenuDirectory = WithTrailingSlash(QString()); // no start menu here
#endif
    ProgramsDirectory = UserFolder(QStandardPaths::ApplicationsLocation);
    DesktopDirectory = UserFolder(QStandardPaths::DesktopLocation);
    PersonalDirectory = UserFolder(QStandardPaths::DocumentsLocation);
}

} // namespace tovk
