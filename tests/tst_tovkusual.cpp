/*
 * Checks message boxes, the folder paths and the opening of files and addresses. The dialog tests
 * put a responder in place of the box, look at the flags and texts it receives and choose its
 * answer. The real box tests let a QMessageBox open and work it from a timer, because the call
 * that shows it does not return until it is answered. Responders and handlers are global, so each
 * must be taken away again before a later test relies on the real behaviour.
 */
#include "TovkUsual.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <thread>

using namespace tovk;

namespace {

// How a row of the real box test first acts on the box. The table stores it as an int and the test
// casts it back.
enum class BoxAction { Escape, CloseBox, Click };

// Tries the active modal widget first, then any visible message box among the top-level windows.
// Hidden ones are passed over, so a box that has been closed but not yet deleted is not taken for
// the open one. Gives null when there is none.
QMessageBox* OpenBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return box;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// What a test saw of the box before closing it.
struct SeenBox {
    // Stays false when the timer finds no box. The test checks it first, so that case fails
    // clearly instead of comparing the defaults below.
    bool found = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool modal = false;
    // Filled only in rows that name a button to click, where the box must outlast a request to
    // close.
    bool openAfterEscapeAndClose = false;
};

} // namespace

class TestTovkUsual : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each row of each test. Taking the responder away brings the real
    // box back, and also drops lambdas that refer to local variables of a test that has ended.
    void cleanup() { SetMessageBoxResponder({}); }

    void dialogFlags_data();
    void dialogFlags();
    void dialogResults_data();
    void dialogResults();
    void dialogPassesTitleThenText();

    void realBox_data();
    void realBox();
    void boxOffTheGuiThreadAnswersZero();

    void programDirectoryEndsInOneSlash();
    void userFoldersEndInOneSlash();
    void executeFileGoesToHandler();
    void executeFileOpensThroughTheDesktop_data();
    void executeFileOpensThroughTheDesktop();
};

// ShowDialog joins the bits for the icon, the buttons and the default button with the extra flags.
// Values outside the known ones fall back to no icon, a single OK and the first button. The int
// casts give the constants the type of their column, since Qt Test rejects a row whose types
// differ.
void TestTovkUsual::dialogFlags_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<uint>("extraFlags");
    QTest::addColumn<uint>("expected");

    using namespace DialogIcon;
    using namespace DialogButtons;
    QTest::newRow("no icon") << int(None) << int(OK) << 1 << 0u << MB_OK;
    QTest::newRow("information") << int(Information) << int(OK) << 1 << 0u << MB_ICONINFORMATION;
    QTest::newRow("warning") << int(Warning) << int(OK) << 1 << 0u << MB_ICONWARNING;
    QTest::newRow("error") << int(Error) << int(OK) << 1 << 0u << MB_ICONERROR;
    QTest::newRow("question yes/no")
        << int(Question) << int(YesNo) << 1 << 0u << (MB_ICONQUESTION | MB_YESNO);
    // An unknown icon number adds no bits, so the flags are those of a plain OK box.
    QTest::newRow("icon 5") << 5 << int(OK) << 1 << 0u << MB_OK;
    QTest::newRow("icon 255") << 255 << int(OK) << 1 << 0u << MB_OK;
    QTest::newRow("ok cancel") << int(None) << int(OKCancel) << 1 << 0u << MB_OKCANCEL;
    QTest::newRow("yes no") << int(None) << int(YesNo) << 1 << 0u << MB_YESNO;
    QTest::newRow("yes no cancel") << int(None) << int(YesNoCancel) << 1 << 0u << MB_YESNOCANCEL;
    QTest::newRow("retry cancel") << int(None) << int(RetryCancel) << 1 << 0u << MB_RETRYCANCEL;
    QTest::newRow("abort retry ignore")
        << int(None) << int(AbortRetryIgnore) << 1 << 0u << MB_ABORTRETRYIGNORE;
    QTest::newRow("buttons 6") << int(None) << 6 << 1 << 0u << MB_OK;
    // Three unknown values at once must still give a usable box.
    QTest::newRow("buttons 9, icon 7, default 0") << 7 << 9 << 0 << 0u << MB_OK;
    QTest::newRow("default 2") << int(None) << int(YesNoCancel) << 2 << 0u
                               << (MB_DEFBUTTON2 | MB_YESNOCANCEL);
    QTest::newRow("default 3") << int(None) << int(YesNoCancel) << 3 << 0u
                               << (MB_DEFBUTTON3 | MB_YESNOCANCEL);
    // Only 2 and 3 add a default button bit. 1, 4 and 255 all leave the first button as the
    // default.
    QTest::newRow("default 4") << int(None) << int(YesNoCancel) << 4 << 0u << MB_YESNOCANCEL;
    QTest::newRow("default 255") << int(None) << int(YesNoCancel) << 255 << 0u << MB_YESNOCANCEL;
    // Bits the tables never produce reach the box unchanged.
    QTest::newRow("extra flags") << int(Question) << int(YesNo) << 2 << 0x41000u
                                 << (0x41000u | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_YESNO);
    // The icon bits of both sources stay: the flags are combined, and the extra ones do not
    // replace the icon chosen.
    QTest::newRow("extra flags overlap") << int(Information) << int(OKCancel) << 1 << MB_ICONWARNING
                                         << (MB_ICONINFORMATION | MB_ICONWARNING | MB_OKCANCEL);
}

void TestTovkUsual::dialogFlags() {
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(uint, extraFlags);
    QFETCH(uint, expected);

    // No row expects this value, so the comparison also fails if the responder is never called.
    std::uint32_t seen = 0xDEADBEEF;
    SetMessageBoxResponder([&](const QString&, const QString&, std::uint32_t flags) {
        seen = flags;
        return IDOK;
    });
    // The parameters are one byte wide, which makes 255 the largest number the table can try.
    ShowDialog(QStringLiteral("t"), QStringLiteral("m"), static_cast<std::uint8_t>(icon),
               static_cast<std::uint8_t>(buttons), static_cast<std::uint8_t>(defaultButton),
               extraFlags);
    QCOMPARE(seen, expected);
}

// The seven known answers each have a result of their own, and any other number tried here counts
// as Cancel. That includes 0, which ShowMessageBox gives when it cannot show a box, so a caller of
// ShowDialog sees a refusal and not a consent.
void TestTovkUsual::dialogResults_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expected");

    QTest::newRow("IDOK") << IDOK << int(drOK);
    QTest::newRow("IDYES") << IDYES << int(drYes);
    QTest::newRow("IDNO") << IDNO << int(drNo);
    QTest::newRow("IDCANCEL") << IDCANCEL << int(drCancel);
    QTest::newRow("IDABORT") << IDABORT << int(drAbort);
    QTest::newRow("IDRETRY") << IDRETRY << int(drRetry);
    QTest::newRow("IDIGNORE") << IDIGNORE << int(drIgnore);
    QTest::newRow("0, no box") << 0 << int(drCancel);
    QTest::newRow("8") << 8 << int(drCancel);
    QTest::newRow("11") << 11 << int(drCancel);
    QTest::newRow("-1") << -1 << int(drCancel);
    QTest::newRow("large") << 0x7FFFFFFF << int(drCancel);
}

void TestTovkUsual::dialogResults() {
    QFETCH(int, answer);
    QFETCH(int, expected);

    // The same Yes/No question is asked in every row: the result follows from the answer alone,
    // even one such as IDRETRY that this box has no button for.
    SetMessageBoxResponder([=](const QString&, const QString&, std::uint32_t) { return answer; });
    QCOMPARE(
        int(ShowDialog(QString(), QString(), DialogIcon::Question, DialogButtons::YesNo, 1, 0)),
        expected);
}

// Title and text have the same type, so swapping them would still compile. Only different values
// on each side reveal it.
void TestTovkUsual::dialogPassesTitleThenText() {
    QString seenTitle, seenText;
    SetMessageBoxResponder([&](const QString& title, const QString& text, std::uint32_t) {
        seenTitle = title;
        seenText = text;
        return IDYES;
    });
    QCOMPARE(ShowDialog(QStringLiteral("Kadrel"), QStringLiteral("Voulez-vous commencer ?"),
                        DialogIcon::Question, DialogButtons::YesNo, 1, 0),
             drYes);
    QCOMPARE(seenTitle, QStringLiteral("Kadrel"));
    QCOMPARE(seenText, QStringLiteral("Voulez-vous commencer ?"));
}

// A row with no target expects the action itself to end the box. A row with a target either clicks
// that button or, after Escape was refused, uses it to get out.
void TestTovkUsual::realBox_data() {
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("target"); // the button clicked, for Click and after a refused Escape
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedButtons");
    QTest::addColumn<int>("expectedDefault");
    QTest::addColumn<int>("expectedIcon");

    const int none = QMessageBox::NoButton;
    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes,
              no = QMessageBox::No, abort = QMessageBox::Abort, retry = QMessageBox::Retry,
              ignore = QMessageBox::Ignore;
    const int escape = int(BoxAction::Escape), closeBox = int(BoxAction::CloseBox),
              click = int(BoxAction::Click);

    // With OK as the only button, Escape gives IDOK, as there is no other answer to give.
    QTest::newRow("ok, escape") << (MB_OK | MB_ICONINFORMATION) << escape << none << IDOK << ok
                                << ok << int(QMessageBox::Information);
    QTest::newRow("ok cancel, escape") << MB_OKCANCEL << escape << none << IDCANCEL << (ok | cancel)
                                       << ok << int(QMessageBox::NoIcon);
    QTest::newRow("ok cancel, close box")
        << (MB_OKCANCEL | MB_ICONWARNING) << closeBox << none << IDCANCEL << (ok | cancel) << ok
        << int(QMessageBox::Warning);
    // The third button is the default here, and it is also the one that Escape answers.
    QTest::newRow("yes no cancel, escape")
        << (MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONERROR) << escape << none << IDCANCEL
        << (yes | no | cancel) << cancel << int(QMessageBox::Critical);
    QTest::newRow("retry cancel, escape") << MB_RETRYCANCEL << escape << none << IDCANCEL
                                          << (retry | cancel) << retry << int(QMessageBox::NoIcon);
    // Without a Cancel button there is no answer for Escape, so the box must stay open until Yes
    // is clicked.
    QTest::newRow("yes no, escape refused, yes")
        << (MB_YESNO | MB_ICONQUESTION) << escape << yes << IDYES << (yes | no) << yes
        << int(QMessageBox::Question);
    QTest::newRow("abort retry ignore, escape refused, ignore")
        << (MB_ABORTRETRYIGNORE | MB_DEFBUTTON2) << escape << ignore << IDIGNORE
        << (abort | retry | ignore) << retry << int(QMessageBox::NoIcon);
    QTest::newRow("yes no, click no, default 2")
        << (MB_YESNO | MB_DEFBUTTON2) << click << no << IDNO << (yes | no) << no
        << int(QMessageBox::NoIcon);
    // The default bits ask for a fourth button in a box of two, and the first one becomes the
    // default.
    QTest::newRow("yes no, default 4 is the first")
        << (MB_YESNO | 0x300u) << click << yes << IDYES << (yes | no) << yes
        << int(QMessageBox::NoIcon);
    // Flags that match no known set of buttons and no known icon must still open a box that can be
    // answered.
    QTest::newRow("unknown kind and icon: plain ok")
        << 0x7Fu << click << ok << IDOK << ok << ok << int(QMessageBox::NoIcon);
}

void TestTovkUsual::realBox() {
    QFETCH(uint, flags);
    QFETCH(int, action);
    QFETCH(int, target);
    QFETCH(int, expected);
    QFETCH(int, expectedButtons);
    QFETCH(int, expectedDefault);
    QFETCH(int, expectedIcon);

    SeenBox seen;
    // Must be set before ShowMessageBox is called. That call runs an event loop of its own until
    // the box is answered, and the timer fires inside that loop. Capturing by reference is fine
    // for the same reason: the variables are alive the whole time.
    QTimer::singleShot(0, this, [&] {
        QMessageBox* box = OpenBox();
        if (!box)
            return;
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // The box knows its default button as a widget; standardButton turns it back into the
        // value the table holds.
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.modal = box->windowModality() == Qt::ApplicationModal;
        switch (BoxAction(action)) {
        case BoxAction::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case BoxAction::CloseBox:
            box->close();
            break;
        // Nothing yet: the click at the end of the lambda serves these rows as well as those where
        // Escape was refused.
        case BoxAction::Click:
            break;
        }
        // In these rows the key or the close request has already given the answer, so the box is
        // not touched again.
        if (target == QMessageBox::NoButton)
            return;
        // A box without an answer for Escape must still be open, even after a close request.
        box->close();
        // Read before the click below, which closes the box in any case.
        seen.openAfterEscapeAndClose = box->isVisible();
        // Ends the box's event loop. Without it a box that refuses Escape would keep
        // ShowMessageBox from returning and the test would hang.
        box->button(QMessageBox::StandardButton(target))->click();
    });
    const int answer = ShowMessageBox(QStringLiteral("Titre"), QStringLiteral("Message"), flags);

    // Comes first because the other fields mean nothing if no box was seen.
    QVERIFY(seen.found);
    QCOMPARE(answer, expected);
    QCOMPARE(seen.title, QStringLiteral("Titre"));
    QCOMPARE(seen.text, QStringLiteral("Message"));
    QCOMPARE(int(seen.icon), expectedIcon);
    QCOMPARE(int(seen.buttons), expectedButtons);
    QCOMPARE(int(seen.defaultButton), expectedDefault);
    QVERIFY(seen.modal);
    // Click rows are left out because a box with only OK may take the close request as its answer,
    // as it does Escape, and be gone by then.
    if (target != QMessageBox::NoButton && action != int(BoxAction::Click))
        QVERIFY(seen.openAfterEscapeAndClose);
}

// Widgets may be used only on the GUI thread, so elsewhere the call must return 0 at once instead
// of opening a box. Starting from -1 shows that the 0 came from the call, and join makes the
// worker's write visible before it is read.
void TestTovkUsual::boxOffTheGuiThreadAnswersZero() {
    int answer = -1;
    std::thread worker([&] { answer = ShowMessageBox(QString(), QString(), MB_OK); });
    worker.join();
    QCOMPARE(answer, 0);
}

// applicationDirPath has no slash at its end, so callers can append a file name straight to this
// result. The exception in the second check is for the root folder, which is a slash alone.
void TestTovkUsual::programDirectoryEndsInOneSlash() {
    const QString directory = ProgramDirectory();
    QVERIFY(directory.endsWith(QLatin1Char('/')));
    QVERIFY(!directory.endsWith(QLatin1String("//")) || directory == QLatin1String("/"));
    QCOMPARE(directory, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

// InitializeUsual has to run first, as it fills the four global folders. An empty folder fails
// too, since it has no slash at its end. The folder is given as the message, so a failure tells
// which one is wrong.
void TestTovkUsual::userFoldersEndInOneSlash() {
    InitializeUsual();
    for (const QString* folder :
         {&StartMenuDirectory, &ProgramsDirectory, &DesktopDirectory, &PersonalDirectory}) {
        QVERIFY2(folder->endsWith(QLatin1Char('/')), qPrintable(*folder));
        QVERIFY2(*folder == QLatin1String("/") || !folder->endsWith(QLatin1String("//")),
                 qPrintable(*folder));
    }
}

// The name and the verb must arrive unchanged, with an address not turned into a path.
void TestTovkUsual::executeFileGoesToHandler() {
    QString seenFile, seenVerb;
    SetExecuteFileHandler([&](const QString& fileName, const QString& verb) {
        seenFile = fileName;
        seenVerb = verb;
    });
    ExecuteFile(QStringLiteral("mailto:someone@example.org"), QStringLiteral("open"));
    // cleanup resets only the message box responder, so this handler is removed by hand. It is
    // done before the comparisons because a failing QCOMPARE leaves the function, and the handler
    // would then stay and catch the calls of the next test.
    SetExecuteFileHandler({});
    QCOMPARE(seenFile, QStringLiteral("mailto:someone@example.org"));
    QCOMPARE(seenVerb, QStringLiteral("open"));
}

namespace {

// Catches what the desktop is asked to open, for the schemes registered.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // QDesktopServices calls the receiver by the name "Open", so the method must remain a slot
    // with that name and a single QUrl parameter. While this object lives, such addresses end up
    // in `urls` and no browser or mail program is started.
    OpenedUrls() {
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers point at this object, so they are taken back before it goes. The schemes must
    // match those in the constructor.
    ~OpenedUrls() override {
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

} // namespace

// Decides between an address and a local path by the start of the name, and opens only for an
// empty verb or "open" in any letter case.
void TestTovkUsual::executeFileOpensThroughTheDesktop_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QList<QUrl>>("opened");
    const QString open = QStringLiteral("open");
    const QUrl web(QStringLiteral("https://kadrel.example/"));
    QTest::newRow("a web address") << web.toString() << open << QList<QUrl>{web};
    QTest::newRow("an e-mail address")
        << "mailto:a@kadrel.example?subject=A propos de Kadrel" << open
        << QList<QUrl>{QUrl(QStringLiteral("mailto:a@kadrel.example?subject=A propos de Kadrel"))};
    // The space needs no escaping by the caller: the path becomes a file URL through
    // fromLocalFile, not by parsing it as an address.
    QTest::newRow("a path is a local file")
        << "/tmp/Kadrel aide.html" << open
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/Kadrel aide.html"))};
    // Parsed as a URL, "C:" would be a scheme of one letter, so such a name has to be recognised
    // as a path first.
    QTest::newRow("a drive letter is no scheme")
        << "C:/Kadrel.html" << open
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("C:/Kadrel.html"))};
    QTest::newRow("the verb's letter case does not matter")
        << web.toString() << "OPEN" << QList<QUrl>{web};
    QTest::newRow("an empty verb opens") << web.toString() << QString() << QList<QUrl>{web};
    QTest::newRow("another verb opens nothing") << web.toString() << "print" << QList<QUrl>{};
}

void TestTovkUsual::executeFileOpensThroughTheDesktop() {
    QFETCH(QString, fileName);
    QFETCH(QString, verb);
    QFETCH(QList<QUrl>, opened);
    // Must exist before ExecuteFile runs, so that the request is caught. Comparing the whole list
    // also checks that nothing is opened twice, and that "print" opens nothing.
    OpenedUrls desktop;
    ExecuteFile(fileName, verb);
    QCOMPARE(desktop.urls, opened);
}

// Message boxes are widgets and need a QApplication, which this macro creates. The tests then run
// on the GUI thread.
QTEST_MAIN(TestTovkUsual)
#include "tst_tovkusual.moc"
