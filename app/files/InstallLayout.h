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
//
// When there is no folder to keep the files in (no home to put it in, or it
// cannot be made), the game still plays: the player is told once at start,
// and the options and the statistics live in memory only.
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
    QString directory;           // with its trailing '/'; empty: none, nothing is kept
    bool failedSaveTold = false; // a failed save of the options is told
};

// The home folder of the account that runs the program, from the system's
// user database; an empty text when the account has no entry there.
QString AccountHome();

// The place of "Kadrel.ini" and "Kadrel.stats" for a copy whose executable
// lies in programDirectory (with its trailing '/'). Only XDG_CONFIG_HOME and
// HOME of environment are read, and accountHome when HOME is unset or
// relative; no file is touched. Without any of them, a copy installed for
// every user has no place (an empty directory).
SettingsPlace ChooseSettingsPlace(const QString& programDirectory, InstallLayout layout,
                                  const QProcessEnvironment& environment,
                                  const QString& accountHome = AccountHome());

// Makes directory when it is missing, with the missing folders above it, each
// new one open to its owner alone (0700, as the XDG Base Directory rules
// ask). False when it cannot be made.
bool MakeSettingsDirectory(const QString& directory);

// Makes the place's folder when it is missing. When there is none to keep
// the files in (no place, or a folder that cannot be made), the place keeps
// nothing from then on (its directory becomes empty) and the error the
// player is told is returned; an empty text otherwise.
QString PrepareSettingsFolder(SettingsPlace& place);

// The error the player sees when the options could not be saved to path.
QString SettingsNotSavedText(const QString& path);

// The help document to show for document (a path beside the program):
// document itself when it exists or when there is no second folder, else the
// file of the same name in secondFolder (the installed data folder), which is
// also the one to name when neither exists.
QString FindHelpDocument(const QString& document, const QString& secondFolder);

} // namespace kadrel
