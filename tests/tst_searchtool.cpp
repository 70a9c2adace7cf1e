// kadrel-search as a command: its output, its standard error and its exit
// status. The built tool's path comes from KADREL_SEARCH_TOOL.
#include "BoardText.h"
#include "PositionAnalysis.h"

#include <QProcess>
#include <QTest>

using namespace kadrel;
using kadrel::test::BoardFromIndexText;

namespace {

// What one run of the tool left behind. The exit code stays at -1 when the tool did not end
// normally, which no test here accepts.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(qEnvironmentVariable("KADREL_SEARCH_TOOL"), arguments);
    Run run;
    // Covers a tool that does not start, one that crashes and one still running after 60 seconds.
    // The texts stay empty then, so the tests compare the exit code first.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// The analysis as the tool is to print it, written out here from the
// function's results.
QString ExpectedAnalysis(const TBoard& board, CellValue side) {
    // Calls the analysis in the test's own process. A comparison with this text therefore checks
    // how the tool reads its arguments and prints, while the rows worked out by hand check the
    // results themselves.
    const PositionAnalysis analysis = AnalysePosition(board, side);
    QString text;
    for (int cell = 0; cell < CellCount; ++cell) {
        // A cell without a result gets no line, so a board with no results gives an empty text.
        // Lines follow the cell index, column by column: "0 1" is cell 1 and "1 0" is cell 4.
        const auto& result = analysis.cells[cell];
        if (!result)
            continue;
        text += QStringLiteral("%1 %2 ").arg(CellColumn(cell)).arg(CellRow(cell));
        // A draw is printed without its ply, unlike a win or a loss.
        if (result->outcome == MoveOutcome::Draw)
            text += QStringLiteral("draw\n");
        else
            text += QStringLiteral("%1 %2\n")
                        .arg(result->outcome == MoveOutcome::Win ? u"win" : u"loss")
                        .arg(result->ply);
    }
    return text;
}

// Compared character by character, at the start of the help and after an error message. A change
// to the tool's usage text has to be made here as well.
const QString Synopsis = QStringLiteral(
    "usage: kadrel-search [--engine fast|reference] [--start N] [--seed S] [--stats] LEVEL BOARD\n"
    "       kadrel-search --analyse [--to-move X|O] [--stats] BOARD\n"
    "       kadrel-search --help\n");

} // namespace

class TestSearchTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheAnalysis_data();
    void printsTheAnalysis();
    void printsTheAnalysisOfEveryCell_data();
    void printsTheAnalysisOfEveryCell();
    void helpGoesToStandardOutput();
    void badArgumentsGiveTheUsage_data();
    void badArgumentsGiveTheUsage();
    void stillPlaysALevel();
};

void TestSearchTool::initTestCase() {
    // Qt Test runs this slot first and skips the tests if it fails, so a missing path gives one
    // clear message instead of a failure in each test.
    QVERIFY2(!qEnvironmentVariable("KADREL_SEARCH_TOOL").isEmpty(),
             "KADREL_SEARCH_TOOL names the built kadrel-search");
}

// Outputs worked out by hand.
void TestSearchTool::printsTheAnalysis_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    const QString lastCell = QStringLiteral("XOXOXOXOOXOXOX#.");
    QTest::newRow("one cell, O by default") << QStringList{"--analyse", lastCell} << "3 3 win 1\n";
    QTest::newRow("one cell, O") << QStringList{"--analyse", "--to-move", "O", lastCell}
                                 << "3 3 win 1\n";
    // The same last cell wins for O, through (1, 1) and (2, 2), but completes nothing for X. The
    // options also come in the other order here, which must make no difference.
    QTest::newRow("one cell, X") << QStringList{"--to-move", "X", "--analyse", lastCell}
                                 << "3 3 draw\n";
    // Crosses threaten two cells: every circle loses at ply 2.
    QTest::newRow("every cell loses")
        << QStringList{"--analyse", "X..OXO....O...XX"}
        << "0 1 loss 2\n0 2 loss 2\n1 2 loss 2\n1 3 loss 2\n2 0 loss 2\n2 1 loss 2\n"
           "2 3 loss 2\n3 0 loss 2\n3 1 loss 2\n";
    // A finished game is not an error: the tool prints nothing and still exits with 0.
    QTest::newRow("completed line") << QStringList{"--analyse", "XXX.OO.........."} << "";
    QTest::newRow("full board") << QStringList{"--analyse", "XOXOXOXOOXOXOXOX"} << "";
}

void TestSearchTool::printsTheAnalysis() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const Run run = RunTool(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, output);
    QCOMPARE(run.err, QString());
}

void TestSearchTool::printsTheAnalysisOfEveryCell_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("side");
    for (const char* board : {"OX..OX.........#", ".....#....#.....", "X...O#....#...X."})
        for (const char* side : {"X", "O"})
            QTest::addRow("%s, %s to move", board, side) << board << side;
}

void TestSearchTool::printsTheAnalysisOfEveryCell() {
    QFETCH(QString, board);
    QFETCH(QString, side);
    const Run run = RunTool({"--analyse", "--to-move", side, board});
    QCOMPARE(run.exitCode, 0);
    const QString expected = ExpectedAnalysis(BoardFromIndexText(board.toStdString()),
                                              side == QLatin1String("X") ? Cross : Circle);
    // Guards against a comparison of two empty texts, which would pass without testing anything.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(run.out, expected);
}

void TestSearchTool::helpGoesToStandardOutput() {
    const Run run = RunTool({"--help"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(Synopsis), qPrintable(run.out));
    QVERIFY(run.out.contains(QLatin1String("X Y win N | X Y draw | X Y loss N")));
    QCOMPARE(run.err, QString());
}

void TestSearchTool::badArgumentsGiveTheUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString board = QStringLiteral("OX..OX.........#");
    QTest::newRow("no board") << QStringList{"--analyse"} << "expected BOARD";
    // With --analyse the board is the only plain argument, so a level before it is refused.
    QTest::newRow("level and board") << QStringList{"--analyse", "3", board} << "expected BOARD";
    QTest::newRow("bad board") << QStringList{"--analyse", "OX..OX"}
                               << "BOARD must be 16 characters of . # X O";
    QTest::newRow("bad side") << QStringList{"--analyse", "--to-move", "Z", board}
                              << "--to-move takes X or O";
    QTest::newRow("side without analysis")
        << QStringList{"--to-move", "X", "3", board} << "--to-move goes with --analyse";
    QTest::newRow("engine with analysis") << QStringList{"--analyse", "--engine", "fast", board}
                                          << "--analyse takes neither --engine nor --start";
    // Differs from the real option by one letter: a misspelt option must be named in the message,
    // not ignored.
    QTest::newRow("unknown option")
        << QStringList{"--analyze", board} << "unknown option --analyze";
    QTest::newRow("nothing") << QStringList{} << "expected LEVEL and BOARD";
}

void TestSearchTool::badArgumentsGiveTheUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = RunTool(arguments);
    // Status 2 with an empty standard output lets a script tell a wrong call from a result. The
    // message comes first, on a line of its own, and the usage follows it.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("kadrel-search: %1\n").arg(message) + Synopsis);
}

// The computer's move, as before the analysis came.
void TestSearchTool::stillPlaysALevel() {
    // No engine, start cell or seed is given. The move is certain all the same: a circle at (2, 0)
    // completes the line from (0, 0) and (1, 0), the only win at once.
    const Run run = RunTool({"1", "OX..OX.........#"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("move 2 0 value 2 1\n"));
}

QTEST_GUILESS_MAIN(TestSearchTool)
#include "tst_searchtool.moc"
