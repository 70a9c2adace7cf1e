#include "CommandLine.h"

#include "KadrelVersion.h"

#include <QCommandLineParser>

#include <array>
#include <optional>

namespace kadrel {

namespace {

struct QtOption {
    const char* name;
    bool takesValue;
};
// The options that Qt's application classes and its X11 platform take from
// the command line (with one dash or two); the game passes them on.
constexpr std::array<QtOption, 22> QtOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"qmljsdebugger", true},
    {"testability", false},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
}};

const QString CommandName = QStringLiteral("kadrel");

// French typography: a non-breaking space inside the quotation marks and
// before ":" and ";".
QString Quoted(const QString& text) {
    return QStringLiteral("«\u00a0") + text + QStringLiteral("\u00a0»");
}

// An argument as an option's name: its dashes and any "=value" dropped.
QString OptionName(const QString& argument) {
    QString name = argument;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name.section(QLatin1Char('='), 0, 0);
}

// The argument as typed, without a value given with "=".
QString ArgumentNaming(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1))
        if (argument.startsWith(QLatin1Char('-')) && OptionName(argument) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    return name;
}

const QtOption* FindQtOption(const QString& name) {
    for (const QtOption& qtOption : QtOptions)
        if (name == QLatin1String(qtOption.name))
            return &qtOption;
    return nullptr;
}

bool IsFlag(const QString& name) {
    for (const char* own : {"h", "help", "v", "version"})
        if (name == QLatin1String(own))
            return true;
    const QtOption* qtOption = FindQtOption(name);
    return qtOption && !qtOption->takesValue;
}

// The arguments as Qt reads them. Qt takes most options' values from the
// next argument only, so a value given with "=" moves to an argument of its
// own.
QStringList ArgumentsForQt(const QStringList& arguments) {
    QStringList forQt;
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QtOption* qtOption =
            argument.startsWith(QLatin1Char('-')) ? FindQtOption(OptionName(argument)) : nullptr;
        if (forQt.isEmpty() || equals < 0 || !qtOption || !qtOption->takesValue) {
            forQt.append(argument);
            continue;
        }
        forQt.append(argument.left(equals));
        forQt.append(argument.mid(equals + 1));
    }
    return forQt;
}

// The arguments without the one at `skipped` (an index into them; -1:
// none).
QStringList Without(const QStringList& arguments, qsizetype skipped) {
    QStringList kept = arguments;
    if (skipped >= 0)
        kept.removeAt(skipped);
    return kept;
}

// Where the file the parser found stands among the arguments: the first
// argument equal to it that is neither an option nor the value of the Qt
// option before it; -1 when none is.
qsizetype FileArgumentIndex(const QStringList& arguments, const QString& file) {
    bool valueExpected = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            return arguments.indexOf(file, i + 1);
        if (valueExpected) {
            valueExpected = false;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-'))) {
            const QtOption* qtOption = FindQtOption(OptionName(argument));
            valueExpected =
                qtOption && qtOption->takesValue && !argument.contains(QLatin1Char('='));
            continue;
        }
        if (argument == file)
            return i;
    }
    return -1;
}

// The value after the last argument that names this Qt option, with one
// dash or two, as Qt reads it; none when no argument names it.
std::optional<QString> QtOptionValue(const QStringList& qtArguments, const QString& name) {
    std::optional<QString> value;
    for (qsizetype i = 1; i + 1 < qtArguments.size(); ++i) {
        const QString& argument = qtArguments[i];
        const bool names =
            argument == QLatin1Char('-') + name || argument == QStringLiteral("--") + name;
        if (names)
            value = qtArguments[++i];
    }
    return value;
}

// One line that says what is wrong with a command line the parser refused:
// an unknown option, a value given with "=" to an option that takes none, or
// else a value missing after the last argument.
QString ParseProblem(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("option inconnue ") +
               Quoted(ArgumentNaming(arguments, parser.unknownOptionNames().front()));
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')) &&
            IsFlag(OptionName(argument)))
            return QStringLiteral("l'option ") + Quoted(argument.section(QLatin1Char('='), 0, 0)) +
                   QStringLiteral(" ne prend pas de valeur");
    }
    return QStringLiteral("il manque une valeur après ") + Quoted(arguments.back());
}

// A line on standard error: the command's name, then what happened.
QString ErrorLine(const QString& problem) {
    return CommandName + QStringLiteral("\u00a0: ") + problem + QLatin1Char('\n');
}

CommandLineRequest UsageError(const QString& problem) {
    return {false, UsageErrorStatus, {}, ErrorLine(problem) + UsageText(), {}, {}};
}

} // namespace

QString UsageText() {
    return QStringLiteral(
        "Utilisation\u00a0: kadrel [OPTION]... [FICHIER]\n"
        "Kadrel, petit jeu de plateau\u00a0: deux camps marquent tour à tour les cases\n"
        "libres d'un plateau de 4\u00a0×\u00a04\u00a0; le premier qui aligne trois cases gagne.\n"
        "Avec un FICHIER de partie enregistrée (.kadrel), Kadrel l'ouvre pour la revoir.\n"
        "\n"
        "Options\u00a0:\n"
        "  -h, --help      affiche cette aide et quitte\n"
        "  -v, --version   affiche la version et quitte\n"
        "\n"
        "Kadrel accepte aussi les options des programmes Qt (-platform, -display,\n"
        "-style...). Voir la page de manuel kadrel(6).\n");
}

QString VersionText() {
    return QStringLiteral("Kadrel ") + QString::fromUtf8(ProgramVersion) + QLatin1Char('\n');
}

QString NoDisplayText(const QString& display) {
    if (display.isEmpty())
        return ErrorLine(QStringLiteral("aucun affichage disponible (DISPLAY n'est pas défini)"));
    return ErrorLine(QStringLiteral("impossible d'ouvrir l'affichage ") + Quoted(display));
}

QString NoPlatformText(const QString& platform) {
    if (platform.isEmpty())
        return ErrorLine(QStringLiteral("aucune plateforme graphique n'a pu être chargée"));
    return ErrorLine(QStringLiteral("impossible de charger la plateforme graphique ") +
                     Quoted(platform));
}

QString DisplayTried(const QStringList& qtArguments, const QString& displayVariable) {
    return QtOptionValue(qtArguments, QStringLiteral("display")).value_or(displayVariable);
}

QString PlatformTried(const QStringList& qtArguments, const QString& platformVariable) {
    return QtOptionValue(qtArguments, QStringLiteral("platform")).value_or(platformVariable);
}

CommandLineRequest ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are words after a single dash ("-platform"), not letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qtOption : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        if (qtOption.takesValue)
            option.setValueName(QStringLiteral("valeur"));
        parser.addOption(option);
    }

    if (!parser.parse(arguments))
        return UsageError(ParseProblem(parser, arguments));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return UsageError(QStringLiteral("argument inattendu ") + Quoted(files[1]));
    if (parser.isSet(help))
        return {false, 0, UsageText(), {}, {}, {}};
    if (parser.isSet(version))
        return {false, 0, VersionText(), {}, {}, {}};
    if (files.isEmpty())
        return {true, 0, {}, {}, ArgumentsForQt(arguments), {}};
    const QStringList forQt = Without(arguments, FileArgumentIndex(arguments, files.front()));
    return {true, 0, {}, {}, ArgumentsForQt(forQt), files.front()};
}

} // namespace kadrel
