// The options of the window's three radio groups, as a new game reads them and
// as the settings file writes them: each group's actions in the order they are
// tested, with what each one stands for. The last entry of a list stands when
// none of the others is checked.
#pragma once

#include "KadrelTypes.h"

#include <QAction>
#include <QObject>

#include <array>
#include <string_view>

namespace kadrel {

struct ModeOption {
    std::string_view action;
    ForbiddenMode mode;
    std::string_view settingsLine;
};
constexpr std::array<ModeOption, 6> ModeOptions = {{
    {"DiagonalMode", Diagonal, "Forbidden=Diagonal"},
    {"VerticalMode", Vertical, "Forbidden=Vertical"},
    {"HorizontalMode", Horizontal, "Forbidden=Horizontal"},
    {"CenterAndBorderMode", CenterAndBorder, "Forbidden=CenterAndBorder"},
    {"BorderMode", Border, "Forbidden=Border"},
    {"CustomMode", Custom, "Forbidden=Custom"},
}};

struct PlayersOption {
    std::string_view action;
    std::uint8_t playerCount;
    std::string_view settingsLine;
};
constexpr std::array<PlayersOption, 2> PlayersOptions = {{
    {"OnePlayer", 1, "Players=1"},
    {"TwoPlayers", 2, "Players=2"},
}};

struct LevelOption {
    std::string_view action;
    std::uint8_t searchDepth;
    std::string_view settingsLine;
};
constexpr std::array<LevelOption, LevelCount> LevelOptions = {{
    {"Level1", LevelDepths[0], "Level=1"},
    {"Level2", LevelDepths[1], "Level=2"},
    {"Level3", LevelDepths[2], "Level=3"},
    {"Level4", LevelDepths[3], "Level=4"},
    {"Level5", LevelDepths[4], "Level=5"},
}};

// The window's action of that name, if it has one.
inline const QAction* OptionAction(const QObject* window, std::string_view name) {
    return window->findChild<const QAction*>(QString::fromLatin1(name));
}

inline bool IsActionChecked(const QObject* window, std::string_view name) {
    const QAction* action = OptionAction(window, name);
    return action && action->isChecked();
}

// The first option of the list whose action is checked; the last one when
// none of the others is.
template <typename Option, std::size_t N>
const Option& CheckedOption(const QObject* window, const std::array<Option, N>& options) {
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (IsActionChecked(window, options[i].action))
            return options[i];
    return options[N - 1];
}

} // namespace kadrel
