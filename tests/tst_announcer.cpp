// What screen readers are told to say, wherever their focus is: the
// announcer's notifications, the status bar's texts once an event is handled,
// and in the game every move, whose turn it is and why a press did nothing.
#include "Announcer.h"
#include "GameWindowTest.h"
#include "HeardTexts.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace kadrel;
using kadrel::test::AnnouncedText;
using kadrel::test::GameWindowFixture;
using kadrel::test::GameWindowTest;

namespace {

// What readers were told to say, in order, and the objects that told it.
QStringList Heard;
std::vector<QAccessibleInterface*> Notifications;

void RecordEvent(QAccessibleEvent* event) {
    const std::optional<QString> text = AnnouncedText(event);
    if (!text)
        return;
    Heard << *text;
    if (event->type() == QAccessible::ObjectShow)
        Notifications.push_back(event->accessibleInterface());
}

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What readers are told while `action` runs and the events it posted are
// handled (the status bar's text is told then).
QStringList HeardDuring(const std::function<void()>& action) {
    Heard.clear();
    action();
    QCoreApplication::sendPostedEvents();
    return Heard;
}

const QString CellOneOne = QStringLiteral("Ligne 1, colonne 1\u00a0: ");

// Closes each message box with its default button once it shows, after what
// was posted before it opened; keeps the last box's text.
class BoxCloser : public QObject {
public:
    BoxCloser() { qApp->installEventFilter(this); }
    QString text;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box && event->type() == QEvent::Show) {
            text = box->text();
            QMetaObject::invokeMethod(
                box, [box] { box->defaultButton()->click(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

class TestAnnouncer : public GameWindowTest {
    Q_OBJECT

public:
    TestAnnouncer() : GameWindowTest(11) {}

private slots:
    void initTestCase();
    void init();
    void eachTextIsANotificationOfItsOwn();
    void statusTextsAreToldOnceTheEventIsHandled();
    void theOpenBoxTellsItsOwnText_data();
    void theOpenBoxTellsItsOwnText();
    void aMoveIsHeardThenTheComputersReply();
    void refusedPressesTellWhy();
    void undoTellsTheCellsAndANewGameNone();
    void theOutcomeIsLeftToTheEndBox();

private:
    TFormMain& StartCustomGame(const char* players);
};

void TestAnnouncer::initTestCase() {
    // Offscreen, no reader switches accessibility on: the test does, as a
    // reader would.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(RecordEvent);
}

void TestAnnouncer::init() {
    GameWindowTest::init();
    Heard.clear();
    Notifications.clear();
}

// A game of custom mode, no cell blocked, with one player ("OnePlayer") or
// two; the player begins.
TFormMain& TestAnnouncer::StartCustomGame(const char* players) {
    TFormMain& window = game->OpenShown();
    game->Choose("CustomMode");
    game->Choose(players);
    window.MenuNewGameClick();
    game->PressCell(0, 0, Qt::RightButton);
    QCoreApplication::sendPostedEvents();
    return window;
}

void TestAnnouncer::eachTextIsANotificationOfItsOwn() {
    QStatusBar bar;
    TAnnouncer announcer(&bar);
    announcer.Announce(QStringLiteral("Ligne 1, colonne 4\u00a0: croix"));
    announcer.Announce(QString());
    announcer.Announce(QStringLiteral("Tour du joueur 2"));
    QCOMPARE(Heard, QStringList({"Ligne 1, colonne 4\u00a0: croix", "Tour du joueur 2"}));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(Notifications.size(), std::size_t(2));
    for (QAccessibleInterface* notification : Notifications) {
        QCOMPARE(notification->parent(), Interface(&bar));
        // Shown, but not among the bar's children: no reader lists it.
        QVERIFY(!notification->state().invisible);
        QCOMPARE(Interface(&bar)->indexOfChild(notification), -1);
    }
    // A reader asks for the text when it handles the event, after the next
    // one may have come: the first still has its own.
    QCOMPARE(Notifications[0]->text(QAccessible::Name),
             QStringLiteral("Ligne 1, colonne 4\u00a0: croix"));
#endif
}

void TestAnnouncer::statusTextsAreToldOnceTheEventIsHandled() {
    QStatusBar bar;
    TAnnouncer announcer(&bar);
    announcer.FollowStatusBar(&bar);
    bar.showMessage(QStringLiteral("Aucune partie en cours"));
    bar.showMessage(QStringLiteral("Partie annulée"));
    QVERIFY(Heard.isEmpty());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Heard, QStringList({"Partie annulée"}));
    // Back to the text told last: nothing new.
    QCOMPARE(HeardDuring([&] {
                 bar.showMessage(QStringLiteral("Tour du joueur 1"));
                 bar.showMessage(QStringLiteral("Partie annulée"));
             }),
             QStringList());
    QCOMPARE(HeardDuring([&] { bar.showMessage(QStringLiteral("Tour du joueur 1")); }),
             QStringList({"Tour du joueur 1"}));
}

void TestAnnouncer::theOpenBoxTellsItsOwnText_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("the box's text") << "Le joueur 1 a gagné" << QStringList();
    QTest::newRow("another text") << "Statistiques non enregistrées"
                                  << QStringList({"Statistiques non enregistrées"});
}

void TestAnnouncer::theOpenBoxTellsItsOwnText() {
    QFETCH(QString, status);
    QFETCH(QStringList, heard);
    QStatusBar bar;
    TAnnouncer announcer(&bar);
    announcer.FollowStatusBar(&bar);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Partie terminée"),
                    QStringLiteral("Le joueur 1 a gagné"));
    // Set before the box opens and told while it is open, as the end of a
    // game does.
    bar.showMessage(status);
    QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
    QCOMPARE(Heard, heard);
}

void TestAnnouncer::aMoveIsHeardThenTheComputersReply() {
    TFormMain& window = StartCustomGame("OnePlayer");
    Heard.clear();
    game->Key(Qt::Key_Space); // on the top-left cell
    QTRY_COMPARE(Heard.size(), 4);
    QCOMPARE(Heard[0], CellOneOne + QStringLiteral("croix"));
    QCOMPARE(Heard[1], QStringLiteral("Tour de l'ordinateur (patientez)"));
    QVERIFY2(Heard[2].endsWith(QStringLiteral("\u00a0: rond")), qPrintable(Heard[2]));
    QCOMPARE(Heard[3], QStringLiteral("Tour du joueur 1"));
    const int circle = int(std::find(Board.begin(), Board.end(), Circle) - Board.begin());
    QCOMPARE(Heard[2], CellAccessibleName(CellColumn(circle), CellRow(circle), Circle));

    // The coach's advice, as the status bar says it.
    QCOMPARE(window.State(), Player1Turn);
    const QStringList advice = HeardDuring([&] { game->Choose("Hint"); });
    QCOMPARE(advice.size(), 1);
    QVERIFY2(advice[0].startsWith(QStringLiteral("Conseil\u00a0: ")), qPrintable(advice[0]));
}

void TestAnnouncer::refusedPressesTellWhy() {
    TFormMain& window = game->OpenShown();
    game->Choose("CustomMode");
    game->Choose("TwoPlayers");
    QCOMPARE(HeardDuring([&] { window.MenuNewGameClick(); }),
             QStringList({"Clic droit pour cesser interdit"}));
    // A cell blocked by hand is told as a move is.
    QCOMPARE(HeardDuring([&] { game->PressCell(3, 3); }),
             QStringList({"Ligne 4, colonne 4\u00a0: interdite"}));
    QCOMPARE(HeardDuring([&] { game->PressCell(3, 3, Qt::RightButton); }),
             QStringList({"Tour du joueur 1"}));
    QCOMPARE(HeardDuring([&] { game->PressCell(3, 3); }), QStringList({"Case interdite"}));
    QCOMPARE(HeardDuring([&] { game->PressCell(0, 0); }),
             QStringList({CellOneOne + QStringLiteral("croix"), "Tour du joueur 2"}));
    QCOMPARE(HeardDuring([&] { game->PressCell(0, 0); }), QStringList({"Case déjà prise"}));
    window.TerminateGameExecute();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(HeardDuring([&] { game->PressCell(1, 1); }), QStringList({"Aucune partie en cours"}));

    // Against the computer, a press before its reply: not the player's turn.
    game->Choose("OnePlayer");
    window.MenuRecommencerClick();
    Heard.clear();
    window.ImageGameMouseDown(Qt::LeftButton, 15, 15); // the reply is posted, not yet played
    QCOMPARE(window.State(), ComputerTurn);
    window.ImageGameMouseDown(Qt::LeftButton, 45, 15);
    QCOMPARE(Heard, QStringList({CellOneOne + QStringLiteral("croix"),
                                 "Tour de l'ordinateur (patientez)"}));
    QTRY_COMPARE(window.State(), Player1Turn);
}

void TestAnnouncer::undoTellsTheCellsAndANewGameNone() {
    TFormMain& window = StartCustomGame("TwoPlayers");
    game->PressCell(0, 0);
    game->PressCell(2, 1);
    QCOMPARE(HeardDuring([&] { game->Choose("UndoMove"); }),
             QStringList({"Ligne 2, colonne 3\u00a0: vide", "Tour du joueur 2"}));
    QCOMPARE(HeardDuring([&] { game->Choose("RedoMove"); }),
             QStringList({"Ligne 2, colonne 3\u00a0: rond", "Tour du joueur 1"}));
    // A new game empties both cells: the status bar tells it, not each cell.
    QCOMPARE(HeardDuring([&] { window.MenuNewGameClick(); }),
             QStringList({"Clic droit pour cesser interdit"}));
}

void TestAnnouncer::theOutcomeIsLeftToTheEndBox() {
    StartCustomGame("TwoPlayers");
    for (const QPoint cell : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 0), QPoint(1, 1)})
        game->PressCell(cell.x(), cell.y());
    // The real box, which readers read whole.
    tovk::SetMessageBoxResponder({});
    const BoxCloser closer;
    QCOMPARE(HeardDuring([&] { game->PressCell(2, 0); }),
             QStringList({"Ligne 1, colonne 3\u00a0: croix"}));
    QCOMPARE(closer.text, QStringLiteral("Le joueur 1 a gagné"));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
