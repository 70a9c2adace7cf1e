/*
 * Checks that the options of a window survive the trip to and from an INI text: which bytes
 * ReadSettings accepts, which text SettingsText and WriteSettings produce, and what both do when
 * the path is no ordinary file. The tests work on a FakeWindow and judge a read by the names of
 * the actions left checked in its mode, player and level groups. Most of them put Kadrel.ini in a
 * temporary folder of their own, so they share no state and can run alone. The two large tables
 * drive readFile and writtenText, and writtenFileReadsBack joins the two directions. One test also
 * measures the process's peak memory through Linux's /proc and is skipped where that is not
 * available.
 */
#include "KadrelSettings.h"
#include "SettingsFakeWindow.h"
#include "TestFiles.h"
#include "TovkLists.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

#include <memory>
#include <optional>

using namespace kadrel;
using kadrel::test::FakeWindow;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

// Qt Test runs the private slots as tests and uses a slot named with _data only to fill the table
// of the slot it is named after. A new test therefore has to be declared here as a slot, or it
// compiles without ever running.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void readFile_data();
    void readFile();
    void noFile();
    void directoryCountsAsNoFile();
    void pipeCountsAsNoFile();
    void unreadableFileThrowsBeforeAnyChange();
    void hugeFileReadsInLittleMemory();

    void writtenText_data();
    void writtenText();
    void writeReplacesTheWholeFile();
    void writtenFileReadsBack();
    void failingSaveReturnsFalse();

    void settingsFileBesideTheProgram();
};

// The form starts with DiagonalMode, OnePlayer and Level1 checked. A row that expects one of these
// after the file gave something else shows that the value was refused or never reached, so new
// refusal rows should use values other than the defaults.
void TestSettings::readFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("level");

    const QString diagonal = QStringLiteral("DiagonalMode"), one = QStringLiteral("OnePlayer"),
                  two = QStringLiteral("TwoPlayers"), level1 = QStringLiteral("Level1");
    QTest::newRow("as written") << QByteArray(
                                       "[Options]\r\nForbidden=Border\r\nPlayers=2\r\nLevel=4\r\n")
                                << QStringLiteral("BorderMode") << two << QStringLiteral("Level4");
    // An accepted value is the action's name without its "Mode" ending: Forbidden=Border checks
    // BorderMode. Players and Level are absent here, so those two groups keep their defaults.
    for (const char* mode :
         {"Diagonal", "Vertical", "Horizontal", "CenterAndBorder", "Border", "Custom"})
        QTest::addRow("mode %s", mode) << "[Options]\nForbidden=" + QByteArray(mode) + "\n"
                                       << QString::fromLatin1(mode) + "Mode" << one << level1;
    QTest::newRow("letter case") << QByteArray(
                                        "[options]\nforbidden=vertical\nPLAYERS=2\nlEVEL=3\n")
                                 << QStringLiteral("VerticalMode") << two
                                 << QStringLiteral("Level3");
    QTest::newRow("LF only") << QByteArray("[Options]\nForbidden=Horizontal\nPlayers=2\nLevel=2\n")
                             << QStringLiteral("HorizontalMode") << two << QStringLiteral("Level2");
    // A single carriage return also ends a line, and the last line counts without any line end:
    // Level=2 is the end of the file.
    QTest::newRow("CR only") << QByteArray("[Options]\rForbidden=Horizontal\rLevel=2")
                             << QStringLiteral("HorizontalMode") << one << QStringLiteral("Level2");
    QTest::newRow("no section") << QByteArray("Forbidden=Border\nPlayers=2\nLevel=4\n") << diagonal
                                << one << level1;
    QTest::newRow("blank before the header")
        << QByteArray(" [Options]\nForbidden=Border\n") << diagonal << one << level1;
    QTest::newRow("blank after the header")
        << QByteArray("[Options] \nForbidden=Border\n") << diagonal << one << level1;
    // The key is compared with its blank included, so "Level " is not Level and the line has no
    // effect.
    QTest::newRow("blank before =")
        << QByteArray("[Options]\nForbidden =Border\nPlayers =2\nLevel =2\n") << diagonal << one
        << level1;
    QTest::newRow("blank after =")
        << QByteArray("[Options]\nForbidden= Border\nLevel= 5\n") << diagonal << one << level1;
    QTest::newRow("blank after the value")
        << QByteArray("[Options]\nForbidden=Border \nLevel=5 \n") << diagonal << one << level1;
    // The mode has to be one of the six words exactly. The Level=3 that follows shows that a
    // refused mode does not stop the reading of the other keys.
    for (const char* value :
         {"Foo", "Level", "BigMenu", "MenuDiagonal", "Decoy", "", "Level6", "DiagonalMode", "Two"})
        QTest::addRow("mode value '%s'", value)
            << "[Options]\nForbidden=" + QByteArray(value) + "\nLevel=3\n"
            << diagonal << one << QStringLiteral("Level3");
    // A level is one bare digit from 1 to 5. Unlike Players, it is not read as a number: "+5" and
    // " 5" are refused and leave Level1. Forbidden=Custom after it must still be taken.
    for (const char* value : {"01", "7", "", "0", "6", "Mode", " 5", "5 ", "+5", "1Mode"})
        QTest::addRow("level value '%s'", value)
            << "[Options]\nLevel=" + QByteArray(value) + "\nForbidden=Custom\n"
            << QStringLiteral("CustomMode") << one << level1;
    // The upper end of the range: 5 is accepted, while 6 is refused in the rows before.
    QTest::newRow("Level=5") << QByteArray("[Options]\nLevel=5\n") << diagonal << one
                             << QStringLiteral("Level5");
    // Anything but a well-formed number equal to 2 means one player. 4294967298 is 2^32 + 2 and
    // 0x100000002 is the same number in hexadecimal: cut to 32 bits both would become 2, so the
    // reader has to notice the overflow. A blank after the digits, a tab before them, or a sign
    // after the prefix also spoils the number.
    for (const char* value :
         {"3",    "abc", "",    "-2",  "2 ",  "1",    "0x",   "$",          "x",           "2a",
          "0x2g", "+",   "--2", "2.0", "$-2", "-0x2", "0x-2", "4294967298", "0x100000002", "\t2"})
        QTest::addRow("players '%s'", value) << "[Options]\nPlayers=" + QByteArray(value) + "\n"
                                             << diagonal << one << level1;
    // The number may have leading spaces, then a plus sign, then a hexadecimal prefix ($, x, X, 0x
    // or 0X), then leading zeros. "+0x2" goes through sign, prefix and digit and gives 2, hence
    // two players.
    for (const char* value :
         {"2", "02", "+2", " 2", "   +002", "0x2", "0X2", "$2", "x2", "X2", "$02", "+$2", "+0x2"})
        QTest::addRow("players '%s'", value) << "[Options]\nPlayers=" + QByteArray(value) + "\n"
                                             << diagonal << two << level1;
    QTest::newRow("keys before the header")
        << QByteArray("Forbidden=Border\nPlayers=2\n[Options]\nLevel=2\n") << diagonal << one
        << QStringLiteral("Level2");
    QTest::newRow("keys after the next section")
        << QByteArray("[Options]\nLevel=2\n[Other]\nForbidden=Border\nPlayers=2\n") << diagonal
        << one << QStringLiteral("Level2");
    // A line that begins with [ closes the section even without a name or a closing bracket, so
    // the Border after it is not seen.
    QTest::newRow("a lone [ ends the section")
        << QByteArray("[Options]\nLevel=2\n[\nForbidden=Border\n") << diagonal << one
        << QStringLiteral("Level2");
    QTest::newRow("a [ anywhere else does not") << QByteArray("[Options]\n x[\nForbidden=Border\n")
                                                << QStringLiteral("BorderMode") << one << level1;
    // Keys are matched without regard to case, so the second line is a repeat of the first and
    // loses to it.
    QTest::newRow("first key counts")
        << QByteArray("[Options]\nForbidden=Border\nforbidden=Vertical\n")
        << QStringLiteral("BorderMode") << one << level1;
    // The search for a key stops at its first line, before the value is judged. Level=9 is
    // refused, and Level=2 is not tried in its place, so Level1 stays.
    QTest::newRow("first key counts, even when not accepted")
        << QByteArray("[Options]\nForbidden=Foo\nForbidden=Vertical\nLevel=9\nLevel=2\n")
        << diagonal << one << level1;
    QTest::newRow("second [Options] ignored")
        << QByteArray("[Options]\nLevel=2\n[OPTIONS]\nLevel=3\nForbidden=Border\n") << diagonal
        << one << QStringLiteral("Level2");
    // The first [Options] is the one that counts even when it holds nothing; Level=3 under the
    // second is not used.
    QTest::newRow("empty first section")
        << QByteArray("[Options]\n[Options]\nLevel=3\n") << diagonal << one << level1;
    // A bare "Level" does not count as the first line of that key, so it does not hide Level=3.
    QTest::newRow("line without = skipped")
        << QByteArray("[Options]\nLevel\nLevel=3\n") << diagonal << one << QStringLiteral("Level3");
    // The value here is "3=4", which is no level; it is not cut at the second equals sign.
    QTest::newRow("value up to the end of the line")
        << QByteArray("[Options]\nLevel=3=4\n") << diagonal << one << level1;
    QTest::newRow("zero byte ends the text") << QByteArray("[Options]\nLevel=4\n\0Players=2\n", 27)
                                             << diagonal << one << QStringLiteral("Level4");
    QTest::newRow("other sections around")
        << QByteArray("; comment\r\n[Main]\r\nLevel=2\r\n\r\n[Options]\r\nPlayers=2\r\n\r\n"
                      "[End]\r\nLevel=3\r\n")
        << diagonal << two << level1;
    QTest::newRow("empty file") << QByteArray() << diagonal << one << level1;
}

void TestSettings::readFile() {
    QFETCH(QByteArray, content);
    QFETCH(QString, mode);
    QFETCH(QString, players);
    QFETCH(QString, level);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    WriteFile(path, content);

    FakeWindow window;
    ReadSettings(&window, path);
    QCOMPARE(window.Checked(window.modes), mode);
    QCOMPARE(window.Checked(window.players), players);
    QCOMPARE(window.Checked(window.levels), level);
}

void TestSettings::noFile() {
    QTemporaryDir dir;
    FakeWindow window;
    // Level3 is not the default, so a reader that put the defaults back when the file is missing
    // would be caught.
    window.Named<QAction>("Level3")->setChecked(true);
    ReadSettings(&window, dir.filePath(QStringLiteral("Kadrel.ini")));
    QCOMPARE(window.Checked(window.modes), QStringLiteral("DiagonalMode"));
    QCOMPARE(window.Checked(window.players), QStringLiteral("OnePlayer"));
    QCOMPARE(window.Checked(window.levels), QStringLiteral("Level3"));
}

void TestSettings::directoryCountsAsNoFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kadrel.ini")));
    FakeWindow window;
    ReadSettings(&window, path);
    QCOMPARE(window.Checked(window.levels), QStringLiteral("Level1"));
}

void TestSettings::pipeCountsAsNoFile() {
    // Opening a pipe with no writer would wait for ever.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        QSKIP("no named pipes here");
    FakeWindow window;
    ReadSettings(&window, path);
    QCOMPARE(window.Checked(window.levels), QStringLiteral("Level1"));
}

void TestSettings::unreadableFileThrowsBeforeAnyChange() {
    // A regular file that opens but cannot be read, even by root: reading
    // the process's own memory from offset 0 fails.
    const QString path = QStringLiteral("/proc/self/mem");
    // The file has to pass as a regular one, otherwise it would be treated like the folder and the
    // pipe above and no error would be raised.
    if (!QFileInfo(path).isFile())
        QSKIP("no /proc/self/mem here");
    FakeWindow window;
    // A level other than the default, so that both a reset and a partial read would show in the
    // last comparison.
    window.Named<QAction>("Level2")->setChecked(true);
    try {
        ReadSettings(&window, path);
        QFAIL("no error");
    } catch (const tovk::EFOpenError& error) {
        QCOMPARE(error.Message(), QStringLiteral("Impossible d'ouvrir le fichier "
                                                 "\"/proc/self/mem\". Erreur d'entrée-sortie"));
    }
    QCOMPARE(window.Checked(window.levels), QStringLiteral("Level2"));
}

namespace {

// The peak of the process's resident memory since the last reset, in KiB
// (Linux: VmHWM, reset by writing 5 to clear_refs).
std::optional<qint64> PeakMemoryKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // For a line such as "VmHWM:    5320 kB", mid(6) drops the label, trimmed() the padding, and
    // the first word gives 5320. Without such a line the result is empty and the caller skips its
    // test.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return std::nullopt;
}

bool ResetPeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // QFile buffers the byte and hands it to the kernel when clearRefs is closed on return, so the
    // reset is done before the caller takes its first figure.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

void TestSettings::hugeFileReadsInLittleMemory() {
    // 20 MB of line breaks before the section: the reader keeps none of them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    {
        // The inner block closes the file, which flushes the last bytes, and frees the 1 MiB
        // buffer before the peak is reset.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray breaks(1 << 20, '\n');
        for (int megabyte = 0; megabyte < 20; ++megabyte)
            QCOMPARE(file.write(breaks), breaks.size());
        file.write("[Options]\r\nLevel=3\r\n");
    }
    FakeWindow window;
    // The window is built before the reset, so its own memory is not counted as growth.
    if (!ResetPeakMemory() || !PeakMemoryKiB())
        QSKIP("no peak memory figure here");
    const qint64 before = *PeakMemoryKiB();
    ReadSettings(&window, path);
    // The figure is a peak, so memory that the reader took and gave back is still counted. It is
    // taken before the comparisons, which allocate too.
    const qint64 growth = *PeakMemoryKiB() - before;
    QCOMPARE(window.Checked(window.levels), QStringLiteral("Level3"));
    // The limit is 4096 KiB against 20480 KiB of line breaks: a reader that loaded the whole file
    // would go well past it.
    QVERIFY2(growth < qint64{4} * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(growth)));
}

void TestSettings::writtenText_data() {
    QTest::addColumn<QStringList>("check");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("form defaults") << QStringList()
                                   << QByteArray("[Options]\r\nForbidden=Diagonal\r\nPlayers=1\r\n"
                                                 "Level=1\r\n");
    QTest::newRow("border, two, level 4")
        << QStringList{"BorderMode", "TwoPlayers", "Level4"}
        << QByteArray("[Options]\r\nForbidden=Border\r\nPlayers=2\r\nLevel=4\r\n");
    QTest::newRow("custom, level 5")
        << QStringList{"CustomMode", "Level5"}
        << QByteArray("[Options]\r\nForbidden=Custom\r\nPlayers=1\r\nLevel=5\r\n");
    // An action of the mode group that is none of the six: no mode is checked.
    QTest::newRow("no known mode checked")
        << QStringList{"Level6"}
        << QByteArray("[Options]\r\nForbidden=Custom\r\nPlayers=1\r\nLevel=1\r\n");
    // Checking DecoyMode leaves none of the five levels checked. The text then says Level=5, not
    // the form's default of 1, just as a missing mode is written as Custom.
    QTest::newRow("no known level checked")
        << QStringList{"DecoyMode", "VerticalMode"}
        << QByteArray("[Options]\r\nForbidden=Vertical\r\nPlayers=1\r\nLevel=5\r\n");
    QTest::newRow("horizontal, center") << QStringList{"HorizontalMode", "Level2"}
                                        << QByteArray("[Options]\r\nForbidden=Horizontal\r\n"
                                                      "Players=1\r\nLevel=2\r\n");
    QTest::newRow("center and border, level 3")
        << QStringList{"CenterAndBorderMode", "Level3"}
        << QByteArray("[Options]\r\nForbidden=CenterAndBorder\r\nPlayers=1\r\nLevel=3\r\n");
}

void TestSettings::writtenText() {
    QFETCH(QStringList, check);
    QFETCH(QByteArray, expected);

    FakeWindow window;
    // The names are checked in the order of the list, on top of the form's defaults; options that
    // a row does not name are written with their default.
    for (const QString& name : check)
        window.findChild<QAction*>(name)->setChecked(true);
    QCOMPARE(SettingsText(&window), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    QVERIFY(WriteSettings(&window, path));
    // The file must hold the same bytes as SettingsText, with CR LF line ends on any platform.
    QCOMPARE(ReadFile(path), expected);
}

void TestSettings::writeReplacesTheWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    // The old file has another section, an unknown key and more bytes than the new text, so a
    // merge or a missing truncation would leave something behind.
    WriteFile(path, "[Main]\r\nKey=1\r\n[Options]\r\nLevel=3\r\nSound=on\r\n; a long comment that "
                    "is longer than the new file\r\n");
    FakeWindow window;
    QVERIFY(WriteSettings(&window, path));
    QCOMPARE(ReadFile(path), SettingsText(&window));
}

void TestSettings::writtenFileReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kadrel.ini"));
    FakeWindow before;
    // No option here is a default, and the second window knows of them only through the file.
    for (const char* name : {"CenterAndBorderMode", "TwoPlayers", "Level5"})
        before.Named<QAction>(name)->setChecked(true);
    QVERIFY(WriteSettings(&before, path));

    FakeWindow after;
    ReadSettings(&after, path);
    QCOMPARE(after.Checked(after.modes), QStringLiteral("CenterAndBorderMode"));
    QCOMPARE(after.Checked(after.players), QStringLiteral("TwoPlayers"));
    QCOMPARE(after.Checked(after.levels), QStringLiteral("Level5"));
}

// A failed save is reported by the return value, where a failed read throws. Nothing may be left
// changed on disk: the missing folder is not created, and a folder in the file's place stays a
// folder.
void TestSettings::failingSaveReturnsFalse() {
    QTemporaryDir dir;
    FakeWindow window;
    const QString missingDirectory = dir.filePath(QStringLiteral("nowhere/Kadrel.ini"));
    QVERIFY(!WriteSettings(&window, missingDirectory));
    QVERIFY(!QFileInfo::exists(missingDirectory));

    const QString directory = dir.filePath(QStringLiteral("Kadrel.ini"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kadrel.ini")));
    QVERIFY(!WriteSettings(&window, directory));
    QVERIFY(QFileInfo(directory).isDir());
}

// The path depends on the folder of the executable, not on the current folder.
void TestSettings::settingsFileBesideTheProgram() {
    QCOMPARE(SettingsFilePath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/Kadrel.ini"));
}

// The macro creates the application object before the tests run; applicationDirPath needs it. The
// .moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
