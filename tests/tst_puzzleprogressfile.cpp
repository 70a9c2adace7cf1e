// The puzzles' progress file "Kadrel.puzzles": kept across a restart, shared
// by two windows without losing a solve, the texts it refuses set aside, and
// what the window says of it. (How a kept file fails, the protocol's tests
// tell once for every such file: tst_keptfile.)
#include "PuzzleProgressFile.h"
#include "PuzzleRecords.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;
using kadrel::test::Failed;
using kadrel::test::FirstTry;
using kadrel::test::ProgressOf;
using kadrel::test::ReadFile;
using kadrel::test::SolvedLater;
using kadrel::test::WriteFile;

namespace {

using State = TPuzzleProgressFile::State;

// The current puzzle, 0x22, is the failed one and not the solved one, so a round trip has to keep
// the records and the current puzzle separately.
const PuzzleProgress Some = ProgressOf({{0x11, FirstTry}, {0x22, Failed}}, 0x22);
const QByteArray SomeText = PuzzleProgressText(Some);

// A text the reader refuses comes out as empty progress, the same as an empty file, so a
// comparison tells something only against progress that has records.
PuzzleProgress FileProgress(const QString& path) {
    return ReadPuzzleProgressText(ReadFile(path)).value_or(PuzzleProgress{});
}

} // namespace

// Each test works in a QTemporaryDir of its own, removed with its content at the end, so no
// progress passes from one test to another.
class TestPuzzleProgressFile : public QObject {
    Q_OBJECT

private slots:
    void progressSurvivesARestart();
    void twoWindowsKeepEverySolve();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void noticesInItsOwnWords();
};

void TestPuzzleProgressFile::progressSurvivesARestart() {
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kadrel.puzzles"));
    {
        // The block destroys this object before the next one is made, so what again loads can only
        // come from the disk.
        TPuzzleProgressFile file(path);
        QCOMPARE(file.Loaded(), PuzzleProgress{});
        QCOMPARE(file.Keep(Some), Some);
        QCOMPARE(file.CurrentState(), State::Kept);
    }
    const TPuzzleProgressFile again(path);
    QCOMPARE(again.Loaded(), Some);
    QCOMPARE(again.CurrentState(), State::Kept);
    // Checked while again is still alive: the lock is not held for the object's lifetime.
    QVERIFY(!QFile::exists(path + ".lock"));
}

void TestPuzzleProgressFile::twoWindowsKeepEverySolve() {
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    // Both are made before anything is written, so b has not loaded what a keeps next.
    TPuzzleProgressFile a(path), b(path);
    // Each keeps its own progress, which knows nothing of the other's.
    a.Keep(ProgressOf({{0x11, FirstTry}}, 0x11));
    // Keep returns the union with the file: 0x11 comes from a's write, 0x22 from b, and the
    // current puzzle is the one just passed, 0x22 and not the file's 0x11.
    const PuzzleProgress seenByB = b.Keep(ProgressOf({{0x22, SolvedLater}}, 0x22));
    QCOMPARE(seenByB, ProgressOf({{0x11, FirstTry}, {0x22, SolvedLater}}, 0x22));
    // The progress passed lacks 0x22, yet the result has it: a record missing from the argument is
    // not a deletion.
    const PuzzleProgress seenByA = a.Keep(ProgressOf({{0x11, FirstTry}, {0x33, Failed}}, 0x33));
    const PuzzleProgress all =
        ProgressOf({{0x11, FirstTry}, {0x22, SolvedLater}, {0x33, Failed}}, 0x33);
    QCOMPARE(seenByA, all);
    QCOMPARE(FileProgress(path), all);
    QCOMPARE(a.CurrentState(), State::Kept);
    QCOMPARE(b.CurrentState(), State::Kept);
}

void TestPuzzleProgressFile::damagedFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no header") << QByteArray("FirstTry 00000011\n");
    QTest::newRow("a malformed identity") << QByteArray("KadrelPuzzleProgress 1\nSolved 12zz\n");
    QTest::newRow("a puzzle named twice")
        << QByteArray("KadrelPuzzleProgress 1\nSolved 00000011\nFailed 00000011\n");
    // The header is good and the rest is one long comment line, so size alone condemns it: the
    // header's bytes take it over MaxProgressFileSize.
    QTest::newRow("larger than a file of ours")
        << QByteArray("KadrelPuzzleProgress 1\n") + QByteArray(MaxProgressFileSize, '#');
}

void TestPuzzleProgressFile::damagedFileIsSetAside() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    WriteFile(path, content);
    // Reading and setting aside both happen in the constructor; the checks below come before any
    // Keep.
    TPuzzleProgressFile file(path);
    QCOMPARE(file.Loaded(), PuzzleProgress{});
    QCOMPARE(file.CurrentState(), State::SetAside);
    QCOMPARE(ProgressFileNotice(file.CurrentState()),
             QStringLiteral("Progression illisible\u00a0: à zéro"));
    QCOMPARE(file.SetAsidePath(), path + ".illisible");
    QCOMPARE(ReadFile(path + ".illisible"), content);
    // A fresh start, written; the window goes on saying so.
    QCOMPARE(file.Keep(Some), Some);
    // The new file holds nothing of the damaged one, whose bytes stay under the other name.
    QCOMPARE(ReadFile(path), SomeText);
    QCOMPARE(file.CurrentState(), State::SetAside);
}

void TestPuzzleProgressFile::noticesInItsOwnWords() {
    // Which state says which line, the protocol's tests tell.
    QCOMPARE(ProgressFileNotice(State::Unkept), QStringLiteral("Progression non enregistrée"));
    QCOMPARE(ProgressFileNotice(State::SetAside),
             QStringLiteral("Progression illisible\u00a0: à zéro"));
    QCOMPARE(ProgressFileNotice(State::Rewritten),
             QStringLiteral("Progression illisible\u00a0: réécrite"));
}

QTEST_GUILESS_MAIN(TestPuzzleProgressFile)
#include "tst_puzzleprogressfile.moc"
