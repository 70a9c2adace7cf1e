// The settings file "Kadrel.ini": the three options of the window (the
// forbidden-cell mode, the number of players and the level) kept from one run
// to the next. There is no settings object: the options live in the check
// states of the window's three radio groups of actions, found by name.
#pragma once

#include <QByteArray>
#include <QString>

class QObject;

namespace kadrel {

// The settings file in a directory (with its trailing delimiter): the
// program's own directory unless a test chooses another.
QString SettingsFilePath(const QString& directory);
QString SettingsFilePath();

// Reads path into the check states of the window's radio-group actions. No
// file (a directory of that name included), no "[Options]" section, missing
// keys and values that name no action of the key's group change nothing.
// Throws tovk::EFOpenError when the file exists but cannot be read.
void ReadSettings(QObject* window, const QString& path);

// Writes the four CR LF lines of SettingsText, replacing the file as a whole.
// Errors are ignored; returns false when the file could not be written.
bool WriteSettings(const QObject* window, const QString& path);

// The exact bytes WriteSettings writes.
QByteArray SettingsText(const QObject* window);

} // namespace kadrel
