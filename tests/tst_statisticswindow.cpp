// The record of results in the real main window, offscreen: the games the
// window plays are counted and kept in "Kadrel.stats" beside "Kadrel.ini",
// whose bytes stay as before; two copies of the game on one folder both keep
// their results; a damaged or unwritable file never stops play, and the
// status bar says when a result is not kept; "Statistiques…" in the "&Jeu"
// menu opens the box of counts, which follows the results that end while it
// is open.
#include "BoardText.h"
#include "GameWindowTest.h"
#include "StatisticsDescription.h"
#include "StatisticsDialog.h"
#include "StatisticsFile.h"
#include "TestFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <iostream>
#include <string>

using namespace kadrel;
using kadrel::test::BoardFromRows;
using kadrel::test::Describe;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

namespace {

// Two players on the diagonal layout drawn as 0: (1, 1) and (2, 2) are forbidden.
const QList<QPoint> CrossWins = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}};
const QList<QPoint> CircleWins = {{0, 0}, {3, 0}, {0, 3}, {3, 1}, {1, 3}, {3, 2}};

// Two players on a board without forbidden cells, filled as XXOO / OOXX /
// XXOO / OOXX: nobody wins.
QList<QPoint> FullBoardMoves() {
    const TBoard full = BoardFromRows("XXOO", "OOXX", "XXOO", "OOXX");
    QList<QPoint> crosses, circles, moves;
    for (int i = 0; i < CellCount; ++i)
        (full[i] == Cross ? crosses : circles).append(QPoint(CellColumn(i), CellRow(i)));
    for (int i = 0; i < crosses.size(); ++i)
        moves << crosses[i] << circles[i];
    return moves;
}

// The counts in the window's statistics file, written short.
QString FileCounts(const GameWindowFixture& game) {
    return Describe(
        ReadStatisticsText(ReadFile(game.StatisticsPath())).value_or(StatisticsTable{}));
}

const QByteArray SomeCounts = "KadrelStatistics 1\n"
                              "TwoPlayers 2 1 0 0\n"
                              "Level3 1 0 0 1\n";

// The command that makes this program another copy of the game (see
// RunOtherCopy).
const char* const OtherCopyCommand = "--other-copy";

// Another copy of the game, started from the same folder: its window opens
// there and reads the record, it says "ready", and when told "go" on its
// input it plays a two-player game that player 1 wins and closes. Exit code
// 0 when the game was won as planned.
int RunOtherCopy(const QString& folder) {
    GameWindowFixture game;
    SeedRandom(3);
    game.window = std::make_unique<TFormMain>(folder + QLatin1Char('/'));
    game.Choose("TwoPlayers");
    game.Choose("DiagonalMode");
    GameWindowFixture::ScriptDraws({0});
    std::cout << "ready\n" << std::flush;
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return 2;
    game.window->MenuNewGameClick();
    for (const QPoint& move : CrossWins)
        game.PressCell(move.x(), move.y());
    const bool won = game.window->State() == NoGame && !game.boxes.empty() &&
                     game.boxes.back().text == QStringLiteral("Le joueur 1 a gagné");
    game.window.reset();
    return won ? 0 : 1;
}

// Lets the other copy play its game, and waits until it has closed.
bool LetTheOtherCopyPlay(QProcess& other) {
    other.write("go\n");
    return other.waitForFinished(120000) && other.exitStatus() == QProcess::NormalExit &&
           other.exitCode() == 0;
}

// Calls `shown` with each statistics box as it shows, before its event loop
// runs: what the box shows then is what it was built with.
class BoxShowWatch : public QObject {
public:
    explicit BoxShowWatch(std::function<void(TStatisticsDialog&)> shown)
        : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<TStatisticsDialog*>(watched))
                shown_(*box);
        return false;
    }

private:
    std::function<void(TStatisticsDialog&)> shown_;
};

} // namespace

class TestStatisticsWindow : public GameWindowTest {
    Q_OBJECT

public:
    TestStatisticsWindow() : GameWindowTest(3) {}

private slots:
    void twoPlayerGamesAreCounted_data();
    void twoPlayerGamesAreCounted();
    void onePlayerGameCountsAtItsLevel();
    void onePlayerGameAbandoned();
    void countsUnderUndoAndRedo_data();
    void countsUnderUndoAndRedo();
    void countsSurviveARestart();
    void settingsFileKeepsItsBytes();
    void noGameWritesNoFile();
    void damagedFileIsSetAsideWithOneLine();
    void unwritableFileLetsPlayGoOn_data();
    void unwritableFileLetsPlayGoOn();
    void noticesFitTheStatusBar_data();
    void noticesFitTheStatusBar();
    void menuItemFollowsTheGameItems();
    void menuItemOpensTheBox();
    void boxShowsTheCounts();
    void boxIsSizedToItsContent();
    void boxIsReadableByAScreenReader();
    void resetAsksFirst();
    void boxFollowsAResultThatEndsWhileItIsOpen();
    void boxShowsWhatOtherWindowsKept();
    void wonShare_data();
    void wonShare();

    // Last: under ThreadSanitizer, a process that has started another one
    // (QProcess) may start no thread afterwards, and the computer plays on one.
    void twoCopiesKeepEveryResult_data();
    void twoCopiesKeepEveryResult();

private:
    TFormMain& OpenTwoPlayers(const QString& mode = QStringLiteral("DiagonalMode"));
    void Play(const QList<QPoint>& moves) const;
    // Plays the first Empty cell in each turn of player 1 until the game ends.
    void PlayFirstCellsToTheEnd() const;
    QString Counts() const { return Describe(game->window->Statistics().Table()); }
    // The file holds exactly what the window counts.
    void CheckFile() const;
};

TFormMain& TestStatisticsWindow::OpenTwoPlayers(const QString& mode) {
    TFormMain& window = game->Open();
    game->Choose("TwoPlayers");
    game->Action(qPrintable(mode))->trigger();
    GameWindowFixture::ScriptDraws({0});
    return window;
}

void TestStatisticsWindow::Play(const QList<QPoint>& moves) const {
    for (const QPoint& move : moves)
        game->PressCell(move.x(), move.y());
}

void TestStatisticsWindow::PlayFirstCellsToTheEnd() const {
    TFormMain& window = *game->window;
    while (window.State() == Player1Turn) {
        const auto empty = std::find(Board.begin(), Board.end(), Empty) - Board.begin();
        game->PressCell(CellColumn(int(empty)), CellRow(int(empty)));
        QTRY_VERIFY(window.State() != ComputerTurn);
    }
}

void TestStatisticsWindow::CheckFile() const {
    QCOMPARE(ReadFile(game->StatisticsPath()), StatisticsText(game->window->Statistics().Table()));
}

void TestStatisticsWindow::twoPlayerGamesAreCounted_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QString>("ending"); // a command after the moves, or none
    QTest::addColumn<QString>("counts");
    QTest::newRow("won by player 1") << "DiagonalMode" << CrossWins << ""
                                     << "2p:won1=1";
    QTest::newRow("won by player 2") << "DiagonalMode" << CircleWins << ""
                                     << "2p:lost=1";
    QTest::newRow("drawn") << "CustomMode" << FullBoardMoves() << ""
                           << "2p:drawn=1";
    const QList<QPoint> oneMove = {{0, 0}};
    QTest::newRow("Terminer partie") << "DiagonalMode" << oneMove << "TerminateGame"
                                     << "2p:abandoned=1";
    QTest::newRow("Nouvelle partie") << "DiagonalMode" << oneMove << "MenuNewGame"
                                     << "2p:abandoned=1";
    QTest::newRow("Recommencer") << "DiagonalMode" << oneMove << "MenuRecommencer"
                                 << "2p:abandoned=1";
    QTest::newRow("Quitter Kadrel") << "DiagonalMode" << oneMove << "QuitKadrel"
                                    << "2p:abandoned=1";
    QTest::newRow("Terminer partie before a move")
        << "DiagonalMode" << QList<QPoint>() << "TerminateGame"
        << "";
    QTest::newRow("Quitter Kadrel before a move")
        << "DiagonalMode" << QList<QPoint>() << "QuitKadrel"
        << "";
    QTest::newRow("Terminer partie after the end") << "DiagonalMode" << CrossWins << "TerminateGame"
                                                   << "2p:won1=1";
}

void TestStatisticsWindow::twoPlayerGamesAreCounted() {
    QFETCH(QString, mode);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QString, ending);
    QFETCH(QString, counts);
    TFormMain& window = OpenTwoPlayers(mode);
    window.MenuNewGameClick();
    if (mode == "CustomMode")
        game->PressCell(0, 0, Qt::RightButton);
    Play(moves);
    if (!ending.isEmpty())
        game->Action(qPrintable(ending))->trigger();

    if (ending != "QuitKadrel") {
        // Counted, and written, as soon as the game ended.
        QCOMPARE(Counts(), counts);
        if (!counts.isEmpty())
            CheckFile();
    }
    // Closing the window counts what still runs; the file then holds it all.
    game->window.reset();
    if (counts.isEmpty())
        QVERIFY(!QFile::exists(game->StatisticsPath()));
    else
        QCOMPARE(FileCounts(*game), counts);
}

void TestStatisticsWindow::onePlayerGameCountsAtItsLevel() {
    TFormMain& window = game->Open();
    game->Choose("Level2");
    window.MenuNewGameClick();
    while (window.State() == Player1Turn) {
        const auto empty = std::find(Board.begin(), Board.end(), Empty) - Board.begin();
        game->PressCell(CellColumn(int(empty)), CellRow(int(empty)));
        QTRY_VERIFY(window.State() != ComputerTurn);
    }
    QCOMPARE(window.State(), NoGame);
    const QString end = game->boxes.back().text;
    const QString column = end == "Le joueur 1 a gagné"    ? "won1"
                           : end == "L'ordinateur a gagné" ? "lost"
                                                           : "drawn";
    QCOMPARE(Counts(), "L2:" + column + "=1");
    CheckFile();
}

void TestStatisticsWindow::onePlayerGameAbandoned() {
    TFormMain& window = game->Open();
    game->Choose("Level4");
    // The computer begins; the game ends before its move arrives: nothing.
    TComputerThread::SetEngine(SearchEngine::Reference);
    game->answers = {tovk::IDNO};
    game->Choose("Level5");
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ComputerTurn);
    window.TerminateGameExecute();
    QCOMPARE(Counts(), QString());
    QVERIFY(!QFile::exists(game->StatisticsPath()));
    TComputerThread::SetEngine(SearchEngine::Fast);

    // Player 1 and the computer each play, then a restart abandons the game.
    game->Choose("Level4");
    window.MenuNewGameClick(); // Yes: player 1 begins
    game->PressCell(0, 0);
    QTRY_COMPARE(window.State(), Player1Turn);
    window.MenuRecommencerClick();
    QCOMPARE(Counts(), QStringLiteral("L4:abandoned=1"));
    CheckFile();
    window.TerminateGameExecute(); // the restarted game had no move
    QCOMPARE(Counts(), QStringLiteral("L4:abandoned=1"));
}

void TestStatisticsWindow::countsUnderUndoAndRedo_data() {
    QTest::addColumn<QString>("players"); // "TwoPlayers" or "OnePlayer", at the Expert level
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("counts");
    // Script words: "win" player 1 wins, "loss" the computer wins against the
    // first free cells, "lose" player 1 lets player 2 complete a line, "U"
    // undo, "Y" redo, "new" a new game, "close" the window closes.
    QTest::newRow("three undo/redo cycles") << "TwoPlayers"
                                            << "win U Y U Y U Y"
                                            << "2p:won1=1";
    QTest::newRow("reopened, then lost") << "TwoPlayers"
                                         << "win U lose"
                                         << "2p:lost=1";
    QTest::newRow("reopened, then the window closed") << "TwoPlayers"
                                                      << "win U close"
                                                      << "2p:abandoned=1";
    QTest::newRow("a loss undone, redone, reopened, then a new game") << "OnePlayer"
                                                                      << "loss U Y U new"
                                                                      << "L5:abandoned=1";
}

void TestStatisticsWindow::countsUnderUndoAndRedo() {
    QFETCH(QString, players);
    QFETCH(QString, script);
    QFETCH(QString, counts);
    TFormMain& window = OpenTwoPlayers();
    game->Choose(qPrintable(players));
    game->Choose("Level5");
    window.MenuNewGameClick(); // player 1 begins
    for (const QString& word : script.split(' ')) {
        if (word == "win") {
            Play(CrossWins);
        } else if (word == "loss") {
            PlayFirstCellsToTheEnd();
            QCOMPARE(game->boxes.back().text, QStringLiteral("L'ordinateur a gagné"));
        } else if (word == "lose") {
            // Crosses on the top row, circles down the first column.
            Play({{3, 3}, {0, 3}});
            QCOMPARE(window.StatusText(), QStringLiteral("Le joueur 2 a gagné"));
        } else if (word == "U") {
            game->Choose("UndoMove");
        } else if (word == "Y") {
            game->Choose("RedoMove");
        } else if (word == "new") {
            window.MenuNewGameClick();
        } else if (word == "close") {
            game->window.reset();
        }
        QTRY_VERIFY(!game->window || game->window->State() != ComputerTurn);
    }
    if (game->window) {
        QCOMPARE(Counts(), counts);
        CheckFile();
        game->window.reset();
    }
    QCOMPARE(FileCounts(*game), counts);
}

void TestStatisticsWindow::countsSurviveARestart() {
    TFormMain& window = OpenTwoPlayers();
    window.MenuNewGameClick();
    Play(CircleWins);
    game->window.reset();
    GameWindowFixture::ScriptDraws({0});
    game->Open().MenuNewGameClick();
    Play(CrossWins);
    QCOMPARE(Counts(), QStringLiteral("2p:won1=1 2p:lost=1"));
    CheckFile();
}

void TestStatisticsWindow::settingsFileKeepsItsBytes() {
    const QByteArray settings = "[Options]\r\nForbidden=Vertical\r\nPlayers=2\r\nLevel=3\r\n";
    TFormMain& window = game->Open(&settings);
    window.MenuNewGameClick();
    game->PressCell(0, 0);
    window.TerminateGameExecute();
    // The record was written; the settings file is untouched, then rewritten
    // as before when the window closes.
    QVERIFY(QFile::exists(game->StatisticsPath()));
    QCOMPARE(ReadFile(game->SettingsPath()), settings);
    game->window.reset();
    QCOMPARE(ReadFile(game->SettingsPath()), settings);
    QCOMPARE(FileCounts(*game), QStringLiteral("2p:abandoned=1"));
}

void TestStatisticsWindow::noGameWritesNoFile() {
    game->Open();
    game->window.reset();
    QVERIFY(QFile::exists(game->SettingsPath()));
    QVERIFY(!QFile::exists(game->StatisticsPath()));
}

void TestStatisticsWindow::damagedFileIsSetAsideWithOneLine() {
    WriteFile(game->StatisticsPath(), "TwoPlayers 3 2 1 0\n"); // no header
    TFormMain& window = OpenTwoPlayers();
    const QString notice = QStringLiteral("Statistiques illisibles\u00a0: à zéro");
    QCOMPARE(window.StatusText(), notice);
    QVERIFY(game->boxes.empty());
    QCOMPARE(ReadFile(game->StatisticsPath() + ".illisible"), QByteArray("TwoPlayers 3 2 1 0\n"));
    // The line fits the status bar, which draws its message between 6 pixels
    // on the left and 12 on the right.
    const QStatusBar* status = window.statusBar();
    QVERIFY2(status->fontMetrics().horizontalAdvance(notice) <= status->width() - 18,
             qPrintable(QString::number(status->fontMetrics().horizontalAdvance(notice))));

    // The game's own texts replace it; counting starts again.
    window.MenuNewGameClick();
    QCOMPARE(window.StatusText(), QStringLiteral("Tour du joueur 1"));
    Play(CrossWins);
    QCOMPARE(Counts(), QStringLiteral("2p:won1=1"));
    CheckFile();
}

void TestStatisticsWindow::unwritableFileLetsPlayGoOn_data() {
    QTest::addColumn<bool>("folder"); // a folder of that name, or a read-only file
    QTest::newRow("read-only file") << false;
    QTest::newRow("a folder of that name") << true;
}

void TestStatisticsWindow::unwritableFileLetsPlayGoOn() {
    QFETCH(bool, folder);
    if (folder) {
        QVERIFY(QDir().mkdir(game->StatisticsPath()));
    } else {
        WriteFile(game->StatisticsPath(), SomeCounts);
        QVERIFY(QFile::setPermissions(game->StatisticsPath(), QFile::ReadOwner | QFile::ReadGroup));
    }
    TFormMain& window = OpenTwoPlayers();
    // Said at start, and again when a result is not kept.
    const QString notice = QStringLiteral("Statistiques non enregistrées");
    QCOMPARE(window.StatusText(), notice);
    window.MenuNewGameClick();
    QCOMPARE(window.StatusText(), QStringLiteral("Tour du joueur 1"));
    Play(CrossWins);
    QCOMPARE(window.State(), NoGame);
    QCOMPARE(game->boxes.size(), std::size_t(1)); // the end box only
    QCOMPARE(game->boxes[0].text, QStringLiteral("Le joueur 1 a gagné"));
    QCOMPARE(window.StatusText(), notice);
    QCOMPARE(Counts(), folder ? QStringLiteral("2p:won1=1")
                              : QStringLiteral("2p:won1=3 2p:lost=1 L3:won1=1 L3:abandoned=1"));
    game->window.reset();
    if (folder)
        QVERIFY(QFileInfo(game->StatisticsPath()).isDir());
    else
        QCOMPARE(ReadFile(game->StatisticsPath()), SomeCounts);
}

void TestStatisticsWindow::noticesFitTheStatusBar_data() {
    QTest::addColumn<QString>("notice");
    for (const auto state :
         {KeptFileState::Unkept, KeptFileState::SetAside, KeptFileState::Unusable})
        QTest::addRow("at start, state %d", int(state)) << StatisticsNotice(state);
    QTest::newRow("a result not kept") << UnkeptResultNotice();
    QTest::newRow("a damaged file rewritten") << RewrittenFileNotice();
}

void TestStatisticsWindow::noticesFitTheStatusBar() {
    QFETCH(QString, notice);
    QVERIFY(!notice.isEmpty());
    // The status bar draws its message between 6 pixels on the left and 12
    // on the right.
    const QStatusBar* status = game->Open().statusBar();
    QVERIFY2(status->fontMetrics().horizontalAdvance(notice) <= status->width() - 18,
             qPrintable(QString::number(status->fontMetrics().horizontalAdvance(notice))));
}

void TestStatisticsWindow::menuItemFollowsTheGameItems() {
    game->Open();
    const auto* menu = game->window->findChild<QMenu*>(QStringLiteral("BigMenuGame"));
    // After the game's own items, set apart by a separator, before the one
    // that separates "Quitter Kadrel"; the old items keep their order.
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    const auto at = [&](const char* name) { return items.indexOf(QLatin1String(name)); };
    QVERIFY(at("MenuNewGame") < at("MenuRecommencer"));
    QVERIFY(at("MenuRecommencer") < at("TerminateGame"));
    QVERIFY2(at("TerminateGame") < at("Statistics"), qPrintable(items.join(' ')));
    QVERIFY2(at("Statistics") < at("QuitKadrel"), qPrintable(items.join(' ')));
    QCOMPARE(items.at(at("Statistics") - 1), QStringLiteral("-"));
    QCOMPARE(items.at(at("QuitKadrel") - 1), QStringLiteral("-"));
    QCOMPARE(items.back(), QStringLiteral("QuitKadrel"));
    const QAction* statistics = game->Action("Statistics");
    QCOMPARE(statistics->text(), QStringLiteral("&Statistiques…"));
    QVERIFY(statistics->shortcut().isEmpty());
    QCOMPARE(game->Action("MenuNewGame")->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(game->Action("MenuRecommencer")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(game->Action("TerminateGame")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QCOMPARE(game->Action("QuitKadrel")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // Its access letter is its own in the menu.
    for (const QAction* action : menu->actions())
        if (action != statistics)
            QVERIFY(QKeySequence::mnemonic(action->text()) != QKeySequence::mnemonic("&S"));
}

void TestStatisticsWindow::menuItemOpensTheBox() {
    WriteFile(game->StatisticsPath(), SomeCounts);
    TFormMain& window = game->Open();
    QString shown;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<TStatisticsDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        modal = box->isModal() && box->parent() == &window;
        shown = box->Table()->item(0, 0)->text();
        box->reject();
    });
    game->Choose("Statistics");
    QVERIFY(modal);
    QCOMPARE(shown, QStringLiteral("2"));
    QCOMPARE(window.State(), NoGame);
    QVERIFY(game->boxes.empty());
}

void TestStatisticsWindow::boxShowsTheCounts() {
    WriteFile(game->StatisticsPath(), SomeCounts);
    TFormMain& window = game->Open();
    TStatisticsDialog box(window.Statistics(), &window);
    QCOMPARE(box.windowTitle(), QStringLiteral("Statistiques"));
    const QTableWidget* table = box.Table();
    QCOMPARE(table->rowCount(), GameKindCount);
    QCOMPARE(table->columnCount(), ResultColumnCount + 1);
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->verticalHeaderItem(row)->text();
    QCOMPARE(rows, QStringList({"2 joueurs", "1 joueur, Débutant", "1 joueur, Amateur",
                                "1 joueur, Initié", "1 joueur, Pro", "1 joueur, Expert"}));
    QStringList columns;
    for (int column = 0; column < table->columnCount(); ++column)
        columns << table->horizontalHeaderItem(column)->text();
    QCOMPARE(columns, QStringList({"Gagnées par\nle joueur 1", "Gagnées par\nl'adversaire",
                                   "Nulles", "Abandonnées", "Gagnées par\nle joueur 1 (%)"}));
    auto cells = [&](int row) {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->item(row, column)->text();
        return texts.join(QLatin1Char('|'));
    };
    QCOMPARE(cells(0), QStringLiteral("2|1|0|0|67\u00a0%"));
    QCOMPARE(cells(1), QStringLiteral("0|0|0|0|–"));
    QCOMPARE(cells(3), QStringLiteral("1|0|0|1|100\u00a0%")); // of the games played out
    // Nothing in the table can be edited.
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
}

void TestStatisticsWindow::boxIsSizedToItsContent() {
    WriteFile(game->StatisticsPath(), "KadrelStatistics 1\nLevel5 4294967295 0 0 0\n");
    TFormMain& window = game->Open();
    TStatisticsDialog box(window.Statistics(), &window);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QTableWidget* table = box.Table();
    // Every row and column shows whole: no scrolling is ever needed.
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    QVERIFY(table->verticalHeader()->length() <= table->viewport()->height());
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(box.width() < 800);
}

void TestStatisticsWindow::boxIsReadableByAScreenReader() {
    TFormMain& window = game->Open();
    TStatisticsDialog box(window.Statistics(), &window);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(box.Table());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Statistiques des parties"));
    QVERIFY(!table->text(QAccessible::Description).isEmpty());
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), GameKindCount);
    QCOMPARE(cells->cellAt(0, 4)->text(QAccessible::Name), QStringLiteral("–"));
    QAccessibleInterface* reset = QAccessible::queryAccessibleInterface(box.ResetButton());
    QCOMPARE(reset->role(), QAccessible::Button);
    QCOMPARE(reset->text(QAccessible::Name), QStringLiteral("Remettre à zéro"));
}

void TestStatisticsWindow::resetAsksFirst() {
    WriteFile(game->StatisticsPath(), SomeCounts);
    TFormMain& window = game->Open();
    TStatisticsDialog box(window.Statistics(), &window);

    game->answers = {tovk::IDNO};
    box.ResetButton()->click();
    QCOMPARE(game->boxes.size(), std::size_t(1));
    QCOMPARE(game->boxes[0].title, QStringLiteral("Statistiques"));
    QCOMPARE(game->boxes[0].text, QStringLiteral("Remettre toutes les statistiques à zéro\u00a0?"));
    QCOMPARE(game->boxes[0].flags,
             std::uint32_t(tovk::MB_ICONQUESTION | tovk::MB_YESNO | tovk::MB_DEFBUTTON2));
    QCOMPARE(box.Table()->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(ReadFile(game->StatisticsPath()), SomeCounts);

    game->answers = {tovk::IDYES};
    box.ResetButton()->click();
    QCOMPARE(Counts(), QString());
    QCOMPARE(box.Table()->item(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(box.Table()->item(0, 4)->text(), QStringLiteral("–"));
    StatisticsTable cleared;
    cleared.resets = 1;
    QCOMPARE(ReadFile(game->StatisticsPath()), StatisticsText(cleared));
}

void TestStatisticsWindow::twoCopiesKeepEveryResult_data() {
    QTest::addColumn<bool>("otherEndsFirst");
    QTest::newRow("the other copy's game ends first") << true;
    QTest::newRow("this window's game ends first") << false;
}

void TestStatisticsWindow::twoCopiesKeepEveryResult() {
    QFETCH(bool, otherEndsFirst);
    TFormMain& window = OpenTwoPlayers();
    // Both copies have read the record (there is none yet) before either
    // game ends.
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(OtherCopyCommand), game->folder.path()});
    QVERIFY(other.waitForStarted());
    while (!other.canReadLine() && other.waitForReadyRead(120000)) {
    }
    QCOMPARE(other.readLine(), QByteArray("ready\n"));

    if (otherEndsFirst)
        QVERIFY(LetTheOtherCopyPlay(other));
    window.MenuNewGameClick();
    Play(CrossWins);
    QCOMPARE(window.State(), NoGame);
    if (!otherEndsFirst)
        QVERIFY(LetTheOtherCopyPlay(other));
    QCOMPARE(FileCounts(*game), QStringLiteral("2p:won1=2"));
    game->window.reset();
    QCOMPARE(FileCounts(*game), QStringLiteral("2p:won1=2"));
}

void TestStatisticsWindow::boxFollowsAResultThatEndsWhileItIsOpen() {
    TFormMain& window = game->Open();
    game->Choose("OnePlayer");
    game->Choose("Level1");
    game->Choose("CustomMode");
    // Every cell forbidden but two: player 1 takes one, the computer's move
    // fills the board.
    window.MenuNewGameClick();
    for (int cell = 2; cell < CellCount; ++cell)
        game->PressCell(CellColumn(cell), CellRow(cell));
    game->PressCell(0, 0, Qt::RightButton); // Yes: player 1 begins
    game->PressCell(0, 0);
    QCOMPARE(window.State(), ComputerTurn);

    // The computer's move comes through the event loop of the open box: it
    // may end the game before a timer of that loop fires, but never before
    // the box shows.
    const int drawnAtLevel1Row = 1;
    QString before, after, share;
    const BoxShowWatch watch([&](TStatisticsDialog& box) {
        before = box.Table()->item(drawnAtLevel1Row, Drawn)->text();
    });
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<TStatisticsDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        const auto close = qScopeGuard([box] { box->reject(); });
        QTRY_COMPARE(window.State(), NoGame);
        after = box->Table()->item(drawnAtLevel1Row, Drawn)->text();
        share = box->Table()->item(drawnAtLevel1Row, ResultColumnCount)->text();
    });
    game->Choose("Statistics");
    QCOMPARE(game->boxes.back().text, QStringLiteral("Personne n'a gagné"));
    QCOMPARE(Counts(), QStringLiteral("L1:drawn=1"));
    QCOMPARE(before, QStringLiteral("0"));
    QCOMPARE(after, QStringLiteral("1"));
    QCOMPARE(share, QStringLiteral("0\u00a0%"));
}

void TestStatisticsWindow::boxShowsWhatOtherWindowsKept() {
    TFormMain& window = game->Open();
    // Another window on the same folder counts a game.
    KeptStatistics other = KeepStatistics(game->StatisticsPath());
    other.recorder->GameBegan(2);
    other.recorder->MovePlayed();
    other.recorder->GameEnded(Player1Won);
    QCOMPARE(Counts(), QString());

    TStatisticsDialog box(window.Statistics(), &window);
    QCOMPARE(box.Table()->item(2, WonByPlayer1)->text(), QStringLiteral("1"));
    QCOMPARE(box.Table()->item(2, ResultColumnCount)->text(), QStringLiteral("100\u00a0%"));
    QCOMPARE(Counts(), QStringLiteral("L2:won1=1"));
}

void TestStatisticsWindow::wonShare_data() {
    QTest::addColumn<QByteArray>("counts"); // a TwoPlayers line
    QTest::addColumn<QString>("share");
    QTest::newRow("no game") << QByteArray("0 0 0 0") << "–";
    QTest::newRow("rounded up") << QByteArray("2 1 0 0") << "67\u00a0%";
    QTest::newRow("rounded down") << QByteArray("1 2 0 0") << "33\u00a0%";
    QTest::newRow("a total over nine digits")
        << QByteArray("600000000 0 600000000 0") << "50\u00a0%";
    QTest::newRow("every count full")
        << QByteArray("4294967295 4294967295 4294967295 4294967295") << "33\u00a0%";
    QTest::newRow("all but one won") << QByteArray("999999999 0 0 1") << "100\u00a0%";
    QTest::newRow("one won of many") << QByteArray("1 999999999 0 0") << "0\u00a0%";
    // Of the games played to their end: abandoned games are left out.
    QTest::newRow("many abandoned") << QByteArray("1 1 0 9") << "50\u00a0%";
    QTest::newRow("a draw counts, an abandoned game not") << QByteArray("1 0 1 2") << "50\u00a0%";
    QTest::newRow("abandoned only") << QByteArray("0 0 0 3") << "–";
}

void TestStatisticsWindow::wonShare() {
    QFETCH(QByteArray, counts);
    QFETCH(QString, share);
    const std::optional<StatisticsTable> table =
        ReadStatisticsText("KadrelStatistics 1\nTwoPlayers " + counts + '\n');
    QVERIFY(table);
    QCOMPARE(TStatisticsDialog::WonShare(*table, TwoPlayersKind), share);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], OtherCopyCommand) == 0)
        return RunOtherCopy(QFile::decodeName(argv[2]));
    // As QTEST_MAIN sets up a widgets test.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStatisticsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statisticswindow.moc"
