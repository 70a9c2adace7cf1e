// How the player likes to see the board, without a window: the text of the
// view file, read leniently; a change merged choice by choice; the file on
// disk; the sizes on offer for a screen and the steps between them; a grown
// window kept on its screen.
#include "TestFiles.h"
#include "ViewFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kadrel;
using kadrel::test::ReadFile;
using kadrel::test::WriteFile;

Q_DECLARE_METATYPE(kadrel::ViewChoices)

namespace {

ViewChoices Choices(int zoom, bool markPlay, bool showAnalysis) {
    return {zoom, markPlay, showAnalysis};
}

// The window's outer size at a zoom, as the game's window has it at scale 1:
// a 20-pixel menu bar and a 19-pixel status bar around the client area, and
// no frame.
QSize FrameAt(int zoom) {
    return ClientAreaAt(zoom, qRound(121 * zoom / 100.0)) + QSize(0, 20 + 19);
}

} // namespace

class TestViewChoices : public QObject {
    Q_OBJECT

private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void readsLeniently_data();
    void readsLeniently();
    void changeMergesChoiceByChoice_data();
    void changeMergesChoiceByChoice();
    void clientAreaGrowsWithTheBoard_data();
    void clientAreaGrowsWithTheBoard();
    void offersWhatFits_data();
    void offersWhatFits();
    void stepsBetweenOfferedSizes_data();
    void stepsBetweenOfferedSizes();
    void keepsAGrownWindowInside_data();
    void keepsAGrownWindowInside();
    void fileKeepsTheChoices();
    void unusableFilesGiveTheDefaults_data();
    void unusableFilesGiveTheDefaults();
};

void TestViewChoices::textRoundTrip_data() {
    QTest::addColumn<ViewChoices>("choices");
    QTest::newRow("defaults") << ViewChoices{};
    for (const int zoom : BoardZooms)
        QTest::addRow("%d %% marked", zoom) << Choices(zoom, true, false);
    QTest::newRow("analysis") << Choices(150, false, true);
    QTest::newRow("everything") << Choices(300, true, true);
}

void TestViewChoices::textRoundTrip() {
    QFETCH(ViewChoices, choices);
    QCOMPARE(ReadViewChoicesText(ViewChoicesText(choices)), choices);
}

void TestViewChoices::readsLeniently_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ViewChoices>("expected");
    const ViewChoices defaults;
    QTest::newRow("as written") << QByteArray(
                                       "KadrelView 1\nZoom 200\nMarkPlay 1\nShowAnalysis 1\n")
                                << Choices(200, true, true);
    QTest::newRow("empty") << QByteArray() << defaults;
    QTest::newRow("no header") << QByteArray("Zoom 200\nMarkPlay 1\n") << defaults;
    QTest::newRow("another format") << QByteArray("KadrelStatistics 1\nZoom 200\n") << defaults;
    QTest::newRow("version 0") << QByteArray("KadrelView 0\nZoom 200\n") << defaults;
    QTest::newRow("later version")
        << QByteArray("KadrelView 3\nZoom 300\nSomething new 4\n") << Choices(300, false, false);
    QTest::newRow("carriage returns, comments, spaces")
        << QByteArray("# choices\r\nKadrelView   1\r\n\r\n  Zoom\t150\r\nMarkPlay 1\r\n")
        << Choices(150, true, false);
    QTest::newRow("a size not on offer")
        << QByteArray("KadrelView 1\nZoom 250\nMarkPlay 1\n") << Choices(100, true, false);
    QTest::newRow("a huge size") << QByteArray("KadrelView 1\nZoom 99999999999999999999\n")
                                 << defaults;
    QTest::newRow("a flag of 2") << QByteArray("KadrelView 1\nMarkPlay 2\nShowAnalysis 1\n")
                                 << Choices(100, false, true);
    QTest::newRow("not a number") << QByteArray("KadrelView 1\nZoom deux\nShowAnalysis oui\n")
                                  << defaults;
    QTest::newRow("a negative number") << QByteArray("KadrelView 1\nZoom -200\n") << defaults;
    QTest::newRow("no value") << QByteArray("KadrelView 1\nZoom\nMarkPlay 1\n")
                              << Choices(100, true, false);
    QTest::newRow("a repeated line") << QByteArray("KadrelView 1\nZoom 200\nZoom 150\nMarkPlay 1\n")
                                     << Choices(100, true, false);
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe KadrelView 1\nZoom 200\n", 22) << defaults;
}

void TestViewChoices::readsLeniently() {
    QFETCH(QByteArray, text);
    QFETCH(ViewChoices, expected);
    QCOMPARE(ReadViewChoicesText(text), expected);
}

void TestViewChoices::changeMergesChoiceByChoice_data() {
    QTest::addColumn<ViewChoices>("kept"); // by another copy since this one read them
    QTest::addColumn<ViewChoices>("before");
    QTest::addColumn<ViewChoices>("after");
    QTest::addColumn<ViewChoices>("merged");
    const ViewChoices defaults;
    QTest::newRow("nothing kept since")
        << defaults << defaults << Choices(200, false, false) << Choices(200, false, false);
    QTest::newRow("another size kept, a mark chosen")
        << Choices(300, false, false) << defaults << Choices(100, true, false)
        << Choices(300, true, false);
    QTest::newRow("marks kept, a size chosen")
        << Choices(100, true, true) << defaults << Choices(150, false, false)
        << Choices(150, true, true);
    QTest::newRow("a choice turned back off")
        << Choices(200, true, true) << Choices(100, false, true) << defaults
        << Choices(200, true, false);
    QTest::newRow("back to 100 %") << Choices(200, true, false) << Choices(300, false, false)
                                   << defaults << Choices(100, true, false);
    QTest::newRow("the same choice made by both")
        << Choices(200, true, false) << defaults << Choices(200, false, false)
        << Choices(200, true, false);
    QTest::newRow("several choices at once")
        << Choices(150, false, true) << defaults << Choices(300, true, false)
        << Choices(300, true, true);
    QTest::newRow("no change") << Choices(300, true, true) << Choices(150, false, false)
                               << Choices(150, false, false) << Choices(300, true, true);
}

void TestViewChoices::changeMergesChoiceByChoice() {
    QFETCH(ViewChoices, kept);
    QFETCH(ViewChoices, before);
    QFETCH(ViewChoices, after);
    QFETCH(ViewChoices, merged);
    QCOMPARE(WithChange(kept, before, after), merged);
}

void TestViewChoices::clientAreaGrowsWithTheBoard_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("boardSide");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("side");
    // The specified window: 16 + 121 + 16.
    QTest::newRow("100 %") << 100 << 121 << 16 << 153;
    QTest::newRow("150 %") << 150 << 182 << 24 << 230;
    QTest::newRow("200 %") << 200 << 242 << 32 << 306;
    QTest::newRow("300 %") << 300 << 363 << 48 << 459;
}

void TestViewChoices::clientAreaGrowsWithTheBoard() {
    QFETCH(int, zoom);
    QFETCH(int, boardSide);
    QFETCH(int, margin);
    QFETCH(int, side);
    QCOMPARE(BoardMarginAt(zoom), margin);
    QCOMPARE(ClientAreaAt(zoom, boardSide), QSize(side, side));
}

void TestViewChoices::offersWhatFits_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QList<int>>("offered");
    const QList<int> every(BoardZooms.begin(), BoardZooms.end());
    QTest::newRow("a common screen") << QSize(1920, 1040) << every;
    // 300 %: 459 x 498; 200 %: 306 x 345; 150 %: 230 x 269.
    QTest::newRow("exactly 300 %") << QSize(459, 498) << every;
    QTest::newRow("a pixel too narrow for 300 %") << QSize(458, 498) << QList<int>{100, 150, 200};
    QTest::newRow("a pixel too short for 300 %") << QSize(459, 497) << QList<int>{100, 150, 200};
    QTest::newRow("a small screen") << QSize(640, 450) << QList<int>{100, 150, 200};
    QTest::newRow("exactly 150 %") << QSize(230, 269) << QList<int>{100, 150};
    QTest::newRow("too small for 150 %") << QSize(229, 1000) << QList<int>{100};
    // The specified window is always there, even on a screen too small.
    QTest::newRow("smaller than the window") << QSize(100, 100) << QList<int>{100};
}

void TestViewChoices::offersWhatFits() {
    QFETCH(QSize, available);
    QFETCH(QList<int>, offered);
    QCOMPARE(OfferedZooms(FrameAt, available), offered);
}

void TestViewChoices::stepsBetweenOfferedSizes_data() {
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("larger");  // 0: none
    QTest::addColumn<int>("smaller"); // 0: none
    const QList<int> every(BoardZooms.begin(), BoardZooms.end());
    QTest::newRow("100 % of every size") << every << 100 << 100 << 150 << 0;
    QTest::newRow("150 % of every size") << every << 150 << 150 << 200 << 100;
    QTest::newRow("200 % of every size") << every << 200 << 200 << 300 << 150;
    QTest::newRow("300 % of every size") << every << 300 << 300 << 0 << 200;
    QTest::newRow("300 % on a small screen") << QList<int>{100, 150} << 300 << 150 << 0 << 100;
    QTest::newRow("200 % on the smallest") << QList<int>{100} << 200 << 100 << 0 << 0;
}

void TestViewChoices::stepsBetweenOfferedSizes() {
    QFETCH(QList<int>, offered);
    QFETCH(int, chosen);
    QFETCH(int, shown);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ShownZoom(chosen, offered), shown);
    QCOMPARE(LargerZoom(shown, offered).value_or(0), larger);
    QCOMPARE(SmallerZoom(shown, offered).value_or(0), smaller);
}

void TestViewChoices::keepsAGrownWindowInside_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");
    const QRect screen(0, 30, 800, 570);
    QTest::newRow("inside") << QRect(100, 100, 300, 300) << screen << QPoint(100, 100);
    QTest::newRow("past the right edge") << QRect(600, 100, 300, 300) << screen << QPoint(500, 100);
    QTest::newRow("past the bottom edge")
        << QRect(100, 400, 300, 300) << screen << QPoint(100, 300);
    QTest::newRow("past both") << QRect(700, 500, 300, 300) << screen << QPoint(500, 300);
    QTest::newRow("above the area") << QRect(100, 0, 300, 300) << screen << QPoint(100, 30);
    QTest::newRow("larger than the area") << QRect(50, 50, 900, 900) << screen << QPoint(0, 30);
    QTest::newRow("another screen to the right")
        << QRect(1800, 100, 300, 300) << QRect(800, 0, 1024, 768) << QPoint(1524, 100);
}

void TestViewChoices::keepsAGrownWindowInside() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    const QRect kept = KeptInside(frame, area);
    QCOMPARE(kept.topLeft(), topLeft);
    QCOMPARE(kept.size(), frame.size());
}

void TestViewChoices::fileKeepsTheChoices() {
    QTemporaryDir folder;
    const QString path = ViewFilePath(folder.path() + QLatin1Char('/'));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kadrel.view"));
    QCOMPARE(LoadViewChoices(path), ViewChoices{});
    const ViewChoices choices = Choices(200, true, true);
    QVERIFY(KeepViewChange(path, {}, choices));
    QCOMPARE(ReadFile(path), QByteArray("KadrelView 1\nZoom 200\nMarkPlay 1\nShowAnalysis 1\n"));
    QCOMPARE(LoadViewChoices(path), choices);
    // The lock is there only while a save or a read holds it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Kadrel.view"});
}

void TestViewChoices::unusableFilesGiveTheDefaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("too large") << "too large";
    QTest::newRow("a folder") << "a folder";
}

void TestViewChoices::unusableFilesGiveTheDefaults() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = ViewFilePath(folder.path() + QLatin1Char('/'));
    const QByteArray good = ViewChoicesText(Choices(300, true, true));
    if (kind == "damaged")
        WriteFile(path, "\x89PNG garbage\n");
    else if (kind == "too large")
        WriteFile(path, good + QByteArray(MaxViewFileSize, '#'));
    else
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Kadrel.view")));
    QCOMPARE(LoadViewChoices(path), ViewChoices{});
    // A folder of that name is never written over; a damaged file is.
    QCOMPARE(KeepViewChange(path, {}, Choices(150, false, false)), kind != "a folder");
    QCOMPARE(LoadViewChoices(path),
             kind == "a folder" ? ViewChoices{} : Choices(150, false, false));
}

QTEST_GUILESS_MAIN(TestViewChoices)
#include "tst_viewchoices.moc"
