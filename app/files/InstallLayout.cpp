#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace kadrel {

namespace {

QString WithTrailingSlash(const QString& directory) {
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

// The value of an environment variable that names a folder, or an empty text
// when it is unset, empty or relative: such a value is ignored.
QString AbsoluteFolderIn(const QProcessEnvironment& environment, const QString& name) {
    const QString value = environment.value(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

// The folder of the player's configuration files: XDG_CONFIG_HOME, else
// ".config" in their home (HOME, else the account's); an empty text when
// there is none of them.
QString ConfigurationHomeIn(const QProcessEnvironment& environment, const QString& accountHome) {
    QString configured = AbsoluteFolderIn(environment, QStringLiteral("XDG_CONFIG_HOME"));
    if (!configured.isEmpty())
        return configured;
    QString home = AbsoluteFolderIn(environment, QStringLiteral("HOME"));
    if (home.isEmpty() && QDir::isAbsolutePath(accountHome))
        home = accountHome;
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

// An error that leaves no folder for the files: what went wrong, and what
// the player loses.
QString NothingKeptError(const QString& cause) {
    return cause + QStringLiteral("\u00a0: les options et les statistiques ne seront pas "
                                  "enregistrées");
}

} // namespace

QString AccountHome() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QFile::decodeName(account->pw_dir) : QString();
}

SettingsPlace ChooseSettingsPlace(const QString& programDirectory, InstallLayout layout,
                                  const QProcessEnvironment& environment,
                                  const QString& accountHome) {
    if (layout == InstallLayout::ProgramFolder)
        return {programDirectory, false};
    const QString configuration = ConfigurationHomeIn(environment, accountHome);
    if (configuration.isEmpty())
        return {QString(), true};
    const QString folder = configuration + QStringLiteral("/kadrel");
    return {WithTrailingSlash(QDir::cleanPath(folder)), true};
}

bool MakeSettingsDirectory(const QString& directory) {
    // The missing folders, the outermost first.
    QStringList missing;
    for (QString folder = QDir::cleanPath(directory); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, OwnerOnly))
            return false;
    return QFileInfo(directory).isDir();
}

QString PrepareSettingsFolder(SettingsPlace& place) {
    QString error;
    if (place.directory.isEmpty())
        error = NothingKeptError(
            QStringLiteral("Impossible de trouver le dossier personnel (HOME n'est pas défini)"));
    else if (!MakeSettingsDirectory(place.directory))
        error = NothingKeptError(QStringLiteral("Impossible de créer le dossier «\u00a0") +
                                 place.directory + QStringLiteral("\u00a0»"));
    if (!error.isEmpty())
        place.directory.clear();
    return error;
}

QString SettingsNotSavedText(const QString& path) {
    return QStringLiteral("Impossible d'enregistrer les options dans «\u00a0") + path +
           QStringLiteral("\u00a0»");
}

QString FindHelpDocument(const QString& document, const QString& secondFolder) {
    if (secondFolder.isEmpty() || QFileInfo(document).isFile())
        return document;
    return WithTrailingSlash(secondFolder) + QFileInfo(document).fileName();
}

} // namespace kadrel
