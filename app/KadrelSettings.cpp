#include "KadrelSettings.h"

#include "OptionActions.h"
#include "TovkFiles.h"
#include "TovkLists.h"
#include "TovkUsual.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>

#include <array>
#include <limits>
#include <optional>
#include <string_view>

namespace kadrel {

namespace {

using tovk::TStringList;

// An action of each radio group, whose group is the one a key may reach.
constexpr std::string_view ModeGroupMember = ModeOptions[0].action;
constexpr std::string_view LevelGroupMember = LevelOptions[0].action;

QString NameOf(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const QAction* ActionNamed(const QObject* window, std::string_view name) {
    return window->findChild<const QAction*>(NameOf(name));
}

// The action that the name calls, letters compared without regard to case
// (component names compare as the file's keys do),
// but only an action of the same radio group as groupMember: a name of any
// other component (a submenu, a menu item, an action of another group or of
// none) is not accepted.
QAction* GroupActionNamed(QObject* window, const QString& name, std::string_view groupMember) {
    const QAction* member = ActionNamed(window, groupMember);
    const QActionGroup* group = member ? member->actionGroup() : nullptr;
    if (!group)
        return nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->actionGroup() == group &&
            tovk::SameIgnoringAsciiCase(action->objectName(), name))
            return action;
    return nullptr;
}

void CheckGroupAction(QObject* window, const QString& name, std::string_view groupMember) {
    if (QAction* action = GroupActionNamed(window, name, groupMember))
        action->setChecked(true);
}

// The file's options section, as the reader finds it line by line: the
// first line that reads "[Options]", letters compared without regard to case,
// opens it; the next line that begins with "[" closes it. Of its lines only
// the values of the three keys are kept (the rest of the first line
// "key=..." whose key matches, letters compared without regard to case), so
// the memory read takes does not grow with the lines the game ignores.
class OptionsSection {
public:
    static constexpr std::array<const char*, 3> Keys = {"Forbidden", "Players", "Level"};
    static inline const QByteArray Header = QByteArrayLiteral("[Options]");

    void Read(const QByteArray& line) {
        switch (place_) {
        case Place::Before:
            if (tovk::SameIgnoringAsciiCase(line, Header))
                place_ = Place::Inside;
            break;
        case Place::Inside:
            if (line.startsWith('['))
                place_ = Place::After;
            else
                KeepValues(line);
            break;
        case Place::After:
            break;
        }
    }

    bool Found() const { return place_ != Place::Before; }
    // The value of a key; empty when no line of the section has it.
    QByteArray ValueOf(const char* key) const {
        for (std::size_t i = 0; i < Keys.size(); ++i)
            if (qstrcmp(Keys[i], key) == 0)
                return values_[i].value_or(QByteArray());
        return {};
    }

private:
    enum class Place { Before, Inside, After };

    void KeepValues(const QByteArray& line) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return;
        const QByteArray key = line.left(equals);
        for (std::size_t i = 0; i < Keys.size(); ++i)
            if (!values_[i] && tovk::SameIgnoringAsciiCase(key, QByteArray(Keys[i])))
                values_[i] = line.mid(equals + 1);
    }

    Place place_ = Place::Before;
    std::array<std::optional<QByteArray>, Keys.size()> values_;
};

int DigitValue(char c, int base) {
    int digit = base; // not a digit
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

// Blanks, an optional sign, then decimal digits or hexadecimal ones after
// "$", "x", "X", "0x" or "0X", and nothing else; a 32-bit value.
std::optional<int> ReadInteger(const QByteArray& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

void ApplySection(QObject* window, const OptionsSection& section) {
    const QString mode = QString::fromLatin1(section.ValueOf("Forbidden")) + QLatin1String("Mode");
    CheckGroupAction(window, mode, ModeGroupMember);

    if (ReadInteger(section.ValueOf("Players")).value_or(1) == 2)
        if (QAction* twoPlayers = window->findChild<QAction*>(QStringLiteral("TwoPlayers")))
            twoPlayers->setChecked(true);

    const QString level = QLatin1String("Level") + QString::fromLatin1(section.ValueOf("Level"));
    CheckGroupAction(window, level, LevelGroupMember);
}

QByteArray LineOf(std::string_view line) {
    return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

QString SettingsFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.ini");
}

QString SettingsFilePath() {
    return SettingsFilePath(tovk::ProgramDirectory());
}

void ReadSettings(QObject* window, const QString& path) {
    // Only a regular file counts: a directory, or a pipe that would block,
    // is no settings file.
    if (!QFileInfo(path).isFile())
        return;
    // The whole file is read before any option is touched: a file that
    // cannot be read to its end changes nothing.
    OptionsSection section;
    tovk::TTextFileReader(path).ReadLines(
        [&section](const QByteArray& line) { section.Read(line); });
    if (section.Found())
        ApplySection(window, section);
}

QByteArray SettingsText(const QObject* window) {
    TStringList out;
    out.Add("[Options]");
    out.Add(LineOf(CheckedOption(window, ModeOptions).settingsLine));
    out.Add(LineOf(CheckedOption(window, PlayersOptions).settingsLine));
    out.Add(LineOf(CheckedOption(window, LevelOptions).settingsLine));

    QByteArray text;
    for (int i = 0; i < out.Count(); ++i)
        text += out[i] + "\r\n";
    return text;
}

bool WriteSettings(const QObject* window, const QString& path) {
    try {
        return tovk::SaveFileWhole(path, SettingsText(window));
    } catch (...) {
        return false; // a failing save is not reported
    }
}

} // namespace kadrel
