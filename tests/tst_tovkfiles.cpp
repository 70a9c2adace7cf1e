// Saving a file whole, in each kind of folder and file a player may have: a
// folder of their own, a shared copy whose folder belongs to someone else
// while the file is theirs to write, and a file nobody may write.
//
// Permission bits do not stop root, so when the tests run as root each save
// runs as the unprivileged user "nobody", in a copy of this program
// (UnprivilegedCopy).
#include "TestFiles.h"
#include "TovkFiles.h"
#include "Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using kadrel::test::ReadFile;
using kadrel::test::UnprivilegedCopy;
using kadrel::test::WriteFile;

namespace {

const QByteArray OldContent = "old content\r\n";
const QByteArray NewContent = "new content, longer than the old one\r\n";

constexpr QFile::Permissions ReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions WriteAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
constexpr QFile::Permissions ExecAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

const char* const SaveCommand = "--save";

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

    UnprivilegedCopy unprivileged_;
};

void TestTovkFiles::initTestCase() {
    QVERIFY(unprivileged_.Prepare());
}

bool TestTovkFiles::SaveUnprivileged(const QString& path, const QByteArray& content) {
    if (!UnprivilegedCopy::IsRoot())
        return tovk::SaveFileWhole(path, content);
    const int status = unprivileged_.Run(
        {QString::fromLatin1(SaveCommand), path, QString::fromLatin1(content.toHex())});
    if (status != 0 && status != 1)
        qWarning("the saver ended with %d", status);
    return status == 0;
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
