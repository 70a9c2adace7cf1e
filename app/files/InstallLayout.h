// Where a copy of the game keeps its files, by the way it was installed.
//
// A copy of one's own (the build folder, or `make install` under ~/.local)
// keeps its options ("Kadrel.ini") and its record of results
// ("Kadrel.stats") beside its executable, for whoever runs that copy, and
// saves the options silently at exit.
//
// A copy installed for every user (the Debian package: the program in
// /usr/games, its help page in /usr/share/games/kadrel/) cannot write beside
// its program, and must not: each player, root included, keeps the same two
// files in a configuration folder of their own, $XDG_CONFIG_HOME/kadrel/
// (~/.config/kadrel/ when the variable is unset, empty or not an absolute
// path, as the XDG Base Directory rules have it). The folder is made
// when it is missing, and a failed save of the options is told to the
// player: in that folder nothing explains why the options would be lost.
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <cstdint>

namespace kadrel {

enum class InstallLayout : std::uint8_t {
    ProgramFolder, // a copy of one's own: everything beside the executable
    System,        // installed for every user: each player's own folder
};

struct SettingsPlace {
    QString directory;           // with its trailing '/'
    bool failedSaveTold = false; // a failed save of the options is told
};

// The place of "Kadrel.ini" and "Kadrel.stats" for a copy whose executable
// lies in programDirectory (with its trailing '/'). Only XDG_CONFIG_HOME and
// HOME of environment are read (the account's home from the system's user
// database when HOME is unset or relative), and no file is touched.
SettingsPlace ChooseSettingsPlace(const QString& programDirectory, InstallLayout layout,
                                  const QProcessEnvironment& environment);

// Makes directory when it is missing, with the missing folders above it, each
// new one open to its owner alone (0700, as the XDG Base Directory rules
// ask). False when it cannot be made.
bool MakeSettingsDirectory(const QString& directory);

// The error the player sees when the options could not be saved to path.
QString SettingsNotSavedText(const QString& path);

// The help document to show for document (a path beside the program):
// document itself when it exists or when there is no second folder, else the
// file of the same name in secondFolder (the installed data folder), which is
// also the one to name when neither exists.
QString FindHelpDocument(const QString& document, const QString& secondFolder);

} // namespace kadrel
