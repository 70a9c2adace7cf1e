// The record of results without a window: the counting rules as a table of
// event scripts, and the statistics file's text and life on disk (round trip,
// lenient reading, damaged files set aside, results that could not be kept
// told and kept later, one file kept by several windows and by several
// processes at once, what the window is told). How a kept file fails, the
// protocol's tests tell once for every such file (tst_keptfile).
#include "FileSizeLimit.h"
#include "StatisticsDescription.h"
#include "StatisticsFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <bit>
#include <iostream>
#include <map>
#include <string>

using namespace kadrel;
using kadrel::test::Describe;
using kadrel::test::FileSizeLimit;
using kadrel::test::KindNames;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

namespace {

const std::map<QString, Outcome> EndWords = {{"p1", Player1Won},
                                             {"p2", Player2Won},
                                             {"cpu", ComputerWon},
                                             {"cancel", Cancelled},
                                             {"draw", NoWinner}};

// Runs a script of words: a kind's name begins a game of that kind, "m" is a
// move, an end word ends the game with that outcome ("cancel" is "Terminer
// partie"), "close" closes the window (which abandons the game as "Terminer
// partie" does), "undo" withdraws the result, "reset"
// clears the counts, "replay" begins a game replayed from a position.
void Run(TGameRecorder& recorder, const QString& script) {
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (KindNames.contains(word))
            recorder.GameBegan(GameKind(KindNames.indexOf(word)));
        else if (word == "m")
            recorder.MovePlayed();
        else if (EndWords.count(word))
            recorder.GameEnded(EndWords.at(word));
        else if (word == "close")
            recorder.GameEnded(Cancelled);
        else if (word == "undo")
            recorder.WithdrawResult();
        else if (word == "reset")
            recorder.Reset();
        else if (word == "replay")
            recorder.UncountedGameBegan();
        else
            QFAIL(qPrintable("unknown word " + word));
    }
}

StatisticsTable SomeCounts() {
    StatisticsTable table;
    for (GameKind kind = 0; kind < GameKindCount; ++kind)
        for (int column = 0; column < ResultColumnCount; ++column)
            table.counts[kind][column] = ResultCount(kind * 10 + column);
    table.counts[3][1] = MaxResultCount;
    table.resets = 7;
    return table;
}

// The state of the statistics file at path once opened.
KeptFileState OpenedState(const QString& path) {
    TStatisticsFile file(path, StatisticsFileFormat);
    file.Open();
    return file.State();
}

// Counts kept in memory, as a file keeps them: `readable` false is a file
// that cannot be read (the lock held, no file), `writable` false one that
// cannot be written (a full disk).
struct MemoryKeeper {
    StatisticsTable counts;
    bool readable = true;
    bool writable = true;
    std::vector<bool> news; // for each save asked for, whether it brought news

    int Asked() const { return int(news.size()); }
    TGameRecorder::Keeper Keeper() {
        return [this](const TGameRecorder::Update& update, bool isNews) {
            news.push_back(isNews);
            if (!readable)
                return false;
            const StatisticsTable updated = update(counts);
            if (writable)
                counts = updated;
            return writable;
        };
    }
};

// The counts in a statistics file, written short.
QString FileCounts(const QString& path) {
    const std::optional<StatisticsTable> table = ReadStatisticsText(ReadFile(path));
    return table ? Describe(*table) : QStringLiteral("<damaged>");
}

// The command that makes this program a recorder of its own (see
// RunRecorder).
const char* const RecorderCommand = "--record";
constexpr int GamesPerRecorder = 100;

// A process that keeps the record of the file at path: it says "ready" once
// it has read the file, and when told "go" on its input it counts
// GamesPerRecorder games won by player 1, keeping each at once. Counting back
// to back, one process can hold the lock for longer than the other's save
// waits: what could not be kept then waits for the next save, here at the
// end a refresh. Exit code 0 when all was kept.
int RunRecorder(const QString& path) {
    KeptStatistics kept = KeepStatistics(path);
    std::cout << "ready\n" << std::flush;
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return 2;
    for (int game = 0; game < GamesPerRecorder; ++game) {
        kept.recorder->GameBegan(TwoPlayersKind);
        kept.recorder->MovePlayed();
        kept.recorder->GameEnded(Player1Won);
    }
    for (int attempt = 0; attempt < 100 && !kept.recorder->Waiting().IsEmpty(); ++attempt)
        kept.recorder->Refresh();
    return kept.recorder->Waiting().IsEmpty() ? 0 : 3;
}

// Two-player games in a window, step by step: "win" (a game that player 1
// wins), "lose" (one that player 2 wins), "undo" (the last one reopened) and
// "reset".
void Step(TGameRecorder& recorder, const QString& step) {
    if (step == "win" || step == "lose") {
        recorder.GameBegan(TwoPlayersKind);
        recorder.MovePlayed();
        recorder.GameEnded(step == "win" ? Player1Won : Player2Won);
    } else if (step == "undo") {
        recorder.WithdrawResult();
    } else if (step == "reset") {
        recorder.Reset();
    }
}

// The tests' wait for the lock: another window's lock is given up at once.
constexpr std::chrono::milliseconds TestLockWait{10};

// Two windows, A and B, on one statistics file in a scratch folder; the
// lines A is told go to `told`.
struct TwoWindows {
    QTemporaryDir dir;
    QString path = StatisticsFilePath(dir.path() + '/');
    QStringList told;
    KeptStatistics a = KeepStatistics(
        path, [this](const QString& notice) { told << notice; }, TestLockWait);
    KeptStatistics b = KeepStatistics(path, {}, TestLockWait);
};

// What one record would hold had it seen the steps of every window one after
// the other, in the order they were taken: a result counts until it is
// withdrawn or cleared; a reset clears every result counted before it, so a
// withdrawal after it takes nothing out; a reopened game counts as abandoned
// when its window closes or begins another.
class OneRecord {
public:
    void Step(int window, const QString& step) {
        Window& w = windows_[window];
        if (step == "win" || step == "lose") {
            if (w.reopened)
                Count(Abandoned, +1);
            const ResultColumn column = step == "win" ? WonByPlayer1 : WonByOpponent;
            Count(column, +1);
            w = {true, false, Counted{column, resets_}};
        } else if (step == "undo" && w.over) {
            if (w.counted && w.counted->resets == resets_)
                Count(w.counted->column, -1);
            w = {false, true, std::nullopt};
        } else if (step == "reset") {
            counts_ = {};
            ++resets_;
        }
    }
    void Close(int window) {
        if (windows_[window].reopened)
            Count(Abandoned, +1);
    }
    QString Counts() const { return Describe(counts_); }

private:
    struct Counted {
        ResultColumn column;
        int resets;
    };
    struct Window {
        bool over = false;
        bool reopened = false;
        std::optional<Counted> counted;
    };
    void Count(ResultColumn column, int step) { counts_.counts[TwoPlayersKind][column] += step; }

    StatisticsTable counts_;
    int resets_ = 0;
    std::array<Window, 2> windows_;
};

constexpr QFile::Permissions ReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

const QByteArray SomeCountsText = "KadrelStatistics 1\n"
                                  "# Parties\u00a0: gagnées par le joueur 1, par l'adversaire, "
                                  "nulles, abandonnées\n"
                                  "TwoPlayers 0 1 2 3\n"
                                  "Level1 10 11 12 13\n"
                                  "Level2 20 21 22 23\n"
                                  "Level3 30 4294967295 32 33\n"
                                  "Level4 40 41 42 43\n"
                                  "Level5 50 51 52 53\n"
                                  "Resets 7\n";

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void countingRules_data();
    void countingRules();
    void withdrawSaysWhetherItReopened();
    void changesThatCouldNotBeKeptWait();
    void listenersHearEveryChange();
    void fullCountStopsGrowing();
    void kindOfGame();
    void textRoundTrip();
    void lenientReading_data();
    void lenientReading();
    void damagedText_data();
    void damagedText();
    void missingFileStartsFromZero();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void keptCountsSurviveARestart();
    void emptyFileHoldsNoCounts();
    void unkeptResultsAreToldAndKeptLater();
    void sharedFile_data();
    void sharedFile();
    void interleavingsCountAsOneRecord_data();
    void interleavingsCountAsOneRecord();
    void delayedResetClearsOnlyWhatWasThere_data();
    void delayedResetClearsOnlyWhatWasThere();
    void twoProcessesKeepEveryResult();
    void noticesInItsOwnWords();
};

void TestStatistics::countingRules_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("saves");

    // Every way a game can end, in each kind of game, with and without a move.
    struct Ending {
        const char* name;
        QString words; // "kind": a new game of the same kind, "opponent": the other side's win
        const char* column;
    };
    const Ending endings[] = {
        {"won by player 1", "p1", "won1"},
        {"won by the other side", "opponent", "lost"},
        {"drawn", "draw", "drawn"},
        {"Terminer partie", "cancel", "abandoned"},
        {"new game or restart", "kind", "abandoned"},
        {"window closed", "close", "abandoned"},
    };
    for (int kind = 0; kind < GameKindCount; ++kind) {
        const QString& name = KindNames[kind];
        const QString opponentWin = kind == TwoPlayersKind ? "p2" : "cpu";
        for (const Ending& ending : endings) {
            const QString end = QString(ending.words)
                                    .replace(QStringLiteral("opponent"), opponentWin)
                                    .replace(QStringLiteral("kind"), name);
            QTest::addRow("%s, %s", qPrintable(name), ending.name)
                << name + " m m " + end << name + ":" + ending.column + "=1" << 1;
            QTest::addRow("%s, %s, no move", qPrintable(name), ending.name)
                << name + " " + end << "" << 0;
        }
    }

    // Each game counts once, by how it finally ended, in the kind it began as.
    QTest::newRow("Terminer partie after the end") << "2p m p1 cancel"
                                                   << "2p:won1=1" << 1;
    QTest::newRow("closing after the end") << "L2 m cpu close"
                                           << "L2:lost=1" << 1;
    QTest::newRow("new game after the end, then closed") << "2p m draw 2p close"
                                                         << "2p:drawn=1" << 1;
    QTest::newRow("the kind is the one it began as") << "L2 m 2p m p1"
                                                     << "2p:won1=1 L2:abandoned=1" << 2;
    QTest::newRow("no game at all") << "m cancel close"
                                    << "" << 0;
    QTest::newRow("games add up") << "2p m p1 2p m p1 2p m p2"
                                  << "2p:won1=2 2p:lost=1" << 3;

    // Undo: a reopened game's result is withdrawn until it ends again.
    QTest::newRow("reopened, then won by the other side") << "2p m p1 undo m p2"
                                                          << "2p:lost=1" << 3;
    QTest::newRow("reopened, then Terminer partie") << "L1 m cpu undo cancel"
                                                    << "L1:abandoned=1" << 3;
    QTest::newRow("reopened, then closed") << "L1 m p1 undo close"
                                           << "L1:abandoned=1" << 3;
    QTest::newRow("reopened, then a new game") << "L4 m draw undo L4"
                                               << "L4:abandoned=1" << 3;
    QTest::newRow("abandoned game reopened, then won") << "2p m cancel undo m p1"
                                                       << "2p:won1=1" << 3;
    QTest::newRow("reopened twice") << "2p m p1 undo undo p2"
                                    << "2p:lost=1" << 3;
    QTest::newRow("undo during a game") << "2p m undo p1"
                                        << "2p:won1=1" << 1;
    QTest::newRow("undo once a new game began") << "2p m p1 2p undo cancel"
                                                << "2p:won1=1" << 1;
    QTest::newRow("reopened after a reset") << "2p m p1 reset undo p2"
                                            << "2p:lost=1" << 3;

    QTest::newRow("reset") << "2p m p1 L1 m cpu reset"
                           << "" << 3;

    // A game replayed from a position is never counted; the game it
    // interrupts is abandoned, as by a new game.
    QTest::newRow("replayed, won") << "replay m m p1"
                                   << "" << 0;
    QTest::newRow("replayed, then undone and closed") << "replay m cpu undo m close"
                                                      << "" << 0;
    QTest::newRow("replay during a game") << "L3 m replay m draw"
                                          << "L3:abandoned=1" << 1;
    QTest::newRow("replay after a game") << "2p m p2 replay m p1"
                                         << "2p:lost=1" << 1;
    QTest::newRow("a new game after a replay") << "replay m 2p m p1"
                                               << "2p:won1=1" << 1;
    QTest::newRow("reset, then closed") << "2p m reset close"
                                        << "2p:abandoned=1" << 2;
}

void TestStatistics::countingRules() {
    QFETCH(QString, script);
    QFETCH(QString, counts);
    QFETCH(int, saves);
    MemoryKeeper keeper;
    TGameRecorder recorder({}, keeper.Keeper());
    Run(recorder, script);
    QCOMPARE(Describe(recorder.Table()), counts);
    // The keeper hears of every change, and of nothing else; the changes,
    // kept one by one, add up to the counts.
    QCOMPARE(keeper.Asked(), saves);
    QCOMPARE(Describe(keeper.counts), counts);
    QVERIFY(recorder.Waiting().IsEmpty());
}

void TestStatistics::withdrawSaysWhetherItReopened() {
    TGameRecorder recorder;
    QVERIFY(!recorder.WithdrawResult()); // no game yet
    Run(recorder, "2p m");
    QVERIFY(!recorder.WithdrawResult()); // running
    Run(recorder, "p1");
    QVERIFY(recorder.WithdrawResult());
    QVERIFY(!recorder.WithdrawResult()); // running again
    Run(recorder, "draw 2p");
    QVERIFY(!recorder.WithdrawResult()); // a new game began
    QCOMPARE(Describe(recorder.Table()), QStringLiteral("2p:drawn=1"));
}

void TestStatistics::changesThatCouldNotBeKeptWait() {
    MemoryKeeper keeper;
    keeper.counts.counts[TwoPlayersKind][Drawn] = 5; // another window's
    keeper.writable = false;
    TGameRecorder recorder({}, keeper.Keeper());
    Run(recorder, "2p m p1 L2 m cpu undo");
    // Not kept: the changes wait, on the counts kept now.
    QCOMPARE(Describe(recorder.Table()), QStringLiteral("2p:won1=1 2p:drawn=5"));
    QCOMPARE(keeper.news, std::vector<bool>(3, true));
    QCOMPARE(recorder.Waiting().added[TwoPlayersKind][WonByPlayer1], std::int64_t{1});
    QCOMPARE(recorder.Waiting().added[2][WonByOpponent], std::int64_t{0}); // counted, withdrawn
    // Kept at the next change, all together, with the other window's counts.
    keeper.writable = true;
    Run(recorder, "draw");
    QCOMPARE(Describe(keeper.counts), QStringLiteral("2p:won1=1 2p:drawn=5 L2:drawn=1"));
    QCOMPARE(recorder.Table(), keeper.counts);
    QVERIFY(recorder.Waiting().IsEmpty());
    // A refresh brings no change of this window's.
    recorder.Refresh();
    QCOMPARE(keeper.news.back(), false);

    // Where the counts cannot even be read, the changes wait on those the
    // window last saw.
    keeper.readable = keeper.writable = false;
    keeper.counts.counts[3][Drawn] = 7;
    Run(recorder, "2p m p2");
    QCOMPARE(Describe(recorder.Table()),
             QStringLiteral("2p:won1=1 2p:lost=1 2p:drawn=5 L2:drawn=1"));
    // A reset drops them: they are cleared anyway. It clears the counts the
    // window last saw, and waits.
    Run(recorder, "reset");
    QCOMPARE(recorder.Waiting().cleared->counts[3][Drawn], ResultCount(0));
    QCOMPARE(recorder.Waiting().added, StatisticsChanges().added);
    QCOMPARE(Describe(recorder.Table()), QString());
    // Once kept, what came after the counts the reset was asked on stays.
    keeper.readable = keeper.writable = true;
    recorder.Refresh();
    QCOMPARE(Describe(keeper.counts), QStringLiteral("L3:drawn=7"));
    QCOMPARE(keeper.counts.resets, 1U);
    QCOMPARE(recorder.Table(), keeper.counts);
}

void TestStatistics::listenersHearEveryChange() {
    MemoryKeeper keeper;
    TGameRecorder recorder({}, keeper.Keeper());
    QStringList heard;
    const int listening = recorder.Listen([&] { heard << Describe(recorder.Table()); });
    Run(recorder, "2p m p1 undo p2 L1 reset");
    QCOMPARE(heard, QStringList({"2p:won1=1", "", "2p:lost=1", ""}));
    // A refresh is heard when it brings other counts.
    recorder.Refresh();
    QCOMPARE(heard.size(), 4);
    keeper.counts.counts[3][Drawn] = 2;
    recorder.Refresh();
    QCOMPARE(heard.back(), QStringLiteral("L3:drawn=2"));
    recorder.StopListening(listening);
    Run(recorder, "2p m p1");
    QCOMPARE(heard.size(), 5);
}

void TestStatistics::fullCountStopsGrowing() {
    StatisticsTable full;
    full.counts[TwoPlayersKind][WonByPlayer1] = MaxResultCount;
    MemoryKeeper keeper;
    keeper.counts = full;
    TGameRecorder recorder(full, keeper.Keeper());
    Run(recorder, "2p m p1");
    QCOMPARE(recorder.Table().At(TwoPlayersKind, WonByPlayer1), MaxResultCount);
    QCOMPARE(keeper.Asked(), 0);
    // The game was not in the count, so reopening it takes nothing out.
    Run(recorder, "undo");
    QCOMPARE(recorder.Table().At(TwoPlayersKind, WonByPlayer1), MaxResultCount);
    QCOMPARE(recorder.Table().GamesOf(TwoPlayersKind), std::uint64_t{MaxResultCount});
}

void TestStatistics::kindOfGame() {
    QCOMPARE(KindOfGame(2, 2), TwoPlayersKind);
    QCOMPARE(KindOfGame(2, 12), TwoPlayersKind);
    for (int level = 0; level < LevelCount; ++level)
        QCOMPARE(KindOfGame(1, LevelDepths[level]), 1 + level);
    QCOMPARE(KindOfGame(1, 99), LevelCount);
}

void TestStatistics::textRoundTrip() {
    QCOMPARE(StatisticsText(SomeCounts()), SomeCountsText);
    QCOMPARE(ReadStatisticsText(SomeCountsText), std::optional(SomeCounts()));
    QCOMPARE(ReadStatisticsText(StatisticsText({})), std::optional(StatisticsTable{}));
    // The generation: 0 in the files of the first versions, which lack it.
    QCOMPARE(ReadStatisticsText("KadrelStatistics 1\nTwoPlayers 1 0 0 0\n")->resets, 0U);
    QCOMPARE(ReadStatisticsText("KadrelStatistics 1\nResets 0003\nTwoPlayers 1 0 0 0\n")->resets,
             3U);
}

void TestStatistics::lenientReading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("counts");
    QTest::newRow("carriage returns") << QByteArray("KadrelStatistics 1\r\nLevel2 1 2 3 4\r\n")
                                      << "L2:won1=1 L2:lost=2 L2:drawn=3 L2:abandoned=4";
    QTest::newRow("comments and blank lines")
        << QByteArray("# mine\n\n  \nKadrelStatistics 1\n# TwoPlayers 9 9 9 9\n\nLevel1 0 0 5 0")
        << "L1:drawn=5";
    QTest::newRow("spaces and tabs")
        << QByteArray("  KadrelStatistics\t1 \nTwoPlayers\t 7  0 0 0  ") << "2p:won1=7";
    QTest::newRow("leading zeros")
        << QByteArray("KadrelStatistics 001\nLevel5 0000000000003 0 0 0") << "L5:won1=3";
    QTest::newRow("unknown kinds") << QByteArray("KadrelStatistics 1\nThreePlayers x\nLevel9\n"
                                                 "Level3 0 0 0 2\n")
                                   << "L3:abandoned=2";
    QTest::newRow("more counts") << QByteArray("KadrelStatistics 1\nLevel4 1 0 0 0 8 x\n")
                                 << "L4:won1=1";
    QTest::newRow("a later version")
        << QByteArray("KadrelStatistics 2\nTwoPlayers 0 1 0 0 4\n") << "2p:lost=1";
    // Every count a count can hold; one beyond it is as large as a count
    // gets, and costs no other.
    QTest::newRow("the largest int") << QByteArray("KadrelStatistics 1\nLevel2 2147483647 5 0 0\n")
                                     << "L2:won1=2147483647 L2:lost=5";
    QTest::newRow("the largest count")
        << QByteArray("KadrelStatistics 1\nLevel2 4294967295 5 0 0\n")
        << "L2:won1=4294967295 L2:lost=5";
    QTest::newRow("beyond the largest count")
        << QByteArray("KadrelStatistics 1\nTwoPlayers 1 2 3 4\nLevel2 4294967296 5 0 "
                      "99999999999999999999999\n")
        << "2p:won1=1 2p:lost=2 2p:drawn=3 2p:abandoned=4 L2:won1=4294967295 L2:lost=5 "
           "L2:abandoned=4294967295";
    QTest::newRow("no kinds") << QByteArray("KadrelStatistics 1\n") << "";
    // No bytes at all (a file just created, never written): no counts yet.
    QTest::newRow("empty") << QByteArray() << "";
}

void TestStatistics::lenientReading() {
    QFETCH(QByteArray, text);
    QFETCH(QString, counts);
    const std::optional<StatisticsTable> table = ReadStatisticsText(text);
    QVERIFY(table);
    QCOMPARE(Describe(*table), counts);
}

void TestStatistics::damagedText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("comments only") << QByteArray("# KadrelStatistics 1\n");
    QTest::newRow("no header") << QByteArray("TwoPlayers 1 0 0 0\n");
    QTest::newRow("kind before the header") << QByteArray("Level1 1 0 0 0\nKadrelStatistics 1\n");
    QTest::newRow("other header") << QByteArray("[Options]\nKadrelStatistics 1\n");
    QTest::newRow("no version") << QByteArray("KadrelStatistics\n");
    QTest::newRow("version 0") << QByteArray("KadrelStatistics 0\n");
    QTest::newRow("version word") << QByteArray("KadrelStatistics one\n");
    QTest::newRow("header with more") << QByteArray("KadrelStatistics 1 2\n");
    QTest::newRow("header in small letters") << QByteArray("kadrelstatistics 1\n");
    QTest::newRow("three counts") << QByteArray("KadrelStatistics 1\nTwoPlayers 1 2 3\n");
    QTest::newRow("a letter") << QByteArray("KadrelStatistics 1\nLevel2 1 2 x 4\n");
    QTest::newRow("negative") << QByteArray("KadrelStatistics 1\nLevel2 1 -2 3 4\n");
    QTest::newRow("plus sign") << QByteArray("KadrelStatistics 1\nLevel2 +1 2 3 4\n");
    QTest::newRow("generation twice") << QByteArray("KadrelStatistics 1\nResets 1\nResets 1\n");
    QTest::newRow("generation without a number") << QByteArray("KadrelStatistics 1\nResets\n");
    QTest::newRow("generation a word") << QByteArray("KadrelStatistics 1\nResets two\n");
    QTest::newRow("kind twice") << QByteArray(
        "KadrelStatistics 1\nLevel2 1 0 0 0\nLevel2 1 0 0 0\n");
    static const char binary[] = "KadrelStatistics 1\nLevel2 1\0 0 0 0\n";
    QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1);
}

void TestStatistics::damagedText() {
    QFETCH(QByteArray, text);
    QCOMPARE(ReadStatisticsText(text), std::nullopt);
}

void TestStatistics::missingFileStartsFromZero() {
    QTemporaryDir dir;
    TStatisticsFile file(StatisticsFilePath(dir.path() + '/'), StatisticsFileFormat);
    file.Open();
    QCOMPARE(file.State(), KeptFileState::Kept);
    QCOMPARE(file.Loaded(), StatisticsTable{});
    QVERIFY(StatisticsNotice(file.State()).isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty()); // nothing written by reading
}

void TestStatistics::damagedFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("damaged") << QByteArray("KadrelStatistics 1\nTwoPlayers 1 2\n");
    QTest::newRow("a line feed only") << QByteArray("\n");
    // Well formed but one byte over the cap: it is not read.
    QByteArray huge = SomeCountsText;
    huge += '#' + QByteArray(MaxStatisticsFileSize - huge.size(), 'x');
    QTest::newRow("too large") << huge;
}

void TestStatistics::damagedFileIsSetAside() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = StatisticsFilePath(dir.path() + '/');
    WriteFile(path, content);

    KeptStatistics kept = KeepStatistics(path);
    QCOMPARE(kept.recorder->Table(), StatisticsTable{});
    QCOMPARE(kept.notice, QStringLiteral("Statistiques illisibles\u00a0: à zéro"));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(ReadFile(path + ".illisible"), content);

    // Counting starts again in a new file.
    Run(*kept.recorder, "L1 m p1");
    QCOMPARE(ReadFile(path), StatisticsText(kept.recorder->Table()));
    QCOMPARE(ReadFile(path + ".illisible"), content);
}

void TestStatistics::keptCountsSurviveARestart() {
    QTemporaryDir dir;
    const QString path = StatisticsFilePath(dir.path() + '/');
    {
        KeptStatistics kept = KeepStatistics(path);
        QVERIFY(kept.notice.isEmpty());
        Run(*kept.recorder, "L3 m p1 2p m draw L5 m");
        // Written after each finished or abandoned game, not only at the end.
        QCOMPARE(ReadFile(path), StatisticsText(kept.recorder->Table()));
        kept.recorder->GameEnded(Cancelled);
    }
    KeptStatistics again = KeepStatistics(path);
    QVERIFY(again.notice.isEmpty());
    QCOMPARE(Describe(again.recorder->Table()),
             QStringLiteral("2p:drawn=1 L3:won1=1 L5:abandoned=1"));
    QCOMPARE(OpenedState(path), KeptFileState::Kept);
}

void TestStatistics::emptyFileHoldsNoCounts() {
    QTemporaryDir dir;
    const QString path = StatisticsFilePath(dir.path() + '/');
    WriteFile(path, QByteArray());
    KeptStatistics kept = KeepStatistics(path);
    QVERIFY(kept.notice.isEmpty());
    QCOMPARE(kept.recorder->Table(), StatisticsTable{});
    QVERIFY(!QFile::exists(path + ".illisible"));
    QCOMPARE(OpenedState(path), KeptFileState::Kept);
    Run(*kept.recorder, "L1 m p1");
    QCOMPARE(FileCounts(path), QStringLiteral("L1:won1=1"));
}

void TestStatistics::unkeptResultsAreToldAndKeptLater() {
    QTemporaryDir dir;
    const QString path = StatisticsFilePath(dir.path() + '/');
    WriteFile(path, SomeCountsText);
    QVERIFY(QFile::setPermissions(path, ReadAll));
    QStringList told;
    KeptStatistics kept = KeepStatistics(path, [&](const QString& notice) { told << notice; });
    QCOMPARE(kept.notice, QStringLiteral("Statistiques non enregistrées"));

    // Each result that is not kept is told, once.
    Run(*kept.recorder, "2p m p1 L1 m cpu");
    kept.recorder->Refresh();
    QCOMPARE(told, QStringList(2, QStringLiteral("Statistiques non enregistrées")));
    QCOMPARE(ReadFile(path), SomeCountsText);

    // Once the file can be written, the next save keeps them all.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    Run(*kept.recorder, "2p m draw");
    QCOMPARE(told.size(), 2);
    StatisticsTable expected = SomeCounts();
    ++expected.counts[TwoPlayersKind][WonByPlayer1];
    ++expected.counts[1][WonByOpponent];
    ++expected.counts[TwoPlayersKind][Drawn];
    QCOMPARE(ReadFile(path), StatisticsText(expected));
    QCOMPARE(kept.recorder->Table(), expected);
}

void TestStatistics::sharedFile_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("counts"); // the file's, and those of the window that acted last
    QTest::addColumn<QString>("told");   // the status-bar lines the windows were told
    // Two windows, A and B, open on the same file before either counts a
    // game. "A" and "B" say which one the next words go to; "refresh" takes
    // the counts kept now, "damage" writes a damaged file, "remove" removes
    // the file.
    QTest::newRow("both win") << "A 2p m p1 B 2p m p1"
                              << "2p:won1=2"
                              << "";
    QTest::newRow("a window takes the other's results") << "A 2p m p1 B L1 m cpu A refresh"
                                                        << "2p:won1=1 L1:lost=1"
                                                        << "";
    QTest::newRow("games of several kinds") << "A L1 m cpu B 2p m draw A L1 m p1"
                                            << "2p:drawn=1 L1:won1=1 L1:lost=1"
                                            << "";
    QTest::newRow("abandoned while the other counts") << "A 2p m B L2 m p1 A close"
                                                      << "2p:abandoned=1 L2:won1=1"
                                                      << "";
    QTest::newRow("a game reopened takes out its own result") << "A 2p m p1 B 2p m p1 A undo"
                                                              << "2p:won1=1"
                                                              << "";
    QTest::newRow("a game reopened, then lost") << "A 2p m p1 B 2p m p1 A undo p2"
                                                << "2p:won1=1 2p:lost=1"
                                                << "";
    // "Remettre à zéro" clears the results of every window up to then.
    QTest::newRow("reset") << "A 2p m p1 B L3 m p1 A reset"
                           << ""
                           << "";
    QTest::newRow("the other window counts after a reset")
        << "A 2p m p1 B 2p m p1 A reset B 2p m draw"
        << "2p:drawn=1"
        << "";
    QTest::newRow("reopened after the other window's reset")
        << "A 2p m p1 B 2p m p1 A reset B undo p2"
        << "2p:lost=1"
        << "";
    // The reset took B's win out: reopening that game takes nothing out of
    // the results counted since.
    QTest::newRow("reopened after the other window's reset and win")
        << "A 2p m p1 B 2p m p1 A reset A 2p m p1 B undo"
        << "2p:won1=1"
        << "";
    // A file damaged or removed between two saves: the counts go on from
    // those the saving window last read or wrote (the damaged file is set
    // aside).
    QTest::newRow("damaged between two saves") << "A 2p m p1 B L1 m cpu damage A 2p m p1"
                                               << "2p:won1=2"
                                               << "Statistiques illisibles\u00a0: réécrites";
    QTest::newRow("damaged, found by a refresh") << "A 2p m p1 damage A refresh"
                                                 << "2p:won1=1"
                                                 << "Statistiques illisibles\u00a0: réécrites";
    QTest::newRow("removed between two saves") << "A 2p m p1 remove B 2p m draw"
                                               << "2p:drawn=1"
                                               << "";
    QTest::newRow("removed, then the file of the other window")
        << "A 2p m p1 remove B 2p m draw A 2p m p1"
        << "2p:won1=1 2p:drawn=1"
        << "";
}

void TestStatistics::sharedFile() {
    QFETCH(QString, script);
    QFETCH(QString, counts);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = StatisticsFilePath(dir.path() + '/');
    QStringList notices;
    const auto tell = [&](const QString& notice) { notices << notice; };
    const std::array<KeptStatistics, 2> windows = {KeepStatistics(path, tell),
                                                   KeepStatistics(path, tell)};
    TGameRecorder* acting = nullptr;
    for (const QString& word : script.split(QLatin1Char(' '))) {
        if (word == "A" || word == "B") {
            acting = windows[word == "A" ? 0 : 1].recorder.get();
        } else if (word == "refresh") {
            acting->Refresh();
        } else if (word == "damage") {
            WriteFile(path, "KadrelStatistics 1\nTwoPlayers x\n");
        } else if (word == "remove") {
            QVERIFY(QFile::remove(path));
        } else {
            Run(*acting, word);
        }
    }
    QCOMPARE(FileCounts(path), counts);
    QCOMPARE(Describe(acting->Table()), counts);
    QCOMPARE(notices.join(QLatin1Char('|')), told);
    QCOMPARE(QFile::exists(path + ".illisible"), script.contains("damage"));
}

void TestStatistics::interleavingsCountAsOneRecord_data() {
    QTest::addColumn<QStringList>("first");  // the steps of window A
    QTest::addColumn<QStringList>("second"); // the steps of window B
    QTest::newRow("a reset and a withdrawal, then a win")
        << QStringList{"win", "reset", "win"} << QStringList{"win", "undo"};
    QTest::newRow("both withdraw, one resets")
        << QStringList{"win", "undo", "lose"} << QStringList{"lose", "reset", "undo"};
    QTest::newRow("a reset between two withdrawals")
        << QStringList{"lose", "undo", "win", "undo"} << QStringList{"win", "reset"};
    QTest::newRow("both reset") << QStringList{"win", "reset", "lose", "undo"}
                                << QStringList{"reset", "win", "undo"};
}

void TestStatistics::interleavingsCountAsOneRecord() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    const int steps = int(first.size() + second.size());
    // Every order of the steps that keeps each window's own: a bit set in
    // `order` gives that step to window B.
    for (unsigned order = 0; order < (1U << steps); ++order) {
        if (std::popcount(order) != second.size())
            continue;
        QTemporaryDir dir;
        const QString path = StatisticsFilePath(dir.path() + '/');
        const std::array<KeptStatistics, 2> windows = {KeepStatistics(path), KeepStatistics(path)};
        OneRecord one;
        std::array<qsizetype, 2> next = {0, 0};
        QStringList taken;
        for (int i = 0; i < steps; ++i) {
            const int window = int((order >> i) & 1U);
            const QString& step = (window == 0 ? first : second)[next[window]++];
            Step(*windows[window].recorder, step);
            one.Step(window, step);
            taken << (window == 0 ? QStringLiteral("A ") : QStringLiteral("B ")) + step;
        }
        for (int window = 0; window < 2; ++window) {
            windows[window].recorder->GameEnded(Cancelled);
            one.Close(window);
        }
        QVERIFY2(
            FileCounts(path) == one.Counts(),
            qPrintable(taken.join(", ") + ": " + FileCounts(path) + " instead of " + one.Counts()));
    }
}

void TestStatistics::delayedResetClearsOnlyWhatWasThere_data() {
    QTest::addColumn<bool>("diskFull"); // or the lock held too long
    QTest::newRow("the lock held too long") << false;
    QTest::newRow("the disk full") << true;
}

void TestStatistics::delayedResetClearsOnlyWhatWasThere() {
    QFETCH(bool, diskFull);
    TwoWindows w;
    Step(*w.a.recorder, "win");
    Step(*w.b.recorder, "win");

    // A's reset cannot be kept now: it waits, and A shows no counts.
    {
        std::optional<QLockFile> otherWindow;
        std::optional<FileSizeLimit> full;
        if (diskFull)
            full.emplace(StatisticsText({}).size() - 1);
        else
            QVERIFY(otherWindow.emplace(w.path + ".lock").tryLock(0));
        Step(*w.a.recorder, "reset");
    }
    QCOMPARE(w.told, QStringList{UnkeptResultNotice()});
    QCOMPARE(Describe(w.a.recorder->Table()), QString());
    QCOMPARE(FileCounts(w.path), QStringLiteral("2p:won1=2"));

    // B's game ended after the reset was asked for: the reset, kept with A's
    // next result, leaves it.
    Step(*w.b.recorder, "lose");
    Step(*w.a.recorder, "win");
    QCOMPARE(FileCounts(w.path), QStringLiteral("2p:won1=1 2p:lost=1"));
    QCOMPARE(Describe(w.a.recorder->Table()), QStringLiteral("2p:won1=1 2p:lost=1"));
    QVERIFY(w.a.recorder->Waiting().IsEmpty());
}

void TestStatistics::twoProcessesKeepEveryResult() {
    QTemporaryDir dir;
    const QString path = StatisticsFilePath(dir.path() + '/');
    std::array<QProcess, 2> recorders;
    for (QProcess& recorder : recorders) {
        recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        recorder.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(RecorderCommand), path});
        QVERIFY(recorder.waitForStarted());
        while (!recorder.canReadLine() && recorder.waitForReadyRead(120000)) {
        }
        QCOMPARE(recorder.readLine(), QByteArray("ready\n"));
    }
    // Both count at the same time.
    for (QProcess& recorder : recorders) {
        recorder.write("go\n");
        QVERIFY(recorder.waitForBytesWritten());
    }
    for (QProcess& recorder : recorders) {
        QVERIFY(recorder.waitForFinished(300000));
        QCOMPARE(recorder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(recorder.exitCode(), 0);
    }
    QCOMPARE(FileCounts(path), QStringLiteral("2p:won1=%1").arg(2 * GamesPerRecorder));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Kadrel.stats")});
}

void TestStatistics::noticesInItsOwnWords() {
    // Which state says which line, the protocol's tests tell.
    QCOMPARE(StatisticsNotice(KeptFileState::Unkept),
             QStringLiteral("Statistiques non enregistrées"));
    QCOMPARE(StatisticsNotice(KeptFileState::SetAside),
             QStringLiteral("Statistiques illisibles\u00a0: à zéro"));
    QCOMPARE(StatisticsNotice(KeptFileState::Rewritten),
             QStringLiteral("Statistiques illisibles\u00a0: réécrites"));
    // A save that went wrong says the line of the state it leads to.
    QCOMPARE(UnkeptResultNotice(), StatisticsNotice(KeptFileState::Unkept));
    QCOMPARE(RewrittenFileNotice(), StatisticsNotice(KeptFileState::Rewritten));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], RecorderCommand) == 0)
        return RunRecorder(QFile::decodeName(argv[2]));
    TestStatistics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statistics.moc"
