// The puzzles' progress file "Kadrel.puzzles": kept across a restart, shared
// by two windows without losing a solve, and never a reason to stop playing:
// a file that cannot be written keeps its bytes, a damaged one is set aside.
#include "GameFiles.h"
#include "PuzzleProgressFile.h"
#include "PuzzleRecords.h"
#include "TestFiles.h"
#include "UnwritableFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;
using kadrel::test::Failed;
using kadrel::test::FirstTry;
using kadrel::test::MakeUnwritable;
using kadrel::test::ProgressOf;
using kadrel::test::ReadFile;
using kadrel::test::SolvedLater;
using kadrel::test::WriteFile;

namespace {

using State = TPuzzleProgressFile::State;

const PuzzleProgress Some = ProgressOf({{0x11, FirstTry}, {0x22, Failed}}, 0x22);
const QByteArray SomeText = PuzzleProgressText(Some);

PuzzleProgress FileProgress(const QString& path) {
    return ReadPuzzleProgressText(ReadFile(path)).value_or(PuzzleProgress{});
}

} // namespace

Q_DECLARE_METATYPE(kadrel::TPuzzleProgressFile::State)
Q_DECLARE_METATYPE(kadrel::PuzzleProgress)

class TestPuzzleProgressFile : public QObject {
    Q_OBJECT

private slots:
    void progressSurvivesARestart();
    void twoWindowsKeepEverySolve();
    void fileThatCannotBeWritten_data();
    void fileThatCannotBeWritten();
    void lockHeldByAnotherWindow();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void fileDamagedWhileOpenIsWrittenAnew();
    void noFolderKeepsNothing();
};

void TestPuzzleProgressFile::progressSurvivesARestart() {
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kadrel.puzzles"));
    {
        TPuzzleProgressFile file(path);
        QCOMPARE(file.Loaded(), PuzzleProgress{});
        QCOMPARE(file.Keep(Some), Some);
        QCOMPARE(file.CurrentState(), State::Kept);
    }
    const TPuzzleProgressFile again(path);
    QCOMPARE(again.Loaded(), Some);
    QCOMPARE(again.CurrentState(), State::Kept);
    QVERIFY(!QFile::exists(path + ".lock"));
}

void TestPuzzleProgressFile::twoWindowsKeepEverySolve() {
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    TPuzzleProgressFile a(path), b(path);
    // Each keeps its own progress, which knows nothing of the other's.
    a.Keep(ProgressOf({{0x11, FirstTry}}, 0x11));
    const PuzzleProgress seenByB = b.Keep(ProgressOf({{0x22, SolvedLater}}, 0x22));
    QCOMPARE(seenByB, ProgressOf({{0x11, FirstTry}, {0x22, SolvedLater}}, 0x22));
    const PuzzleProgress seenByA = a.Keep(ProgressOf({{0x11, FirstTry}, {0x33, Failed}}, 0x33));
    const PuzzleProgress all =
        ProgressOf({{0x11, FirstTry}, {0x22, SolvedLater}, {0x33, Failed}}, 0x33);
    QCOMPARE(seenByA, all);
    QCOMPARE(FileProgress(path), all);
    QCOMPARE(a.CurrentState(), State::Kept);
    QCOMPARE(b.CurrentState(), State::Kept);
}

void TestPuzzleProgressFile::fileThatCannotBeWritten_data() {
    QTest::addColumn<QString>("kind"); // what stands at the file's place
    QTest::addColumn<State>("atStart");
    QTest::addColumn<PuzzleProgress>("shown"); // after a solve
    const PuzzleProgress solve = ProgressOf({{0x44, FirstTry}}, 0x44);
    PuzzleProgress someAndSolve = Some;
    someAndSolve.Merge(solve);
    // Each stops root as well as anyone.
    QTest::newRow("a file nobody may write") << "read-only" << State::Unkept << someAndSolve;
    QTest::newRow("a folder of that name") << "folder" << State::Unusable << solve;
    QTest::newRow("a damaged file whose set-aside names are all taken")
        << "damaged" << State::Unusable << solve;
}

void TestPuzzleProgressFile::fileThatCannotBeWritten() {
    QFETCH(QString, kind);
    QFETCH(State, atStart);
    QFETCH(PuzzleProgress, shown);
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    QVERIFY(MakeUnwritable(path, kind, SomeText));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray content = ReadFile(path);

    TPuzzleProgressFile file(path);
    QCOMPARE(file.CurrentState(), atStart);
    QCOMPARE(ProgressFileNotice(file.CurrentState()),
             QStringLiteral("Progression non enregistrée"));
    PuzzleProgress progress = file.Loaded();
    progress.Merge(ProgressOf({{0x44, FirstTry}}, 0x44));
    // Play goes on with the progress in memory; the window still says so.
    QCOMPARE(file.Keep(progress), shown);
    QVERIFY(file.CurrentState() == State::Unkept || file.CurrentState() == State::Unusable);
    QCOMPARE(QFileInfo(path).isDir(), kind == "folder");
    QCOMPARE(ReadFile(path), content);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestPuzzleProgressFile::lockHeldByAnotherWindow() {
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    WriteFile(path, SomeText);
    TPuzzleProgressFile file(path);
    const PuzzleProgress mine = ProgressOf({{0x55, FirstTry}}, 0x55);
    PuzzleProgress both = Some;
    both.Merge(mine);
    {
        // Another window saving: it holds the lock past the wait.
        QLockFile other(path + ".lock");
        QVERIFY(other.tryLock(0));
        QCOMPARE(file.Keep(mine), both); // the file's progress is seen all the same
        QCOMPARE(file.CurrentState(), State::Unkept);
        QCOMPARE(ReadFile(path), SomeText);
    }
    // Once the lock is free, the next save keeps it, and the window no
    // longer says otherwise.
    QCOMPARE(file.Keep(mine), both);
    QCOMPARE(file.CurrentState(), State::Kept);
    QCOMPARE(FileProgress(path), both);
}

void TestPuzzleProgressFile::damagedFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no header") << QByteArray("FirstTry 00000011\n");
    QTest::newRow("a malformed identity") << QByteArray("KadrelPuzzleProgress 1\nSolved 12zz\n");
    QTest::newRow("a puzzle named twice")
        << QByteArray("KadrelPuzzleProgress 1\nSolved 00000011\nFailed 00000011\n");
    QTest::newRow("larger than a file of ours")
        << QByteArray("KadrelPuzzleProgress 1\n") + QByteArray(MaxProgressFileSize, '#');
}

void TestPuzzleProgressFile::damagedFileIsSetAside() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    WriteFile(path, content);
    TPuzzleProgressFile file(path);
    QCOMPARE(file.Loaded(), PuzzleProgress{});
    QCOMPARE(file.CurrentState(), State::SetAside);
    QCOMPARE(ProgressFileNotice(file.CurrentState()),
             QStringLiteral("Progression illisible\u00a0: à zéro"));
    QCOMPARE(file.SetAsidePath(), path + ".illisible");
    QCOMPARE(ReadFile(path + ".illisible"), content);
    // A fresh start, written; the window goes on saying so.
    QCOMPARE(file.Keep(Some), Some);
    QCOMPARE(ReadFile(path), SomeText);
    QCOMPARE(file.CurrentState(), State::SetAside);
}

void TestPuzzleProgressFile::fileDamagedWhileOpenIsWrittenAnew() {
    QTemporaryDir dir;
    const QString path = PuzzleProgressFilePath(dir.path() + '/');
    WriteFile(path, SomeText);
    TPuzzleProgressFile file(path);
    QCOMPARE(file.CurrentState(), State::Kept);
    WriteFile(path, "garbage");
    const PuzzleProgress mine = ProgressOf({{0x66, SolvedLater}}, 0x66);
    QCOMPARE(file.Keep(mine), mine);
    QCOMPARE(file.CurrentState(), State::Rewritten);
    QCOMPARE(ProgressFileNotice(file.CurrentState()),
             QStringLiteral("Progression illisible\u00a0: réécrite"));
    QCOMPARE(ReadFile(path + ".illisible"), QByteArray("garbage"));
    QCOMPARE(FileProgress(path), mine);
}

void TestPuzzleProgressFile::noFolderKeepsNothing() {
    TPuzzleProgressFile file{QString()};
    QCOMPARE(file.Keep(Some), Some);
    QCOMPARE(file.CurrentState(), State::Kept);
    QVERIFY(ProgressFileNotice(file.CurrentState()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPuzzleProgressFile)
#include "tst_puzzleprogressfile.moc"
