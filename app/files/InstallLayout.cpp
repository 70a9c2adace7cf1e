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

// The player's home: HOME, else the account's home in the user database.
QString HomeIn(const QProcessEnvironment& environment) {
    QString home = AbsoluteFolderIn(environment, QStringLiteral("HOME"));
    if (!home.isEmpty())
        return home;
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QFile::decodeName(account->pw_dir) : QString();
}

QString ConfigurationHomeIn(const QProcessEnvironment& environment) {
    const QString configured = AbsoluteFolderIn(environment, QStringLiteral("XDG_CONFIG_HOME"));
    return configured.isEmpty() ? HomeIn(environment) + QStringLiteral("/.config") : configured;
}

} // namespace

SettingsPlace ChooseSettingsPlace(const QString& programDirectory, InstallLayout layout,
                                  const QProcessEnvironment& environment) {
    if (layout == InstallLayout::ProgramFolder)
        return {programDirectory, false};
    const QString folder = ConfigurationHomeIn(environment) + QStringLiteral("/kadrel");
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

QString SettingsNotSavedText(const QString& path) {
    return QStringLiteral("Impossible d'enregistrer les options dans « ") + path +
           QStringLiteral(" »");
}

QString FindHelpDocument(const QString& document, const QString& secondFolder) {
    if (secondFolder.isEmpty() || QFileInfo(document).isFile())
        return document;
    return WithTrailingSlash(secondFolder) + QFileInfo(document).fileName();
}

} // namespace kadrel
