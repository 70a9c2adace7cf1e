// The window closed while the computer searches, by each of the three ways a
// user closes it; then the end of the program as main() runs it: the window
// destroyed, then every search still running stopped and joined.
#include "GameWindowFixture.h"
#include "TestFiles.h"

#include <QElapsedTimer>

using namespace kadrel;
using kadrel::test::GameWindowFixture;
using kadrel::test::ReadFile;

namespace {

enum class CloseBy { CloseBox, CtrlQ, QuitAction };

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class TestCloseDuringSearch : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void closeDuringSearch_data();
    void closeDuringSearch();
};

void TestCloseDuringSearch::cleanup() {
    TComputerThread::SetEngine(SearchEngine::Fast);
}

void TestCloseDuringSearch::closeDuringSearch_data() {
    QTest::addColumn<CloseBy>("way");
    QTest::newRow("close box") << CloseBy::CloseBox;
    QTest::newRow("Ctrl+Q") << CloseBy::CtrlQ;
    QTest::newRow("Quitter Kadrel") << CloseBy::QuitAction;
}

void TestCloseDuringSearch::closeDuringSearch() {
    QFETCH(CloseBy, way);
    GameWindowFixture game;
    SeedRandom(7);
    // The reference engine at level 5 searches an opening for seconds.
    TComputerThread::SetEngine(SearchEngine::Reference);
    TFormMain& window = game.Open();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    game.Choose("VerticalMode");
    game.Choose("Level5");
    game.answers = {tovk::IDNO};
    window.MenuNewGameClick();
    QCOMPARE(window.State(), ComputerTurn);
    QPointer<TComputerThread> search = window.SearchThread();
    QVERIFY(search);
    QTRY_VERIFY(search->BodyStarted());
    const TBoard board = Board;
    const std::size_t boxes = game.boxes.size();

    switch (way) {
    case CloseBy::CloseBox:
        QVERIFY(window.close());
        break;
    case CloseBy::CtrlQ:
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        break;
    case CloseBy::QuitAction:
        game.Choose("QuitKadrel");
        break;
    }
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(search); // closing alone stops nothing: the search still runs
    QVERIFY2(!search->BodyEnded(), "the search should still be running");

    // As main() ends: the window goes, then the searches.
    game.window.reset();
    QElapsedTimer clock;
    clock.start();
    TComputerThread::StopAll();
    qInfo("StopAll returned after %lld µs", static_cast<long long>(clock.nsecsElapsed() / 1000));

    QVERIFY(search.isNull());
    QCOMPARE(TComputerThread::LiveCount(), 0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Board, board); // no move was played
    QCOMPARE(game.boxes.size(), boxes);
    QCOMPARE(ReadFile(game.SettingsPath()),
             QByteArray("[Options]\r\nForbidden=Vertical\r\nPlayers=1\r\nLevel=5\r\n"));
}

QTEST_MAIN(TestCloseDuringSearch)
#include "tst_closeduringsearch.moc"
