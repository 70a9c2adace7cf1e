// The French texts that the game adds to its menus and boxes: the help page,
// the manual page, the command line's help, the coach's, the statistics' and
// the puzzles' lines, and what saved games and their review say. They speak
// one vocabulary (the menu's own names for its commands, "Statistiques", one
// word for a drawn game, the opponent, the board, the cell the keys play and
// the placing of blocked cells by hand) and follow French typography (a
// non-breaking space before ":", ";", "?" and "!" and inside « »); the manual
// page, as man renders it from 40 columns up, breaks no line after an opening
// bracket or inside a path or the statistics file's first line, and draws no
// warning.
#include "BoardAccessible.h"
#include "BoardView.h"
#include "CoachMarks.h"
#include "CommandLine.h"
#include "GameRecordFile.h"
#include "GameRecordFormat.h"
#include "GameReview.h"
#include "GameWindowFixture.h"
#include "InstallLayout.h"
#include "PuzzleProgressFile.h"
#include "PuzzleSession.h"
#include "PuzzleSetFormat.h"
#include "PuzzleTexts.h"
#include "ReviewWindow.h"
#include "StatisticsFile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace kadrel;
using kadrel::test::GameWindowFixture;

namespace {

// A file of the source tree's resources.
QString ResourcePath(const QString& name) {
    QString root = qEnvironmentVariable("KADREL_SOURCE_DIR");
    if (root.isEmpty())
        root = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/..");
    return root + QStringLiteral("/resources/") + name;
}

// The text of a resource file; empty, with a warning that names it, when it
// cannot be read (the tests then fail on an empty text).
QString SourceFile(const QString& name) {
    QFile file(ResourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The help page's text as a reader sees it: no tags, entities decoded (a
// non-breaking space stays one).
QString HelpPageText() {
    QString text = SourceFile(QStringLiteral("Kadrel.html"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00a0"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The manual page's source without its comments, with the non-breaking
// space "\~" written as one.
QString ManualPageText() {
    QStringList lines;
    for (const QString& line : SourceFile(QStringLiteral("kadrel.6.in")).split('\n'))
        if (!line.startsWith(QStringLiteral(".\\\"")))
            lines << line;
    return lines.join('\n').replace(QStringLiteral("\\~"), QStringLiteral("\u00a0"));
}

// The coach's lines for each kind of mark.
QString CoachTexts() {
    QStringList texts;
    for (const CoachMark& mark : {CoachMark{CoachMark::Win, 1}, CoachMark{CoachMark::Win, 3},
                                  CoachMark{CoachMark::Draw, 0}, CoachMark{CoachMark::Loss, 2}})
        texts << HintText(mark) << MarkDescription(mark);
    return texts.join('\n');
}

// What screen readers read of the board: its description, the names of its
// cells, an advised cell's description, and why a press on a cell did nothing.
QString ScreenReaderTexts() {
    BoardView view;
    QStringList texts = {
        QAccessible::queryAccessibleInterface(&view)->text(QAccessible::Description)};
    for (const CellValue value : {Empty, Forbidden, Cross, Circle})
        texts << CellAccessibleName(0, 0, value);
    CoachMarks marks;
    marks.hintCell = 0;
    marks.advice = {CoachMark::Win, 2};
    texts << CellDescription(marks, 0);
    // Why a press did nothing, where the game adds a text of its own.
    for (const CellValue value : {Forbidden, Cross})
        texts << PressRefusal(Player1Turn, value).value_or(QString());
    return texts.join('\n');
}

// The errors about the folder of the options and the statistics.
QString SettingsFolderErrors() {
    SettingsPlace noHome{QString(), true};
    SettingsPlace blocked{QStringLiteral("/dev/null/kadrel/"), true};
    return QStringList{PrepareSettingsFolder(noHome), PrepareSettingsFolder(blocked),
                       SettingsNotSavedText(QStringLiteral("/x/Kadrel.ini"))}
        .join('\n');
}

QString StatisticsNotices() {
    QStringList texts = {UnkeptResultNotice(), RewrittenFileNotice()};
    for (const auto state : {KeptFileState::Kept, KeptFileState::Unkept, KeptFileState::SetAside,
                             KeptFileState::Rewritten, KeptFileState::Unusable})
        texts << StatisticsNotice(state);
    return texts.join('\n');
}

// What saved games and their review say: the reasons a file is refused, a
// saved game's text, the verdicts and a side's summary.
QString GameRecordTexts() {
    QStringList texts;
    for (int problem = 0; problem < RecordProblemCount; ++problem)
        texts << RecordErrorText({static_cast<RecordProblem>(problem), 5});
    GameRecord game;
    game.players = GamePlayers::OnePlayer(3);
    game.moves = {CellIndex(1, 2), CellIndex(3, 0)};
    texts << QString::fromUtf8(GameRecordText(game));
    const MoveResult win{MoveOutcome::Win, 3};
    const MoveResult loss{MoveOutcome::Loss, 4};
    for (int kind = 0; kind < VerdictKindCount; ++kind)
        texts << VerdictText({static_cast<VerdictKind>(kind), win, loss, 0});
    texts << SummaryText({ComputerTurn, 6, {3, 1, 1, 1}});
    return texts.join('\n');
}

// The review's window (its title, its labels and buttons, the rows of its
// move list as screen readers read them), where a replay comes from, and
// what the file commands say when a file cannot be opened or saved.
QString ReviewTexts() {
    GameRecord game;
    game.players = GamePlayers::OnePlayer(3);
    game.moves = {CellIndex(1, 2), CellIndex(3, 0), CellIndex(0, 0)};
    const TReviewWindow window(game, QStringLiteral("partie.kadrel"));
    QStringList texts = {window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text().remove('&');
    const ReviewMoveList& list = *window.findChild<ReviewMoveList*>();
    for (int column = 0; column < ReviewMoveList::ColumnCount; ++column)
        texts << list.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int move = 0; move < window.Session().MoveCount(); ++move)
        texts << window.Session().RowText(move);
    texts << ReplayOriginText(4);
    const QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("absente.kadrel"));
    texts << OpenFailureText(missing, OpenGameFile(missing).error)
          << OpenGameFile(folder.path()).error
          << SaveFailureText(folder.path(), SaveGameFile(folder.path(), game).value_or(QString()))
          << SaveGameFile(folder.filePath(QStringLiteral("a/b.kadrel")), game).value_or(QString());
    return texts.join('\n');
}

// What the puzzles say: goals, grades, answers to moves, the count solved.
QString PuzzleTexts() {
    QStringList texts = {GradeName(1), GradeName(3), PuzzleTitle(12, 3), ProgressText(37, 240),
                         AnswerText({PuzzleAnswer::Solved, -1, {MoveOutcome::Win, 1}})};
    for (const CellValue side : {Cross, Circle})
        texts << GoalText({{}, side, 2});
    for (const MoveResult& wrong :
         {MoveResult{MoveOutcome::Draw, 0}, MoveResult{MoveOutcome::Win, 5},
          MoveResult{MoveOutcome::Loss, 2}})
        texts << AnswerText({PuzzleAnswer::Wrong, -1, wrong});
    return texts.join('\n');
}

// What the puzzles' window adds: the lines about its file, the solution's
// moves, and what screen readers hear when a puzzle opens.
QString PuzzleWindowTexts() {
    using State = TPuzzleProgressFile::State;
    QStringList texts;
    for (const State state :
         {State::Kept, State::Unkept, State::SetAside, State::Rewritten, State::Unusable})
        texts << ProgressFileNotice(state);
    TPuzzleSession session(ShippedPuzzles(), {});
    texts << OpeningAnnouncement(session);
    session.ShowSolution();
    texts << ScreenOf(session).outcome;
    return texts.join('\n');
}

struct Rendered {
    bool finished = false;
    QString page, warnings;
};

// The manual page as the build writes it, for a copy of one's own or a copy
// installed for every user.
QByteArray ConfiguredManualPage(bool systemLayout) {
    return SourceFile(QStringLiteral("kadrel.6.in"))
        .replace(QStringLiteral("@KADREL_MAN_SYSTEM_LAYOUT@"),
                 QLatin1String(systemLayout ? "1" : "0"))
        .replace(QStringLiteral("@KADREL_MAN_HELP_DIR@"), QStringLiteral("/usr/share/games/kadrel"))
        .replace(QStringLiteral("@PROJECT_VERSION@"), QStringLiteral("2.2"))
        .toUtf8();
}

// The manual page as man shows it on a terminal of that many columns, with
// the warnings of its formatter.
Rendered RenderManualPage(bool systemLayout, int columns) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("kadrel.6"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write(ConfiguredManualPage(systemLayout)) < 0)
        return {};
    file.close();
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QString::number(columns));
    man.setProcessEnvironment(environment);
    man.start(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), page});
    Rendered rendered;
    rendered.finished = man.waitForFinished(60000) && man.exitStatus() == QProcess::NormalExit &&
                        man.exitCode() == 0;
    rendered.page = QString::fromUtf8(man.readAllStandardOutput());
    rendered.warnings = QString::fromUtf8(man.readAllStandardError());
    return rendered;
}

} // namespace

class TestFrenchTexts : public QObject {
    Q_OBJECT

private slots:
    void typography_data();
    void typography();
    void vocabulary_data();
    void vocabulary();
    void commandsGoByTheirMenuNames_data();
    void commandsGoByTheirMenuNames();
    void manualPageLines_data();
    void manualPageLines();

private:
    void AddTexts() const;
};

void TestFrenchTexts::AddTexts() const {
    QTest::addColumn<QString>("text");
    QTest::newRow("help page") << HelpPageText();
    QTest::newRow("manual page") << ManualPageText();
    QTest::newRow("command line help") << UsageText();
    QTest::newRow("command line error")
        << ReadCommandLine({QStringLiteral("kadrel"), QStringLiteral("--bogus")}).standardError;
    QTest::newRow("window system errors")
        << NoDisplayText(QString()) + NoDisplayText(QStringLiteral(":9")) +
               NoPlatformText(QString()) + NoPlatformText(QStringLiteral("xcb"));
    QTest::newRow("coach") << CoachTexts();
    QTest::newRow("statistics notices") << StatisticsNotices();
    QTest::newRow("puzzles") << PuzzleTexts();
    QTest::newRow("puzzles' window") << PuzzleWindowTexts();
    QTest::newRow("settings folder errors") << SettingsFolderErrors();
    QTest::newRow("screen readers' board") << ScreenReaderTexts();
    QTest::newRow("saved games and their review") << GameRecordTexts();
    QTest::newRow("the review's window and saved files") << ReviewTexts();
}

void TestFrenchTexts::typography_data() {
    AddTexts();
}

void TestFrenchTexts::typography() {
    QFETCH(QString, text);
    QVERIFY2(!text.trimmed().isEmpty(), "no text to check");
    // A plain space or a line break before the high marks, or inside « »,
    // would let a line break there.
    static const QRegularExpression breakable(QStringLiteral("[ \\n][:;?!](?=\\s|$)|« |[ \\n]»"));
    const QRegularExpressionMatch match = breakable.match(text);
    QVERIFY2(!match.hasMatch(),
             qPrintable(text.mid(std::max<qsizetype>(0, match.capturedStart() - 30), 60)));
}

void TestFrenchTexts::vocabulary_data() {
    AddTexts();
}

void TestFrenchTexts::vocabulary() {
    QFETCH(QString, text);
    QVERIFY2(!text.trimmed().isEmpty(), "no text to check");
    // "Statistiques", not short; a drawn game is "nulle"; the opponent is
    // "l'adversaire"; the menu's item is "Terminer partie"; the cell the keys
    // play is "la case choisie"; placing the blocked cells by hand is "la
    // pose des cases interdites"; the board is "le plateau".
    for (const char* pattern :
         {"\\bStats\\b", "(?i)personne ne gagne", "(?i)égalité", "(?i)autre camp",
          "(?i)Terminer la partie", "(?i)case active", "(?i)mise en place", "(?i)\\bgrille"}) {
        const QRegularExpression words(QString::fromUtf8(pattern));
        QVERIFY2(!text.contains(words), pattern);
    }
}

void TestFrenchTexts::commandsGoByTheirMenuNames_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("caption"); // of the menu's command with that key

    // The keys of the window's commands.
    GameWindowFixture game;
    game.Open();
    std::map<QString, QString> captions;
    for (const QAction* action : game.window->findChildren<QAction*>())
        for (const QKeySequence& shortcut : action->shortcuts())
            captions[shortcut.toString(QKeySequence::PortableText)] = action->text().remove('&');
    std::map<QString, int> rows;
    const auto add = [&](const char* document, const QString& key, const QString& description) {
        const auto caption = captions.find(key);
        if (caption == captions.end())
            return; // arrows, Space and Enter play on the board
        QTest::addRow("%s, %s", document, qPrintable(key)) << description << caption->second;
        ++rows[QString::fromLatin1(document)];
    };

    // The help page's table of commands: a key, then what it does.
    static const QRegularExpression helpRow(
        QStringLiteral("<tr><td><b>([^<]+)</b>[^<]*(?:<b>[^<]*</b>)?</td><td>([^<]+)</td></tr>"));
    for (const QRegularExpressionMatch& row : helpRow.globalMatch(SourceFile("Kadrel.html")))
        add("help page", row.captured(1), row.captured(2));
    // The manual page's TOUCHES: each key after .TP, what it does below.
    const QStringList lines = SourceFile("kadrel.6.in").split('\n');
    for (qsizetype i = lines.indexOf(QStringLiteral(".SH TOUCHES")) + 1;
         i > 0 && i + 2 < lines.size() && !lines[i].startsWith(".SH"); ++i)
        if (lines[i] == QStringLiteral(".TP"))
            add("manual page", lines[i + 1].section(' ', 1, 1),
                QString(lines[i + 2]).replace(QStringLiteral("\\~"), QStringLiteral("\u00a0")));
    // Both list the keys of the fourteen commands that have one.
    QCOMPARE(rows["help page"], 14);
    QCOMPARE(rows["manual page"], 14);
}

void TestFrenchTexts::commandsGoByTheirMenuNames() {
    QFETCH(QString, description);
    QFETCH(QString, caption);
    QVERIFY2(description.startsWith(caption), qPrintable(description + " / " + caption));
}

void TestFrenchTexts::manualPageLines_data() {
    QTest::addColumn<bool>("systemLayout");
    QTest::addColumn<int>("columns");
    for (const bool systemLayout : {false, true})
        for (int columns = 40; columns <= 80; columns += 2)
            QTest::addRow("%s, %d columns", systemLayout ? "installed for all" : "own copy",
                          columns)
                << systemLayout << columns;
}

void TestFrenchTexts::manualPageLines() {
    QFETCH(bool, systemLayout);
    QFETCH(int, columns);
    const Rendered rendered = RenderManualPage(systemLayout, columns);
    QVERIFY(rendered.finished);
    QCOMPARE(rendered.warnings, QString());
    QVERIFY(rendered.page.contains(QStringLiteral("KADREL(6)")));
    for (const QString& line : rendered.page.split('\n')) {
        const QString text = line.trimmed();
        // No line ends on an opening bracket, with or without a hyphen.
        QVERIFY2(!text.endsWith('(') && !text.endsWith(QStringLiteral("(\u2010")) &&
                     !text.endsWith(QStringLiteral("(-")),
                 qPrintable(line));
        // The file's first line and the program's folder stay whole.
        if (text.contains(QStringLiteral("KadrelStatistics")))
            QVERIFY2(text.contains(QStringLiteral("KadrelStatistics 1")), qPrintable(line));
        if (text.contains(QStringLiteral(".local")))
            QVERIFY2(text.contains(QStringLiteral("~/.local/lib/kadrel/")), qPrintable(line));
        if (text.contains(QStringLiteral(".config")))
            QVERIFY2(text.contains(QStringLiteral("~/.config/kadrel/")), qPrintable(line));
    }
}

QTEST_MAIN(TestFrenchTexts)
#include "tst_frenchtexts.moc"
