// Saving a file whole, in each kind of folder and file a player may have: a
// folder of their own, a shared copy whose folder belongs to someone else
// while the file is theirs to write, and a file nobody may write.
//
// Permission bits do not stop root, so when the tests run as root each save
// runs as the unprivileged user "nobody", in a copy of this program started
// through runuser (the copy lives in a scratch folder that nobody can reach).
#include "TestFiles.h"
#include "TovkFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

namespace {

const QByteArray OldContent = "old content\r\n";
const QByteArray NewContent = "new content, longer than the old one\r\n";

constexpr QFile::Permissions ReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions WriteAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
constexpr QFile::Permissions ExecAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

const char* const SaveCommand = "--save";

bool IsRoot() {
    return ::geteuid() == 0;
}

ino_t InodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestTovkFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void saves_data();
    void saves();

private:
    // Saves as an unprivileged user: in this process, or as nobody for root.
    bool SaveUnprivileged(const QString& path, const QByteArray& content);

    QTemporaryDir programFolder_;
    QString program_;
};

void TestTovkFiles::initTestCase() {
    if (!IsRoot())
        return;
    // A copy of this program that nobody may run, whatever the folders above
    // the build tree allow.
    QVERIFY(programFolder_.isValid());
    QVERIFY(QFile::setPermissions(programFolder_.path(), ReadAll | ExecAll | QFile::WriteOwner));
    program_ = programFolder_.filePath(QStringLiteral("saver"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program_));
    QVERIFY(QFile::setPermissions(program_, ReadAll | ExecAll));
}

bool TestTovkFiles::SaveUnprivileged(const QString& path, const QByteArray& content) {
    if (!IsRoot())
        return tovk::SaveFileWhole(path, content);
    QProcess saver;
    saver.start(QStringLiteral("runuser"),
                {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program_,
                 QString::fromLatin1(SaveCommand), path, QString::fromLatin1(content.toHex())});
    if (!saver.waitForFinished(60000))
        qWarning("the saver did not end");
    if (saver.exitStatus() != QProcess::NormalExit || saver.exitCode() > 1)
        qWarning("saver: %s", saver.readAllStandardError().constData());
    return saver.exitStatus() == QProcess::NormalExit && saver.exitCode() == 0;
}

void TestTovkFiles::saves_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("inPlace"); // the same file, rewritten: its owner stays
    QTest::newRow("own folder, new file") << true << false << false << true << false;
    QTest::newRow("own folder, old file replaced") << true << true << true << true << false;
    QTest::newRow("shared folder, writable file: in place")
        << false << true << true << true << true;
    QTest::newRow("shared folder, no file") << false << false << false << false << false;
    QTest::newRow("read-only file in own folder") << true << true << false << false << true;
    QTest::newRow("read-only file in shared folder") << false << true << false << false << true;
}

void TestTovkFiles::saves() {
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileExists);
    QFETCH(bool, fileWritable);
    QFETCH(bool, saved);
    QFETCH(bool, inPlace);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Kadrel.ini"));
    if (fileExists) {
        WriteFile(path, OldContent);
        QVERIFY(QFile::setPermissions(path, fileWritable ? ReadAll | WriteAll : ReadAll));
    }
    const ino_t before = InodeOf(path);
    QVERIFY(QFile::setPermissions(
        folder.path(), ReadAll | ExecAll | (folderWritable ? WriteAll : QFile::Permissions())));

    const bool result = SaveUnprivileged(path, NewContent);
    QVERIFY(QFile::setPermissions(folder.path(), ReadAll | ExecAll | WriteAll)); // to clean up

    QCOMPARE(result, saved);
    if (saved)
        QCOMPARE(ReadFile(path), NewContent);
    else if (fileExists)
        QCOMPARE(ReadFile(path), OldContent);
    else
        QVERIFY(!QFile::exists(path));
    if (inPlace)
        QCOMPARE(InodeOf(path), before);
    // No temporary file is left behind.
    QCOMPARE(FilesIn(folder.path()),
             QFile::exists(path) ? QStringList{QStringLiteral("Kadrel.ini")} : QStringList{});
}

int main(int argc, char** argv) {
    // The saver's side: --save PATH HEX-CONTENT; exit 0 when saved, 1 when not.
    if (argc == 4 && qstrcmp(argv[1], SaveCommand) == 0)
        return tovk::SaveFileWhole(QFile::decodeName(argv[2]), QByteArray::fromHex(argv[3])) ? 0
                                                                                             : 1;
    QCoreApplication app(argc, argv);
    TestTovkFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tovkfiles.moc"
