// A save of the settings file that fails must leave the old file whole: the
// new content is written beside it and takes its place in one step, or not at
// all.
#include "FileSizeLimit.h"
#include "KadrelSettings.h"
#include "SettingsFakeWindow.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;
using kadrel::test::FakeWindow;
using kadrel::test::FileSizeLimit;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

namespace {

const QByteArray OldContent = "[Options]\r\nForbidden=Border\r\nPlayers=2\r\nLevel=4\r\n";

// Every change of the window from the form's checks, so that the new file
// would differ from the old one.
void CheckOtherOptions(FakeWindow& window) {
    for (const char* name : {"CenterAndBorderMode", "OnePlayer", "Level2"})
        window.Named<QAction>(name)->setChecked(true);
}

} // namespace

class TestSettingsSave : public QObject {
    Q_OBJECT

private slots:
    void failedWriteKeepsTheOldFileWhole();
    void readOnlyFileIsLeftAsItIs();
};

void TestSettingsSave::failedWriteKeepsTheOldFileWhole() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    WriteFile(path, OldContent);
    FakeWindow window;
    CheckOtherOptions(window);

    bool written = true;
    {
        // Fewer bytes than the new content: its write fails part way.
        FileSizeLimit limit(8);
        QVERIFY(limit.Applied());
        try {
            written = WriteSettings(&window, path);
        } catch (...) {
            QFAIL("a failing save threw");
        }
    }
    QVERIFY(!written);
    QCOMPARE(ReadFile(path), OldContent);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Kadrel.ini")});

    // Once the disk takes it again, the next save succeeds.
    QVERIFY(WriteSettings(&window, path));
    QCOMPARE(ReadFile(path), SettingsText(&window));
}

void TestSettingsSave::readOnlyFileIsLeftAsItIs() {
    // Changes made during a run with a read-only settings file are lost,
    // whoever runs the program, root included.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    WriteFile(path, OldContent);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    FakeWindow window;
    CheckOtherOptions(window);
    QVERIFY(!WriteSettings(&window, path));
    QCOMPARE(ReadFile(path), OldContent);
    QVERIFY(!(QFile::permissions(path) & QFile::WriteOwner));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Kadrel.ini")});
}

QTEST_MAIN(TestSettingsSave)
#include "tst_settingssave.moc"
