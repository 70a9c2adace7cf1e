// The protocol of the files the game keeps beside Kadrel.ini, tested once for
// all of them on a file of words: each way a file fails (read-only, a folder
// of its name, a lock held by another copy or left by one that died, a
// damaged or too large file, set-aside names taken, a folder that takes no
// lock) and two writers, with what the owner is told and shown, what the
// file and its folder hold after a save, and what the next save does once
// the trouble is gone.
#include "KeptFile.h"
#include "TestFiles.h"
#include "Unprivileged.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <string>

using namespace kadrel;
using kadrel::test::ReadFile;
using kadrel::test::UnprivilegedCopy;
using kadrel::test::WriteFile;

namespace {

// The format of the tests' kept file: a header line, then a word a line;
// what two copies keep merges as the union of their words.
std::optional<QStringList> ReadWords(const QByteArray& text) {
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines.takeFirst() != QStringLiteral("KeptWords 1") ||
        lines.takeLast() != QString())
        return std::nullopt;
    return lines;
}

QByteArray WordsText(const QStringList& words) {
    QByteArray text = "KeptWords 1\n";
    for (const QString& word : words)
        text += word.toUtf8() + '\n';
    return text;
}

constexpr KeptFileFormat<QStringList> Words = {64, ReadWords, WordsText};
using TWordsFile = TKeptFile<QStringList>;

// The tests' wait for the lock: another copy's lock is given up at once.
constexpr std::chrono::milliseconds TestLockWait{10};

// A copy's change: a word added to those the file holds now.
TWordsFile::Merge Adding(const QString& word) {
    return [word](const std::optional<QStringList>& keptNow) {
        QStringList words = keptNow.value_or(QStringList{});
        words << word;
        words.sort();
        words.removeDuplicates();
        return words;
    };
}

const QStringList Some = {"alpha", "bravo"};
const QByteArray SomeText = WordsText(Some);
const QByteArray DamagedText = "KeptWords one\nalpha\n";
// Well formed, but one byte over the format's limit: it is not read.
const QByteArray TooLargeText = SomeText + QByteArray(Words.maxSize - SomeText.size() + 1, '#');

constexpr QFile::Permissions ReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions WriteAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
constexpr QFile::Permissions ExecAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The command that makes this program hold a lock (see RunLockHolder).
const char* const HoldLockCommand = "--hold-lock";

// A process that takes the lock of the file at path, says "locked", and
// holds it until its input ends.
int RunLockHolder(const QString& path) {
    const FileLock lock(path);
    if (!lock.Held())
        return 2;
    std::cout << "locked\n" << std::flush;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// Another copy of this program holding the lock of the file at path, until it
// is released or killed (which leaves its lock file behind, stale).
class LockHolder {
public:
    explicit LockHolder(const QString& path) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(HoldLockCommand), path});
        process_.waitForStarted();
        while (!process_.canReadLine() && process_.waitForReadyRead(60000)) {
        }
        locked_ = process_.readLine() == "locked\n";
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() {
        process_.closeWriteChannel();
        process_.waitForFinished(60000);
    }
    bool Locked() const { return locked_; }
    void Kill() {
        process_.kill();
        process_.waitForFinished(60000);
    }

private:
    QProcess process_;
    bool locked_ = false;
};

// The command that makes this program a copy of the game keeping a word (see
// RunWordKeeper).
const char* const KeepWordCommand = "--keep-word";

// A copy that opens the file at path and keeps "zulu" in it; it prints its
// state at opening, the words it loaded, the outcome of the save, its state
// then and the words it shows, one per line.
int RunWordKeeper(const QString& path) {
    TWordsFile file(path, Words);
    file.Open();
    const KeptFileState opened = file.State();
    const TWordsFile::Saved saved = file.Keep(Adding(QStringLiteral("zulu")));
    for (const QString& line : {QString::number(int(opened)), file.Loaded().join(' '),
                                QString::number(int(saved.outcome)),
                                QString::number(int(file.State())), saved.content.join(' ')})
        std::cout << line.toStdString() << '\n';
    return 0;
}

// One way a kept file fails, and what comes of it.
struct Failure {
    const char* name = "";
    // What stands at the file's place when it is opened: "absent", "words"
    // (Some), "damaged", "too large" or "folder".
    QString before = "words";
    // What stands in the way from the opening to the first save, gone before
    // the next one: "none"; "read-only"; "lock" (held by another copy),
    // "process lock" (by another process), "dead lock" (left by a process
    // that died); "names taken" (the first two set-aside names), "all names
    // taken"; after the opening: "damaged later", "removed later", "other
    // writer" (another copy keeps "yankee").
    QString trouble = "none";
    KeptFileState atOpen = KeptFileState::Kept;
    QStringList loaded{};
    // The first save, which keeps "zulu": its outcome, the state then, what
    // the owner shows, what the file holds, and the name of the file set
    // aside (after the file's own), if any.
    SaveOutcome outcome = SaveOutcome::Kept;
    KeptFileState afterKeep = KeptFileState::Kept;
    QStringList shown{};
    QByteArray file{};
    QString setAside{};
    // The outcome of the next save, the trouble gone, and the state then.
    SaveOutcome then = SaveOutcome::Kept;
    KeptFileState thenState = KeptFileState::Kept;
};

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestKeptFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void waysToFail_data();
    void waysToFail();
    void folderThatTakesNoLockKeepsNothing();
    void saveWithNothingNewWritesNothing();
    void noFolderKeepsNothing();
    void noticeOfEachState_data();
    void noticeOfEachState();

private:
    UnprivilegedCopy unprivileged_;
};

void TestKeptFile::initTestCase() {
    QVERIFY(unprivileged_.Prepare());
}

void TestKeptFile::waysToFail_data() {
    using State = KeptFileState;
    using Outcome = SaveOutcome;
    const QStringList zulu = {"zulu"};
    const QStringList someAndZulu = {"alpha", "bravo", "zulu"};
    const QStringList all = {"alpha", "bravo", "yankee", "zulu"};
    const QByteArray zuluText = WordsText(zulu);
    const Failure failures[] = {
        {.name = "a missing file",
         .before = "absent",
         .atOpen = State::Kept,
         .outcome = Outcome::Kept,
         .afterKeep = State::Kept,
         .shown = zulu,
         .file = zuluText,
         .then = Outcome::Kept,
         .thenState = State::Kept},
        // Each stops root as well as anyone.
        {.name = "a file nobody may write",
         .trouble = "read-only",
         .atOpen = State::Unkept,
         .loaded = Some,
         .outcome = Outcome::Unkept,
         .afterKeep = State::Unkept,
         .shown = someAndZulu,
         .file = SomeText,
         .then = Outcome::Kept,
         .thenState = State::Kept},
        {.name = "a folder of that name",
         .before = "folder",
         .atOpen = State::Unusable,
         .outcome = Outcome::Unkept,
         .afterKeep = State::Unusable,
         .shown = zulu,
         .file = "<unreadable>",
         .then = Outcome::Unkept,
         .thenState = State::Unusable},
        // Nothing is written while another copy holds the lock, but what the
        // file holds is seen all the same (every copy replaces it whole in
        // one step).
        {.name = "a lock held by another copy",
         .trouble = "lock",
         .atOpen = State::Kept,
         .loaded = Some,
         .outcome = Outcome::Unkept,
         .afterKeep = State::Unkept,
         .shown = someAndZulu,
         .file = SomeText,
         .then = Outcome::Kept,
         .thenState = State::Kept},
        {.name = "a lock held by another process",
         .trouble = "process lock",
         .atOpen = State::Kept,
         .loaded = Some,
         .outcome = Outcome::Unkept,
         .afterKeep = State::Unkept,
         .shown = someAndZulu,
         .file = SomeText,
         .then = Outcome::Kept,
         .thenState = State::Kept},
        // A dead process's lock is taken over at once.
        {.name = "a lock left by a process that died",
         .trouble = "dead lock",
         .atOpen = State::Kept,
         .loaded = Some,
         .outcome = Outcome::Kept,
         .afterKeep = State::Kept,
         .shown = someAndZulu,
         .file = WordsText(someAndZulu),
         .then = Outcome::Kept,
         .thenState = State::Kept},
        // A fresh start, written; the owner goes on saying so.
        {.name = "a damaged file",
         .before = "damaged",
         .atOpen = State::SetAside,
         .outcome = Outcome::Kept,
         .afterKeep = State::SetAside,
         .shown = zulu,
         .file = zuluText,
         .setAside = ".illisible",
         .then = Outcome::Kept,
         .thenState = State::SetAside},
        {.name = "a file too large",
         .before = "too large",
         .atOpen = State::SetAside,
         .outcome = Outcome::Kept,
         .afterKeep = State::SetAside,
         .shown = zulu,
         .file = zuluText,
         .setAside = ".illisible",
         .then = Outcome::Kept,
         .thenState = State::SetAside},
        {.name = "a set-aside name already taken",
         .before = "damaged",
         .trouble = "names taken",
         .atOpen = State::SetAside,
         .outcome = Outcome::Kept,
         .afterKeep = State::SetAside,
         .shown = zulu,
         .file = zuluText,
         .setAside = ".illisible-3",
         .then = Outcome::Kept,
         .thenState = State::SetAside},
        {.name = "a damaged file whose set-aside names are all taken",
         .before = "damaged",
         .trouble = "all names taken",
         .atOpen = State::Unusable,
         .outcome = Outcome::Unkept,
         .afterKeep = State::Unusable,
         .shown = zulu,
         .file = DamagedText,
         .then = Outcome::Unkept,
         .thenState = State::Unusable},
        // Another copy may be setting that very file aside and writing it
        // anew: it is set aside only by a save that holds the lock.
        {.name = "a damaged file while another copy holds the lock",
         .before = "damaged",
         .trouble = "lock",
         .atOpen = State::Unkept,
         .outcome = Outcome::Unkept,
         .afterKeep = State::Unkept,
         .shown = zulu,
         .file = DamagedText,
         .then = Outcome::Rewritten,
         .thenState = State::Rewritten},
        {.name = "a file damaged after it was opened",
         .trouble = "damaged later",
         .atOpen = State::Kept,
         .loaded = Some,
         .outcome = Outcome::Rewritten,
         .afterKeep = State::Rewritten,
         .shown = zulu,
         .file = zuluText,
         .setAside = ".illisible",
         .then = Outcome::Kept,
         .thenState = State::Rewritten},
        {.name = "a file removed after it was opened",
         .trouble = "removed later",
         .atOpen = State::Kept,
         .loaded = Some,
         .outcome = Outcome::Kept,
         .afterKeep = State::Kept,
         .shown = zulu,
         .file = zuluText,
         .then = Outcome::Kept,
         .thenState = State::Kept},
        {.name = "two writers",
         .trouble = "other writer",
         .atOpen = State::Kept,
         .loaded = Some,
         .outcome = Outcome::Kept,
         .afterKeep = State::Kept,
         .shown = all,
         .file = WordsText(all),
         .then = Outcome::Kept,
         .thenState = State::Kept},
    };
    QTest::addColumn<Failure>("failure");
    for (const Failure& failure : failures)
        QTest::newRow(failure.name) << failure;
}

void TestKeptFile::waysToFail() {
    QFETCH(Failure, failure);
    const QString& trouble = failure.trouble;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.words"));
    // The last damaged content at the file's place: what a set-aside file holds.
    QByteArray damaged = failure.before == "too large" ? TooLargeText : DamagedText;
    if (failure.before == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kadrel.words")));
    else if (failure.before != "absent")
        WriteFile(path, failure.before == "words" ? SomeText : damaged);

    std::optional<QLockFile> lock;
    std::optional<LockHolder> holder;
    if (trouble == "read-only") {
        QVERIFY(QFile::setPermissions(path, ReadAll));
    } else if (trouble == "lock") {
        QVERIFY(lock.emplace(path + ".lock").tryLock(0));
    } else if (trouble == "process lock" || trouble == "dead lock") {
        QVERIFY(holder.emplace(path).Locked());
        if (trouble == "dead lock")
            holder->Kill(); // its lock file stays behind
    } else if (trouble.contains("names taken")) {
        const int taken = trouble == "names taken" ? 2 : SetAsideLimit;
        WriteFile(path + ".illisible", "taken");
        for (int attempt = 2; attempt <= taken; ++attempt)
            WriteFile(path + QStringLiteral(".illisible-%1").arg(attempt), "taken");
    }
    // What the folder holds after the first save: the same with the file (in
    // every row), with the file set aside, and without another copy's lock
    // once it is released or taken over.
    QStringList entries = Entries(dir.path()) << QStringLiteral("Kadrel.words");
    entries.removeOne(QStringLiteral("Kadrel.words.lock"));
    if (!failure.setAside.isEmpty())
        entries << "Kadrel.words" + failure.setAside;
    entries.removeDuplicates();
    entries.sort();

    TWordsFile kept(path, Words, TestLockWait);
    kept.Open();
    QCOMPARE(kept.State(), failure.atOpen);
    QCOMPARE(kept.Loaded(), failure.loaded);
    QCOMPARE(kept.SetAsidePath(),
             failure.atOpen == KeptFileState::SetAside ? path + failure.setAside : QString());

    if (trouble == "damaged later") {
        damaged = "garbage";
        WriteFile(path, damaged);
    } else if (trouble == "removed later") {
        QVERIFY(QFile::remove(path));
    } else if (trouble == "other writer") {
        TWordsFile other(path, Words, TestLockWait);
        QCOMPARE(other.Keep(Adding(QStringLiteral("yankee"))).outcome, SaveOutcome::Kept);
    }
    const TWordsFile::Saved saved = kept.Keep(Adding(QStringLiteral("zulu")));
    QCOMPARE(saved.outcome, failure.outcome);
    QCOMPARE(kept.State(), failure.afterKeep);
    QCOMPARE(saved.content, failure.shown);
    QCOMPARE(ReadFile(path), failure.file);
    if (!failure.setAside.isEmpty())
        QCOMPARE(ReadFile(path + failure.setAside), damaged);
    if (trouble.contains("names taken")) // and kept
        QCOMPARE(ReadFile(path + ".illisible-2"), QByteArray("taken"));
    // Nothing else is left in the folder: no lock of its own, no temporary file.
    QStringList left = Entries(dir.path());
    if (lock || (holder && trouble == "process lock"))
        left.removeOne(QStringLiteral("Kadrel.words.lock"));
    left.sort();
    QCOMPARE(left, entries);

    lock.reset();
    holder.reset();
    if (trouble == "read-only")
        QVERIFY(QFile::setPermissions(path, ReadAll | QFile::WriteOwner));
    QCOMPARE(kept.Keep(Adding(QStringLiteral("zulu"))).outcome, failure.then);
    QCOMPARE(kept.State(), failure.thenState);
    if (failure.then == SaveOutcome::Rewritten)
        QCOMPARE(ReadFile(path + ".illisible"), damaged);
    if (failure.then != SaveOutcome::Unkept)
        QCOMPARE(ReadFile(path), WordsText(failure.shown));
}

void TestKeptFile::folderThatTakesNoLockKeepsNothing() {
    // The file is the player's to write, its folder is not: no lock can be
    // made there, so the file is never written (without the lock, two copies
    // could write over each other's words), and the owner is told at opening.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.words"));
    WriteFile(path, SomeText);
    QVERIFY(QFile::setPermissions(path, ReadAll | WriteAll));
    QVERIFY(QFile::setPermissions(dir.path(), ReadAll | ExecAll));
    QByteArray output;
    const int status = unprivileged_.Run({QString::fromLatin1(KeepWordCommand), path}, &output);
    QVERIFY(
        QFile::setPermissions(dir.path(), ReadAll | ExecAll | QFile::WriteOwner)); // to clean up
    QCOMPARE(status, 0);
    const auto number = [](auto code) { return QString::number(int(code)); };
    QCOMPARE(QString::fromUtf8(output).split('\n'),
             QStringList({number(KeptFileState::Unkept), "alpha bravo", number(SaveOutcome::Unkept),
                          number(KeptFileState::Unkept), "alpha bravo zulu", ""}));
    QCOMPARE(ReadFile(path), SomeText);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Kadrel.words")});
}

void TestKeptFile::saveWithNothingNewWritesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.words"));
    // A missing file and one that holds nothing are the same: no file is made
    // before there is something to keep.
    TWordsFile empty(path, Words);
    const auto nothing = [](const std::optional<QStringList>& keptNow) {
        return keptNow.value_or(QStringList{});
    };
    QCOMPARE(empty.Keep(nothing).outcome, SaveOutcome::Kept);
    QCOMPARE(Entries(dir.path()), QStringList());
    // A file that already holds the merge is kept as it is, even one that
    // could not be written.
    WriteFile(path, SomeText);
    QVERIFY(QFile::setPermissions(path, ReadAll));
    TWordsFile file(path, Words);
    file.Open();
    QCOMPARE(file.Keep(Adding(QStringLiteral("alpha"))).outcome, SaveOutcome::Kept);
    QCOMPARE(ReadFile(path), SomeText);
}

void TestKeptFile::noFolderKeepsNothing() {
    TWordsFile file(QString(), Words);
    file.Open();
    QCOMPARE(file.Peek(), std::nullopt);
    const TWordsFile::Saved saved = file.Keep(Adding(QStringLiteral("zulu")));
    QCOMPARE(saved.content, QStringList{QStringLiteral("zulu")});
    QCOMPARE(saved.outcome, SaveOutcome::Kept);
    QCOMPARE(file.State(), KeptFileState::Kept);
}

void TestKeptFile::noticeOfEachState_data() {
    QTest::addColumn<KeptFileState>("state");
    QTest::addColumn<QString>("notice");
    QTest::newRow("kept") << KeptFileState::Kept << QString();
    QTest::newRow("not written") << KeptFileState::Unkept << "not kept";
    QTest::newRow("set aside when opened") << KeptFileState::SetAside << "fresh start";
    QTest::newRow("set aside at a save") << KeptFileState::Rewritten << "rewritten";
    QTest::newRow("never written") << KeptFileState::Unusable << "not kept";
}

void TestKeptFile::noticeOfEachState() {
    QFETCH(KeptFileState, state);
    QFETCH(QString, notice);
    QCOMPARE(KeptFileNotice(state, {"not kept", "fresh start", "rewritten"}), notice);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], HoldLockCommand) == 0)
        return RunLockHolder(QFile::decodeName(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], KeepWordCommand) == 0)
        return RunWordKeeper(QFile::decodeName(argv[2]));
    TestKeptFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keptfile.moc"
