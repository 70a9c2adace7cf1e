// Everyday routines of the Tovk library: the program's directory, message
// boxes driven by Windows-style style flags or by small symbolic codes, the
// opening of a file or URL through the desktop, and the user's folders.
//
// The Windows style flags and answers are kept (MB_*, ID*) because callers and
// the dialog tables speak in them; the box itself is a QMessageBox.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace tovk {

// ---- Windows-style message-box flags and answers ----

inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr std::uint32_t MB_TYPEMASK = 0xF;

inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr std::uint32_t MB_ICONMASK = 0xF0;

inline constexpr std::uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr std::uint32_t MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ---- Symbolic codes of ShowDialog (bytes; any byte may be passed) ----

namespace DialogIcon {
enum : std::uint8_t { None = 0, Information = 1, Warning = 2, Error = 3, Question = 4 };
}
namespace DialogButtons {
enum : std::uint8_t {
    OK = 0,
    OKCancel = 1,
    YesNo = 2,
    YesNoCancel = 3,
    RetryCancel = 4,
    AbortRetryIgnore = 5
};
}
enum DialogResult : std::uint8_t {
    drOK = 0,
    drYes = 1,
    drNo = 2,
    drCancel = 3,
    drAbort = 4,
    drRetry = 5,
    drIgnore = 6
};

// ---- Message boxes ----

// Shows an application-modal box whose icon, buttons and default button are
// decoded from flags, and returns the ID* of the button that closed it (0 when
// no box can be shown, e.g. without a QApplication).
int ShowMessageBox(const QString& title, const QString& text, std::uint32_t flags);

// Translates the codes through constant tables, adds extraFlags unchanged,
// shows the box and translates its answer; any unknown answer is drCancel.
DialogResult ShowDialog(const QString& title, const QString& text, std::uint8_t icon,
                        std::uint8_t buttons, std::uint8_t defaultButton, std::uint32_t extraFlags);

// Test seam: when set, ShowMessageBox calls it instead of showing a box and
// returns its answer. An empty function restores the real box.
using MessageBoxResponder =
    std::function<int(const QString& title, const QString& text, std::uint32_t flags)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

// ---- Files and folders ----

// The running executable's directory, ending in exactly one '/'.
QString ProgramDirectory();

// Opens a file or URL with the desktop's handler for the "open" verb (an
// empty verb counts as "open"). A plain path is opened as a local file; no
// command line is ever built. Failures go unreported.
void ExecuteFile(const QString& fileName, const QString& verb);

// Test seam: when set, ExecuteFile hands its arguments to it instead.
using ExecuteFileHandler = std::function<void(const QString& fileName, const QString& verb)>;
void SetExecuteFileHandler(ExecuteFileHandler handler);

// The user's folders, each ending in '/'; a folder the system does not know
// holds "/" alone. Filled by InitializeUsual().
extern QString StartMenuDirectory;
extern QString ProgramsDirectory;
extern QString DesktopDirectory;
extern QString PersonalDirectory;

// The unit's start step: reads the four folders.
void InitializeUsual();

} // namespace tovk
