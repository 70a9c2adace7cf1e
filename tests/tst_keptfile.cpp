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
struct WordsFormat {
    using Content = QStringList;
    static constexpr qint64 MaxSize = 64;
    static std::optional<QStringList> Read(const QByteArray& text) {
        QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
        if (lines.size() < 2 || lines.takeFirst() != QStringLiteral("KeptWords 1") ||
            lines.takeLast() != QString())
            return std::nullopt;
        return lines;
    }
    static QByteArray Text(const QStringList& words) {
        QByteArray text = "KeptWords 1\n";
        for (const QString& word : words)
            text += word.toUtf8() + '\n';
        return text;
    }
};
using TWordsFile = TKeptFile<WordsFormat>;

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
const QByteArray SomeText = WordsFormat::Text(Some);
const QByteArray DamagedText = "KeptWords one\nalpha\n";
// Well formed, but one byte over the format's limit: it is not read.
const QByteArray TooLargeText =
    SomeText + QByteArray(WordsFormat::MaxSize - SomeText.size() + 1, '#');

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
    TWordsFile file(path);
    file.Open();
    const KeptFileState opened = file.State();
    const TWordsFile::Saved saved = file.Keep(Adding(QStringLiteral("zulu")));
    for (const QString& line : {QString::number(int(opened)), file.Loaded().join(' '),
                                QString::number(int(saved.outcome)),
                                QString::number(int(file.State())), saved.content.join(' ')})
        std::cout << line.toStdString() << '\n';
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(kadrel::KeptFileState)
Q_DECLARE_METATYPE(kadrel::SaveOutcome)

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
    // What stands at the file's place when it is opened: "absent", "words"
    // (Some), "damaged", "too large" or "folder".
    QTest::addColumn<QString>("before");
    // What stands in the way from the opening to the first save, gone before
    // the next one: "none"; "read-only"; "lock" (held by another copy),
    // "process lock" (by another process), "dead lock" (left by a process that
    // died); "names taken" (the first two set-aside names), "all names
    // taken"; after the opening: "damaged later", "removed later", "other
    // writer" (another copy keeps "yankee").
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<State>("atOpen");
    QTest::addColumn<QStringList>("loaded");
    // The first save, which keeps "zulu": its outcome, the state then, what
    // the owner shows, what the file holds and the name of the file set aside
    // (after the file's own), if any.
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<State>("afterKeep");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("setAside");
    // The outcome of the next save, the trouble gone.
    QTest::addColumn<Outcome>("then");

    const QStringList zulu = {"zulu"};
    const QStringList someAndZulu = {"alpha", "bravo", "zulu"};
    const QByteArray zuluText = WordsFormat::Text(zulu);
    const QByteArray unreadable = "<unreadable>";
    QTest::newRow("a missing file") << "absent"
                                    << "none" << State::Kept << QStringList() << Outcome::Kept
                                    << State::Kept << zulu << zuluText << "" << Outcome::Kept;
    // Each stops root as well as anyone.
    QTest::newRow("a file nobody may write")
        << "words"
        << "read-only" << State::Unkept << Some << Outcome::Unkept << State::Unkept << someAndZulu
        << SomeText << "" << Outcome::Kept;
    QTest::newRow("a folder of that name")
        << "folder"
        << "none" << State::Unusable << QStringList() << Outcome::Unkept << State::Unusable << zulu
        << unreadable << "" << Outcome::Unkept;
    // Nothing is written while another copy holds the lock, but what the file
    // holds is seen all the same (every copy replaces it whole in one step).
    QTest::newRow("a lock held by another copy")
        << "words"
        << "lock" << State::Kept << Some << Outcome::Unkept << State::Unkept << someAndZulu
        << SomeText << "" << Outcome::Kept;
    QTest::newRow("a lock held by another process")
        << "words"
        << "process lock" << State::Kept << Some << Outcome::Unkept << State::Unkept << someAndZulu
        << SomeText << "" << Outcome::Kept;
    // A dead process's lock is taken over at once.
    QTest::newRow("a lock left by a process that died")
        << "words"
        << "dead lock" << State::Kept << Some << Outcome::Kept << State::Kept << someAndZulu
        << WordsFormat::Text(someAndZulu) << "" << Outcome::Kept;
    // A fresh start, written; the owner goes on saying so.
    QTest::newRow("a damaged file")
        << "damaged"
        << "none" << State::SetAside << QStringList() << Outcome::Kept << State::SetAside << zulu
        << zuluText << ".illisible" << Outcome::Kept;
    QTest::newRow("a file too large")
        << "too large"
        << "none" << State::SetAside << QStringList() << Outcome::Kept << State::SetAside << zulu
        << zuluText << ".illisible" << Outcome::Kept;
    QTest::newRow("a set-aside name already taken")
        << "damaged"
        << "names taken" << State::SetAside << QStringList() << Outcome::Kept << State::SetAside
        << zulu << zuluText << ".illisible-3" << Outcome::Kept;
    QTest::newRow("a damaged file whose set-aside names are all taken")
        << "damaged"
        << "all names taken" << State::Unusable << QStringList() << Outcome::Unkept
        << State::Unusable << zulu << DamagedText << "" << Outcome::Unkept;
    // Another copy may be setting that very file aside and writing it anew:
    // it is set aside only by a save that holds the lock.
    QTest::newRow("a damaged file while another copy holds the lock")
        << "damaged"
        << "lock" << State::Unkept << QStringList() << Outcome::Unkept << State::Unkept << zulu
        << DamagedText << "" << Outcome::Rewritten;
    QTest::newRow("a file damaged after it was opened")
        << "words"
        << "damaged later" << State::Kept << Some << Outcome::Rewritten << State::Rewritten << zulu
        << zuluText << ".illisible" << Outcome::Kept;
    QTest::newRow("a file removed after it was opened")
        << "words"
        << "removed later" << State::Kept << Some << Outcome::Kept << State::Kept << zulu
        << zuluText << "" << Outcome::Kept;
    const QStringList all = {"alpha", "bravo", "yankee", "zulu"};
    QTest::newRow("two writers") << "words"
                                 << "other writer" << State::Kept << Some << Outcome::Kept
                                 << State::Kept << all << WordsFormat::Text(all) << ""
                                 << Outcome::Kept;
}

void TestKeptFile::waysToFail() {
    QFETCH(QString, before);
    QFETCH(QString, trouble);
    QFETCH(KeptFileState, atOpen);
    QFETCH(QStringList, loaded);
    QFETCH(SaveOutcome, outcome);
    QFETCH(KeptFileState, afterKeep);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, file);
    QFETCH(QString, setAside);
    QFETCH(SaveOutcome, then);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.words"));
    // The last damaged content at the file's place: what a set-aside file holds.
    QByteArray damaged = before == "too large" ? TooLargeText : DamagedText;
    if (before == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kadrel.words")));
    else if (before != "absent")
        WriteFile(path, before == "words" ? SomeText : damaged);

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
    } else if (trouble == "names taken" || trouble == "all names taken") {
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
    if (!setAside.isEmpty())
        entries << "Kadrel.words" + setAside;
    entries.removeDuplicates();
    entries.sort();

    TWordsFile kept(path, TestLockWait);
    kept.Open();
    QCOMPARE(kept.State(), atOpen);
    QCOMPARE(kept.Loaded(), loaded);

    if (trouble == "damaged later") {
        damaged = "garbage";
        WriteFile(path, damaged);
    } else if (trouble == "removed later") {
        QVERIFY(QFile::remove(path));
    } else if (trouble == "other writer") {
        TWordsFile other(path, TestLockWait);
        QCOMPARE(other.Keep(Adding(QStringLiteral("yankee"))).outcome, SaveOutcome::Kept);
    }
    const TWordsFile::Saved saved = kept.Keep(Adding(QStringLiteral("zulu")));
    QCOMPARE(saved.outcome, outcome);
    QCOMPARE(kept.State(), afterKeep);
    QCOMPARE(saved.content, shown);
    QCOMPARE(ReadFile(path), file);
    if (!setAside.isEmpty())
        QCOMPARE(ReadFile(path + setAside), damaged);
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
    QCOMPARE(kept.Keep(Adding(QStringLiteral("zulu"))).outcome, then);
    if (then == SaveOutcome::Rewritten)
        QCOMPARE(ReadFile(path + ".illisible"), damaged);
    if (then != SaveOutcome::Unkept)
        QCOMPARE(ReadFile(path), WordsFormat::Text(shown));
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
    TWordsFile empty(path);
    const auto nothing = [](const std::optional<QStringList>& keptNow) {
        return keptNow.value_or(QStringList{});
    };
    QCOMPARE(empty.Keep(nothing).outcome, SaveOutcome::Kept);
    QCOMPARE(Entries(dir.path()), QStringList());
    // A file that already holds the merge is kept as it is, even one that
    // could not be written.
    WriteFile(path, SomeText);
    QVERIFY(QFile::setPermissions(path, ReadAll));
    TWordsFile file(path);
    file.Open();
    QCOMPARE(file.Keep(Adding(QStringLiteral("alpha"))).outcome, SaveOutcome::Kept);
    QCOMPARE(ReadFile(path), SomeText);
}

void TestKeptFile::noFolderKeepsNothing() {
    TWordsFile file{QString()};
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
