// Fuzzes the whole settings reader of the window: any bytes as the settings
// file, read into a stand-in window with the thirteen actions of the three
// radio groups among decoys. Checks that the reader touches nothing but one
// action per group, leaves exactly one action checked in each group, checks
// what a plain model of the file's rules says, and that the writer's text
// reads back to the same checks.
#include "FuzzModels.h"
#include "KadrelSettings.h"
#include "SettingsFakeWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <map>

using kadrel::fuzz::Check;
using kadrel::fuzz::Lines;
using kadrel::fuzz::SameModel;
using kadrel::fuzz::ScratchFile;
using kadrel::test::FakeWindow;

namespace {

constexpr std::array<const char*, 6> ModeNames = {"DiagonalMode",   "VerticalMode",
                                                  "HorizontalMode", "CenterAndBorderMode",
                                                  "BorderMode",     "CustomMode"};
constexpr std::array<const char*, 5> LevelNames = {"Level1", "Level2", "Level3", "Level4",
                                                   "Level5"};

// The checks a window should end with, by the file's rules.
struct Checks {
    QString mode = QStringLiteral("DiagonalMode");
    QString players = QStringLiteral("OnePlayer");
    QString level = QStringLiteral("Level1");
    bool operator==(const Checks&) const = default;
};

QByteArray ValueModel(const Lines& section, const QByteArray& key) {
    for (const QByteArray& line : section) {
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && SameModel(false, line.left(equals), key))
            return line.mid(equals + 1);
    }
    return {};
}

// Blanks, an optional plus, then 2 with leading zeros, in decimal or after a
// hexadecimal prefix: the only ways to write the number 2.
bool ReadsAsTwo(const QByteArray& value) {
    qsizetype i = 0;
    while (i < value.size() && value[i] == ' ')
        ++i;
    if (i < value.size() && value[i] == '+')
        ++i;
    const QByteArray rest = value.mid(i);
    QByteArray digits = rest;
    if (rest.startsWith('$') || rest.startsWith('x') || rest.startsWith('X'))
        digits = rest.mid(1);
    else if (rest.startsWith("0x") || rest.startsWith("0X"))
        digits = rest.mid(2);
    while (digits.size() > 1 && digits[0] == '0')
        digits.remove(0, 1);
    return digits == "2";
}

template <std::size_t N>
void CheckNamed(QString& checked, const std::array<const char*, N>& names, const QByteArray& name) {
    for (const char* candidate : names)
        if (SameModel(false, name, candidate))
            checked = QString::fromLatin1(candidate);
}

Checks ReadModel(const QByteArray& bytes) {
    Checks checks;
    const Lines lines = kadrel::fuzz::SplitModel(bytes);
    qsizetype header = 0;
    while (header < lines.size() && !SameModel(false, lines[header], "[Options]"))
        ++header;
    if (header == lines.size())
        return checks;
    Lines section;
    for (qsizetype i = header + 1; i < lines.size() && !lines[i].startsWith('['); ++i)
        section.append(lines[i]);
    CheckNamed(checks.mode, ModeNames, ValueModel(section, "Forbidden") + "Mode");
    if (ReadsAsTwo(ValueModel(section, "Players")))
        checks.players = QStringLiteral("TwoPlayers");
    CheckNamed(checks.level, LevelNames, "Level" + ValueModel(section, "Level"));
    return checks;
}

std::map<QString, bool> CheckStates(const FakeWindow& window) {
    std::map<QString, bool> states;
    for (const QAction* action : window.findChildren<QAction*>())
        states[action->objectName()] = action->isChecked();
    return states;
}

int CheckedCount(const QActionGroup* group) {
    int checked = 0;
    for (const QAction* action : group->actions())
        checked += action->isChecked();
    return checked;
}

Checks ChecksOf(const FakeWindow& window) {
    // Exactly one action checked in each group.
    for (const QActionGroup* group : {window.modes, window.players, window.levels})
        Check(CheckedCount(group) == 1);
    return {window.Checked(window.modes), window.Checked(window.players),
            window.Checked(window.levels)};
}

bool IsGroupAction(const QString& name) {
    for (const char* known : ModeNames)
        if (name == QLatin1String(known))
            return true;
    for (const char* known : LevelNames)
        if (name == QLatin1String(known))
            return true;
    return name == QLatin1String("OnePlayer") || name == QLatin1String("TwoPlayers");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    ScratchFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    kadrel::fuzz::WriteScratchFile(bytes);

    FakeWindow window;
    const std::map<QString, bool> before = CheckStates(window);
    kadrel::ReadSettings(&window, ScratchFile());
    const std::map<QString, bool> after = CheckStates(window);

    // Nothing but the thirteen actions changes, at most one per group.
    int changed = 0;
    for (const auto& [name, checked] : after)
        if (before.at(name) != checked) {
            Check(IsGroupAction(name));
            changed += checked;
        }
    Check(changed <= 3);
    const Checks read = ChecksOf(window);
    Check(read == ReadModel(bytes));

    // Round trip: the written text reads back to the same checks.
    const QByteArray written = kadrel::SettingsText(&window);
    kadrel::fuzz::WriteScratchFile(written);
    FakeWindow again;
    kadrel::ReadSettings(&again, ScratchFile());
    Check(ChecksOf(again) == read);
    Check(kadrel::SettingsText(&again) == written);
    return 0;
}
