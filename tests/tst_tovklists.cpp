/*
 * Checks the byte-string lists and the helpers around them: comparing, searching, adding and
 * copying lines, reading text files, the French error texts, the command line list and the owning
 * and borrowing object lists. Much of it is table-driven: a _data slot fills the rows and the slot
 * of the same name runs once for each row. MakeList builds a list of the wanted kind and LinesOf
 * turns a list back into a QByteArrayList, so a single QCOMPARE covers count, order and bytes. The
 * last two tests work on global state, which they set up through its Initialize functions before
 * looking at it.
 */
#include "TovkLists.h"
#include "TovkMaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstring>

using namespace tovk;

namespace {

// How the list under test compares its lines.
enum ListKind { PlainStrings, FoldingList, CaseSensitiveList };

// The kind is an int because the test tables hold it in an int column. The lines go in through Add
// in the order given, so an expected index in a test is the position in the braces.
std::unique_ptr<TStrings> MakeList(int kind, const QByteArrayList& lines) {
    std::unique_ptr<TStrings> list;
    if (kind == PlainStrings) {
        list = std::make_unique<TStrings>();
    } else {
        auto stringList = std::make_unique<TStringList>();
        // Set while the pointer still has the derived type, and before any line is added.
        // FoldingList gives false here, CaseSensitiveList true.
        stringList->CaseSensitive = kind == CaseSensitiveList;
        list = std::move(stringList);
    }
    for (const QByteArray& line : lines)
        list->Add(line);
    return list;
}

// Goes through Count and the index operator alone, so it works for a plain TStrings and for the
// derived lists alike.
QByteArrayList LinesOf(const TStrings& list) {
    QByteArrayList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list[i]);
    return lines;
}

// Each line is its own index, so an expected result such as {"2", "3", "4"} also tells which
// positions were taken.
const QByteArrayList FiveLines = {"0", "1", "2", "3", "4"};

} // namespace

// Qt Test finds the slots by name and runs them in the order declared here. A slot ending in _data
// is not a test of its own: it runs before its namesake to fill the table.
class TestTovkLists : public QObject {
    Q_OBJECT

private slots:
    void sameString_data();
    void sameString();
    void indexOfUsesTheListsComparison();
    void findLine_data();
    void findLine();
    void addLines_data();
    void addLines();
    // Shares the table of addLines, which holds both functions to the same choice of lines for a
    // given start and count. They differ only in what becomes of the lines already in the
    // destination.
    void copyLines_data() { addLines_data(); }
    void copyLines();
    void addLinesFromItself();

    void loadFile_data();
    void loadFile();
    void unreadableFile_data();
    void unreadableFile();

    void fileErrorTexts_data();
    void fileErrorTexts();
    void commandLineParamsSkipTheProgram();
    void polynomLists();
};

// The same eight cases run for each of the three kinds. The kind's number starts the row name, as
// in "2 letter case", which keeps the names apart in the test report.
void TestTovkLists::sameString_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("s1");
    QTest::addColumn<QByteArray>("s2");
    QTest::addColumn<bool>("expected");

    for (int kind : {PlainStrings, FoldingList, CaseSensitiveList}) {
        const QByteArray name = QByteArray::number(kind);
        // Plain strings ignore letter case just as the folding list does; only the case-sensitive
        // list tells "Options" from "OPTIONS".
        const bool folds = kind != CaseSensitiveList;
        QTest::newRow(name + " letter case")
            << kind << QByteArray("Options") << QByteArray("OPTIONS") << folds;
        QTest::newRow(name + " same bytes")
            << kind << QByteArray("Level=5") << QByteArray("Level=5") << true;
        // A null QByteArray and an empty one must count as the same string.
        QTest::newRow(name + " empty") << kind << QByteArray() << QByteArray("") << true;
        QTest::newRow(name + " prefix") << kind << QByteArray("a") << QByteArray("ab") << false;
        // These are the Latin-1 bytes of the two letters. Folding stops at ASCII, so they differ
        // even where letter case is ignored.
        QTest::newRow(name + " e acute vs E acute")
            << kind << QByteArray("\xe9t\xe9") << QByteArray("\xc9t\xc9") << false;
        QTest::newRow(name + " accented bytes kept, t folded")
            << kind << QByteArray("\xe9t\xe9") << QByteArray("\xe9T\xe9") << folds;
        // Bit 5 alone does not make a letter: '[' and '{', '@' and '`' differ.
        QTest::newRow(name + " bracket vs brace")
            << kind << QByteArray("[") << QByteArray("{") << false;
        QTest::newRow(name + " at vs backquote")
            << kind << QByteArray("@") << QByteArray("`") << false;
    }
}

// The list is empty because it only lends its comparison. Both orders are tried, since the answer
// must not depend on which string comes first.
void TestTovkLists::sameString() {
    QFETCH(int, kind);
    QFETCH(QByteArray, s1);
    QFETCH(QByteArray, s2);
    QFETCH(bool, expected);

    const auto list = MakeList(kind, {});
    QCOMPARE(StringsOps::SameString(*list, s1, s2), expected);
    QCOMPARE(StringsOps::SameString(*list, s2, s1), expected);
}

// While folding, both "[options]" and "[Options]" match and the first, at 1, wins. Switching
// CaseSensitive must take effect on the lines already held: the exact spelling is then found at 2,
// and a spelling no line has gives -1. The cast is valid because MakeList creates a TStringList
// for FoldingList.
void TestTovkLists::indexOfUsesTheListsComparison() {
    auto list = MakeList(FoldingList, {"[Main]", "[options]", "[Options]"});
    QCOMPARE(list->IndexOf("[OPTIONS]"), 1);
    static_cast<TStringList&>(*list).CaseSensitive = true;
    QCOMPARE(list->IndexOf("[Options]"), 2);
    QCOMPARE(list->IndexOf("[OPTIONS]"), -1);
}

// Columns count from 1, while start and end are line indexes from 0 with the end included; an end
// of -1 means the last line. Unlike IndexOf, a failed search does not give -1 but the index just
// past the searched range, or the start itself when that lies further on.
void TestTovkLists::findLine_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("expected");

    const QByteArrayList abc = {"a", "b", "c"};
    QTest::newRow("empty text matches the clamped start")
        << int(FoldingList) << abc << QByteArray() << 1 << 1 << -1 << 1;
    QTest::newRow("empty text, negative start")
        << int(FoldingList) << abc << QByteArray() << 1 << -3 << -1 << 0;
    QTest::newRow("empty list, negative start")
        << int(FoldingList) << QByteArrayList() << QByteArray("x") << 1 << -3 << -1 << 0;
    // A start past the last line is not pulled back: the result is 4 although the list has no
    // lines.
    QTest::newRow("empty list, start 4")
        << int(FoldingList) << QByteArrayList() << QByteArray("x") << 1 << 4 << -1 << 4;
    QTest::newRow("start -5 searches from 0")
        << int(FoldingList) << abc << QByteArray("a") << 1 << -5 << -1 << 0;
    QTest::newRow("end = count searches to the last")
        << int(FoldingList) << abc << QByteArray("c") << 1 << 0 << 3 << 2;
    // The end has to be limited to the last line before anything is added to it, as INT_MAX + 1
    // would overflow.
    QTest::newRow("end far beyond")
        << int(FoldingList) << abc << QByteArray("c") << 1 << 0 << INT_MAX << 2;
    QTest::newRow("no match: the count")
        << int(FoldingList) << abc << QByteArray("x") << 1 << 0 << -1 << 3;
    // "c" stands at 2, outside the range 0 to 1, so the 2 returned here means not found. A caller
    // tells the cases apart by comparing the result with its own end.
    QTest::newRow("no match in a limited range: end + 1")
        << int(FoldingList) << abc << QByteArray("c") << 1 << 0 << 1 << 2;
    QTest::newRow("first match wins") << int(FoldingList) << QByteArrayList{"x", "[a", "[b"}
                                      << QByteArray("[") << 1 << 0 << -1 << 1;
    QTest::newRow("start after the match") << int(FoldingList) << QByteArrayList{"[a", "x", "[b"}
                                           << QByteArray("[") << 1 << 1 << -1 << 2;
    QTest::newRow("start beyond the end")
        << int(FoldingList) << abc << QByteArray("a") << 1 << 5 << -1 << 5;
    // An empty range: nothing is searched and the start comes back, although end + 1 is the same
    // number here.
    QTest::newRow("start past a limited end")
        << int(FoldingList) << abc << QByteArray("a") << 1 << 2 << 1 << 2;
    // In "abxcd" the text begins at column 4, so that line does not match; in "abcdef" it begins
    // at column 3 and the "ef" after it is ignored. The text must stand exactly at the column, and
    // need not reach the line's end.
    QTest::newRow("column 3, whatever follows")
        << int(FoldingList) << QByteArrayList{"abxcd", "abcdef"} << QByteArray("cd") << 3 << 0 << -1
        << 1;
    QTest::newRow("column 3, other letter case")
        << int(FoldingList) << QByteArrayList{"abxcd", "abCDef"} << QByteArray("cd") << 3 << 0 << -1
        << 1;
    QTest::newRow("column 3, case-sensitive")
        << int(CaseSensitiveList) << QByteArrayList{"abCD", "abcd"} << QByteArray("cd") << 3 << 0
        << -1 << 1;
    // From column 3 only "c" is left, and part of the text is not a match. The 1 is the line
    // count.
    QTest::newRow("column 3, line too short")
        << int(FoldingList) << QByteArrayList{"abc"} << QByteArray("cd") << 3 << 0 << -1 << 1;
    QTest::newRow("column 0 counts as 1")
        << int(FoldingList) << QByteArrayList{"x", "[O"} << QByteArray("[") << 0 << 0 << -1 << 1;
    // The column must be raised to 1 before it is turned into an offset, because INT_MIN - 1 would
    // overflow.
    QTest::newRow("negative column counts as 1") << int(FoldingList) << QByteArrayList{"x", "[O"}
                                                 << QByteArray("[") << INT_MIN << 0 << -1 << 1;
    QTest::newRow("column past the line end")
        << int(FoldingList) << QByteArrayList{"ab"} << QByteArray("b") << 9 << 0 << -1 << 1;
    // Empty text matches even where the line has no such column, while "b" in the row above does
    // not.
    QTest::newRow("empty text past the line end")
        << int(FoldingList) << QByteArrayList{"ab"} << QByteArray() << 9 << 0 << -1 << 0;
    // With one line in the list, 1 means not found and 0 means found. The next two rows repeat the
    // search with lists that ignore letter case.
    QTest::newRow("header, case-sensitive list")
        << int(CaseSensitiveList) << QByteArrayList{"[options]"} << QByteArray("[Options]") << 1
        << 0 << -1 << 1;
    QTest::newRow("header, folding list") << int(FoldingList) << QByteArrayList{"[options]"}
                                          << QByteArray("[Options]") << 1 << 0 << -1 << 0;
    QTest::newRow("header, plain strings") << int(PlainStrings) << QByteArrayList{"[options]"}
                                           << QByteArray("[Options]") << 1 << 0 << -1 << 0;
    QTest::newRow("accented bytes compare exactly")
        << int(FoldingList) << QByteArrayList{"\xc9t\xc9", "\xe9T\xe9"} << QByteArray("\xe9t\xe9")
        << 1 << 0 << -1 << 1;
}

void TestTovkLists::findLine() {
    QFETCH(int, kind);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, text);
    QFETCH(int, column);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, expected);

    const auto list = MakeList(kind, lines);
    QCOMPARE(StringsOps::FindLine(*list, text, column, start, end), expected);
}

// A negative count means up to the end, and a count that is too large is cut to what is left. A
// start outside the source adds nothing.
void TestTovkLists::addLines_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArrayList>("added"); // from the five-line source

    QTest::newRow("2, 10: to the end") << 2 << 10 << QByteArrayList{"2", "3", "4"};
    QTest::newRow("1, 2") << 1 << 2 << QByteArrayList{"1", "2"};
    QTest::newRow("4, 1: the last") << 4 << 1 << QByteArrayList{"4"};
    QTest::newRow("0, 5: all") << 0 << 5 << FiveLines;
    QTest::newRow("count 0") << 1 << 0 << QByteArrayList();
    QTest::newRow("count -1: to the end") << 1 << -1 << QByteArrayList{"1", "2", "3", "4"};
    QTest::newRow("count -7: to the end") << 3 << -7 << QByteArrayList{"3", "4"};
    QTest::newRow("start = count") << 5 << 1 << QByteArrayList();
    QTest::newRow("start beyond, count -1") << 7 << -1 << QByteArrayList();
    QTest::newRow("negative start") << -1 << 3 << QByteArrayList();
    QTest::newRow("negative start, count -1") << -2 << -1 << QByteArrayList();
    // Adding start and count would overflow an int here, so the limit has to be worked out another
    // way, such as from the lines left: 5 - 3 = 2.
    QTest::newRow("huge count") << 3 << INT_MAX << QByteArrayList{"3", "4"};
    QTest::newRow("huge start and count") << INT_MAX << INT_MAX << QByteArrayList();
}

// The line "kept" shows that new lines go after the old ones, and the last comparison that the
// source stays as it was.
void TestTovkLists::addLines() {
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QByteArrayList, added);

    const auto source = MakeList(FoldingList, FiveLines);
    const auto dest = MakeList(FoldingList, {"kept"});
    StringsOps::AddLines(*dest, *source, start, count);
    QCOMPARE(LinesOf(*dest), QByteArrayList{"kept"} + added);
    QCOMPARE(LinesOf(*source), FiveLines);
}

// The line "cleared" must be gone in every row, also in those that copy nothing, so clearing does
// not depend on the range being valid.
void TestTovkLists::copyLines() {
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QByteArrayList, added);

    const auto source = MakeList(PlainStrings, FiveLines);
    const auto dest = MakeList(PlainStrings, {"cleared"});
    StringsOps::CopyLines(*dest, *source, start, count);
    QCOMPARE(LinesOf(*dest), added);
}

// The range has to be fixed before the first line is added. A loop that asked for the count again
// each time would chase its own additions and never end; here two lines become four.
void TestTovkLists::addLinesFromItself() {
    const auto list = MakeList(FoldingList, {"a", "b"});
    StringsOps::AddLines(*list, *list, 0, -1);
    // The extra parentheses keep the macro from taking the commas in the braces as the ends of its
    // arguments.
    QCOMPARE(LinesOf(*list), (QByteArrayList{"a", "b", "a", "b"}));
}

// CR LF, LF and a lone CR each end one line, even mixed in one file. A break ends a line and does
// not start another, so "a\nb\n" has two lines, not three.
void TestTovkLists::loadFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("lines");

    const QByteArrayList ab = {"a", "b"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << ab;
    QTest::newRow("LF") << QByteArray("a\nb\n") << ab;
    QTest::newRow("CR") << QByteArray("a\rb\r") << ab;
    QTest::newRow("no final break") << QByteArray("a\r\nb") << ab;
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << QByteArrayList{"a", "b", "c", "d"};
    // The first CR ends "a", then CR LF together end the empty line.
    QTest::newRow("CR CR LF: an empty line")
        << QByteArray("a\r\r\nb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("LF CR: two breaks") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("empty file") << QByteArray() << QByteArrayList();
    // An empty file has no lines, but a single break ends one empty line.
    QTest::newRow("one break") << QByteArray("\n") << QByteArrayList{""};
    QTest::newRow("empty line kept before the final break")
        << QByteArray("a\n\n") << QByteArrayList{"a", ""};
    // The length is passed because a QByteArray made from the bare literal would stop at the zero
    // byte and the row would test nothing.
    QTest::newRow("zero byte ends the text") << QByteArray("a\nb\0c\nd", 7) << ab;
    QTest::newRow("zero byte after a break") << QByteArray("a\nb\n\0c", 6) << ab;
    QTest::newRow("zero byte first") << QByteArray("\0a\n", 3) << QByteArrayList();
    // The LF comes after the zero byte, so it is not read as the second half of a CR LF. The CR
    // alone ends the line.
    QTest::newRow("CR before the zero byte") << QByteArray("a\r\0\nb", 5) << QByteArrayList{"a"};
    QTest::newRow("bytes kept as they are")
        << QByteArray(" caf\xe9 = 1 \t\n") << QByteArrayList{" caf\xe9 = 1 \t"};
}

// The file is written without QIODevice::Text, so the breaks reach the disk exactly as the table
// has them. It is closed before reading, which flushes what QFile still buffers.
void TestTovkLists::loadFile() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, lines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("text.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const auto list = TTovkStrings::CreateFromFile(path);
    QVERIFY(list);
    QCOMPARE(LinesOf(*list), lines);
    QVERIFY(!list->CaseSensitive);

    // Read in pieces of every size, a break cut between two pieces included.
    for (std::size_t pieceSize = 1; pieceSize <= std::size_t(content.size()) + 1; ++pieceSize) {
        // The largest size is one more than the content, so the whole file also fits in a single
        // piece and the empty file still gets one pass. With size 1, every CR LF is cut between
        // two pieces.
        QByteArrayList pieces;
        TTextFileReader(path, pieceSize).ReadLines([&pieces](const QByteArray& line) {
            pieces.append(line);
        });
        QCOMPARE(pieces, lines);
    }
}

// A missing file and a missing directory on the way to it share one text. On Linux a directory can
// be opened for reading and fails only when read, yet the same exception is expected for it.
void TestTovkLists::unreadableFile_data() {
    QTest::addColumn<QString>("relativePath"); // inside a fresh temporary directory
    QTest::addColumn<QString>("reason");
    const QString missing = QStringLiteral("Fichier ou dossier introuvable");
    QTest::newRow("missing file") << QStringLiteral("missing.ini") << missing;
    QTest::newRow("missing directory") << QStringLiteral("nowhere/Kadrel.ini") << missing;
    QTest::newRow("a directory") << QStringLiteral("folder") << QStringLiteral("C'est un dossier");
}

void TestTovkLists::unreadableFile() {
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(relativePath);
    const QString prefix = QStringLiteral("Impossible d'ouvrir le fichier \"") +
                           QDir::toNativeSeparators(path) + QStringLiteral("\". ");
    try {
        // If nothing is thrown, QFAIL on the next line records the failure and leaves the test.
        TTovkStrings::CreateFromFile(path);
        QFAIL("no error");
    } catch (const EFOpenError& error) {
        // The whole message is compared, path and quotes included. The next line requires what()
        // to hold the same message in UTF-8, so the accents of the French texts survive there.
        QCOMPARE(error.Message(), prefix + reason);
        QCOMPARE(QByteArray(error.what()), error.Message().toUtf8());
    }
}

void TestTovkLists::fileErrorTexts_data() {
    QTest::addColumn<int>("errnum");
    QTest::addColumn<QString>("text");
    QTest::newRow("permission") << EACCES << QStringLiteral("Permission refusée");
    QTest::newRow("no space") << ENOSPC << QStringLiteral("Plus de place sur le disque");
    QTest::newRow("too many files") << EMFILE << QStringLiteral("Trop de fichiers ouverts");
    QTest::newRow("read-only file system")
        << EROFS << QStringLiteral("Système de fichiers en lecture seule");
    // The rest keeps the system's own text.
    QTest::newRow("another error") << EXDEV << QString::fromLocal8Bit(std::strerror(EXDEV));
}

void TestTovkLists::fileErrorTexts() {
    QFETCH(int, errnum);
    QFETCH(QString, text);
    QCOMPARE(FileErrorText(errnum), text);
}

// The program's name is dropped and the rest kept byte for byte: a byte that is not valid UTF-8
// stays, and an empty argument still counts as one.
void TestTovkLists::commandLineParamsSkipTheProgram() {
    const char* const argv[] = {"/usr/bin/kadrel", "-x", "caf\xe9", ""};
    InitializeLists(4, argv);
    QCOMPARE(LinesOf(CommandLineParams), (QByteArrayList{"-x", "caf\xe9", ""}));
    // A second call must replace the earlier parameters, not add to them.
    InitializeLists(QStringList{QStringLiteral("kadrel"), QStringLiteral("one")});
    QCOMPARE(LinesOf(CommandLineParams), QByteArrayList{"one"});
    // The array still holds four strings, but the count says one, the program itself, so the list
    // ends up empty.
    InitializeLists(1, argv);
    QCOMPARE(CommandLineParams.Count(), 0);
}

namespace {
// Counts its own destruction in the test's variable, which must therefore outlive the items.
struct CountedItem : TMathObject {
    explicit CountedItem(int& destroyed) : destroyed_(destroyed) {}
    ~CountedItem() override { ++destroyed_; }
    int& destroyed_;
};
} // namespace

void TestTovkLists::polynomLists() {
    // Declared before `kept`, so it still exists when `kept` is destroyed at the end of the
    // function and raises it once more.
    int destroyed = 0;
    CountedItem kept(destroyed);
    {
        // The inner block ends the lives of both lists, so the count can be checked afterwards.
        // The borrowing list must leave its item alone: `kept` is on the stack, and deleting it
        // would be undefined.
        TPolynomList owning(true), borrowing(false);
        owning.List().Add(new CountedItem(destroyed));
        borrowing.List().Add(&kept);
        QCOMPARE(owning.List().Count(), 1);
    }
    QCOMPARE(destroyed, 1); // the owned item only

    InitializeMaths();
    // The two global lists must be separate objects, and neither may own what is put in it. After
    // FinalizeMaths both pointers must be null, not left dangling.
    QVERIFY(PolynomList1 && PolynomList2 && PolynomList1 != PolynomList2);
    QVERIFY(!PolynomList1->List().OwnsObjects());
    QVERIFY(!PolynomList2->List().OwnsObjects());
    FinalizeMaths();
    QVERIFY(!PolynomList1 && !PolynomList2);
}

// Creates only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestTovkLists)
#include "tst_tovklists.moc"
