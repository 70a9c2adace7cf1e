/*
 * Checks the about box from two sides: the dialog component that holds the settings and the form
 * that shows them. Most tests set properties on a TTovkAboutDialog, run Execute and compare what
 * an observer read from the filled form. That observer also schedules the click on OK, because
 * Execute stays in its modal loop until the box is closed. The other tests look at the properties
 * alone, at a form built directly, or at the running modal window through a timer. The form
 * observer and the file handler outlive a single dialog, so cleanup resets both after each test.
 */
#include "TovkAbout.h"
#include "TovkLabels.h"
#include "TovkNonVisual.h"
#include "TovkUsual.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace tovk;

namespace {

QPixmap FilledPixmap(int side, const QColor& color) {
    QPixmap pixmap(side, side);
    // A new QPixmap has undefined contents until it is filled.
    pixmap.fill(color);
    return pixmap;
}

// The side must be a size the icon holds: QIcon may return a smaller pixmap than asked for, and
// the centre would then be off. The ratio 1.0 keeps image pixels equal to the requested size on a
// scaled screen, so side 16 reads pixel (8, 8).
QColor CentrePixel(const QIcon& icon, int side) {
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    return image.pixelColor(side / 2, side / 2);
}

// What a test reads of the filled box before it is shown.
struct SeenForm {
    // These are copies of the texts, not pointers to widgets, so they can still be compared once
    // Execute has returned and the form is gone.
    QString title, programName, versionLine, authorLine;
    bool eMailShown = false, webShown = false;
    // webURL is what URL() returns and webOpens what GetURL() returns; the two differ for a site
    // without a scheme.
    QString eMailCaption, eMailURL, webCaption, webURL, webOpens;
};

// Searches by object name at any depth. The result is null when the name is absent or the widget
// is of another type, so a renamed component breaks the callers that use it directly.
template <typename T> T* Child(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

SeenForm Read(TTovkAboutForm& form) {
    auto* eMail = Child<TTovkURLLabel>(form, "LabelContactAuthor");
    auto* web = Child<TTovkURLLabel>(form, "LabelWebSite");
    // The values must stay in the order of SeenForm's fields, as the initialisation goes by
    // position. isHidden is asked rather than isVisible, because children of a form not yet shown
    // are never visible, even those that will appear with it.
    return {form.windowTitle(),
            Child<QLabel>(form, "LabelProgramName")->text(),
            Child<QLabel>(form, "LabelProgramVersion")->text(),
            Child<QLabel>(form, "LabelAuthor")->text(),
            !eMail->isHidden(),
            !web->isHidden(),
            eMail->text(),
            eMail->URL(),
            web->text(),
            web->URL(),
            web->GetURL()};
}

// Reads the box that Execute fills, then closes it through its OK button as
// soon as it runs modally.
SeenForm ExecuteAndRead(const TTovkAboutDialog& dialog) {
    SeenForm seen;
    // The observer refers to the local result, which is alive for as long as Execute runs. It must
    // be replaced or cleared before any later Execute: the next call here replaces it, and cleanup
    // clears it.
    TTovkAboutForm::SetAboutFormObserver([&seen](TTovkAboutForm& form) {
        seen = Read(form);
        QTimer::singleShot(0, &form, [&form] { Child<QPushButton>(form, "ButtonOK")->click(); });
    });
    // The zero-delay timer set by the observer fires only when the modal event loop runs, so the
    // click comes after the box has opened. With the form as its context, the timer does nothing
    // if the form is destroyed first.
    dialog.Execute();
    return seen;
}

// Runs action on the modal window as soon as one is open.
class ModalWatcher {
public:
    // The watcher must be created before the call that opens the window, since that call blocks.
    // The connection ends with the timer, a member, so it cannot call into a destroyed watcher.
    explicit ModalWatcher(std::function<void(QWidget&)> action) : action_(std::move(action)) {
        // An interval of 0 fires on each turn of the event loop, including the modal one that
        // Execute starts.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before the action, so that events handled inside the action cannot start
                // it a second time.
                timer_.stop();
                action_(*modal);
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    std::function<void(QWidget&)> action_;
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// rows for the test of the same name, which then runs once per row.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void defaultsAfterConstruction();
    void storedAnswers_data();
    void storedAnswers();
    void iconIsCopied();

    void linesHaveOneSpace_data();
    void linesHaveOneSpace();
    void eMailLink_data();
    void eMailLink();
    void webLink_data();
    void webLink();

    void formLayout();
    void okClosesTheRealBox();
    void formIsFreedWhenFillingFails();
};

// Runs after a failed test too, as a failed check only returns from its slot. Without this reset,
// a later Execute could call an observer whose captured locals no longer exist.
void TestAbout::cleanup() {
    TTovkAboutForm::SetAboutFormObserver({});
    SetExecuteFileHandler({});
}

void TestAbout::defaultsAfterConstruction() {
    const TTovkAboutDialog dialog;
    // Read through the property system, as a form writer would.
    QCOMPARE(dialog.property("Title").toString(), QStringLiteral("A propos"));
    // An unknown property name gives an invalid QVariant, whose text is empty, so comparing with a
    // non-empty text also proves that the property exists under this name.
    QCOMPARE(dialog.property("Version").toString(), QStringLiteral("Version :"));
    QCOMPARE(dialog.property("ProgramVersion").toString(), QStringLiteral("1.0"));
    QCOMPARE(dialog.property("Author").toString(), QStringLiteral("Auteur :"));
    for (const char* empty : {"ProgramName", "AuthorName", "AuthorEMail", "WebSite"})
        QVERIFY2(dialog.property(empty).toString().isEmpty(), empty);
    QVERIFY(dialog.property("ProgramIcon").value<QIcon>().isNull());
}

// Only the exact text set at construction counts as not stored. A change of case, a missing or
// trailing space and an empty text each make the property stored.
void TestAbout::storedAnswers_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("stored");

    QTest::newRow("Title as constructed") << "Title"
                                          << "A propos" << false;
    QTest::newRow("Title lower case") << "Title"
                                      << "a propos" << true;
    QTest::newRow("Title upper case") << "Title"
                                      << "A PROPOS" << true;
    QTest::newRow("Title empty") << "Title"
                                 << "" << true;
    QTest::newRow("Version as constructed") << "Version"
                                            << "Version :" << false;
    QTest::newRow("Version without space") << "Version"
                                           << "Version:" << true;
    QTest::newRow("ProgramVersion as constructed") << "ProgramVersion"
                                                   << "1.0" << false;
    QTest::newRow("ProgramVersion 2.2") << "ProgramVersion"
                                        << "2.2" << true;
    QTest::newRow("ProgramVersion trailing space") << "ProgramVersion"
                                                   << "1.0 " << true;
    QTest::newRow("Author as constructed") << "Author"
                                           << "Auteur :" << false;
    QTest::newRow("Author lower case") << "Author"
                                       << "auteur :" << true;
    QTest::newRow("Author plural") << "Author"
                                   << "Auteurs" << true;
}

void TestAbout::storedAnswers() {
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(bool, stored);
    TTovkAboutDialog dialog;
    // Kept in a variable because constData points into it, and the pointer is used by several
    // calls below.
    const QByteArray name = property.toLatin1();
    // setProperty returns false for an undeclared name, although it then adds a dynamic property,
    // so the check catches a wrong name in the rows.
    QVERIFY(dialog.setProperty(name.constData(), value));

    QCOMPARE(dialog.IsStored(name.constData()), stored);
    // The other three keep their values after construction.
    for (const char* other : {"Title", "Version", "ProgramVersion", "Author"}) {
        // QByteArray compares its characters with the C string here, not the pointers.
        if (name != other)
            QVERIFY2(!dialog.IsStored(other), other);
    }
    // ProgramName is stored even while it still has its empty value from construction; a name that
    // is no property is not.
    QVERIFY(dialog.IsStored("ProgramName"));
    QVERIFY(!dialog.IsStored("NoSuchProperty"));
}

void TestAbout::iconIsCopied() {
    TTovkAboutDialog dialog;
    QPixmap red = FilledPixmap(16, Qt::red);
    auto source = std::make_unique<QIcon>(red);

    // From here on the source is changed in several ways: a pixmap added, the original pixmap
    // painted over, the icon reassigned and finally destroyed. None of it may reach the dialog's
    // icon.
    dialog.SetProgramIcon(*source);
    source->addPixmap(FilledPixmap(32, Qt::blue));
    // The temporary painter ends with this statement, so the green is on the pixmap before the
    // checks.
    QPainter(&red).fillRect(0, 0, 16, 16, Qt::green);
    *source = QIcon(FilledPixmap(48, Qt::yellow));
    source.reset();

    const QIcon kept = dialog.ProgramIcon();
    // An icon still tied to the source would also list 32 x 32, or only 48 x 48 after the
    // reassignment.
    QCOMPARE(kept.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(CentrePixel(kept, 16), QColor(Qt::red));
}

// The expected line is the word, one space and the value, with the space kept even when either
// part is empty.
void TestAbout::linesHaveOneSpace_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");

    QTest::newRow("both") << "Version :"
                          << "2.2"
                          << "Version : 2.2";
    QTest::newRow("empty value ends in a space") << "Version :"
                                                 << ""
                                                 << "Version : ";
    QTest::newRow("empty word") << ""
                                << "2.2"
                                << " 2.2";
    QTest::newRow("both empty") << ""
                                << ""
                                << " ";
}

void TestAbout::linesHaveOneSpace() {
    QFETCH(QString, word);
    QFETCH(QString, value);
    QFETCH(QString, line);
    TTovkAboutDialog dialog;
    // The same word and value go into the version pair and the author pair, so each row checks
    // both lines.
    dialog.SetVersion(word);
    dialog.SetProgramVersion(value);
    dialog.SetAuthor(word);
    dialog.SetAuthorName(value);
    dialog.SetTitle(QStringLiteral("Titre"));
    dialog.SetProgramName(QStringLiteral("Kadrel"));

    const SeenForm seen = ExecuteAndRead(dialog);

    QCOMPARE(seen.versionLine, line);
    QCOMPARE(seen.authorLine, line);
    QCOMPARE(seen.title, QStringLiteral("Titre"));
    QCOMPARE(seen.programName, QStringLiteral("Kadrel"));
}

void TestAbout::eMailLink_data() {
    QTest::addColumn<QString>("eMail");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");

    QTest::newRow("empty") << "" << false << ""
                           << "";
    QTest::newRow("address only") << "contact@kadrel.example" << true << "contact@kadrel.example"
                                  << "mailto:contact@kadrel.example";
    QTest::newRow("with subject") << "contact@kadrel.example?subject=A propos de Kadrel" << true
                                  << "contact@kadrel.example"
                                  << "mailto:contact@kadrel.example?subject=A propos de Kadrel";
    // The link is shown whenever the address text is not empty, even if its caption comes out
    // empty.
    QTest::newRow("leading question mark") << "?subject=Kadrel" << true << ""
                                           << "mailto:?subject=Kadrel";
    QTest::newRow("two question marks") << "a@b.example?x?y" << true << "a@b.example"
                                        << "mailto:a@b.example?x?y";
}

void TestAbout::eMailLink() {
    QFETCH(QString, eMail);
    QFETCH(bool, shown);
    QFETCH(QString, caption);
    QFETCH(QString, url);
    TTovkAboutDialog dialog;
    dialog.SetAuthorEMail(eMail);

    const SeenForm seen = ExecuteAndRead(dialog);

    QCOMPARE(seen.eMailShown, shown);
    // The web site was left empty, so its link must stay hidden whatever the e-mail is.
    QVERIFY(!seen.webShown);
    if (shown) {
        QCOMPARE(seen.eMailCaption, caption);
        QCOMPARE(seen.eMailURL, url);
    }
}

void TestAbout::webLink_data() {
    QTest::addColumn<QString>("webSite");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opens");

    QTest::newRow("empty") << "" << false << ""
                           << ""
                           << "";
    QTest::newRow("with scheme") << "https://kadrel.example/" << true << "kadrel.example/"
                                 << "https://kadrel.example/"
                                 << "https://kadrel.example/";
    // Without a scheme the URL property stays empty, yet GetURL still gives the site's text.
    QTest::newRow("without scheme") << "kadrel.example" << true << "kadrel.example"
                                    << ""
                                    << "kadrel.example";
    QTest::newRow("ends after the scheme") << "https://" << true << ""
                                           << "https://"
                                           << "https://";
    QTest::newRow("scheme twice") << "a://b://c" << true << "b://c"
                                  << "a://b://c"
                                  << "a://b://c";
}

void TestAbout::webLink() {
    QFETCH(QString, webSite);
    QFETCH(bool, shown);
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(QString, opens);
    TTovkAboutDialog dialog;
    dialog.SetWebSite(webSite);

    const SeenForm seen = ExecuteAndRead(dialog);

    QCOMPARE(seen.webShown, shown);
    QVERIFY(!seen.eMailShown);
    if (shown) {
        QCOMPARE(seen.webCaption, caption);
        QCOMPARE(seen.webURL, url);
        QCOMPARE(seen.webOpens, opens);
    }
}

void TestAbout::formLayout() {
    TTovkAboutForm form;
    // Equal minimum, maximum and current sizes mean that the user cannot resize the box.
    QCOMPARE(form.size(), QSize(297, 201));
    QCOMPARE(form.minimumSize(), QSize(297, 201));
    QCOMPARE(form.maximumSize(), QSize(297, 201));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // family returns the name that was requested, not the font found for it, so this holds on
    // systems that lack the font.
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pointSize(), 8);

    struct Expected {
        const char* name;
        const char* className;
        QRect geometry;
    };
    const Expected components[] = {
        {"ImageProgramIcon", "QLabel", QRect(16, 16, 65, 65)},
        {"LabelProgramName", "QLabel", QRect(96, 24, 92, 13)},
        {"LabelProgramVersion", "QLabel", QRect(96, 56, 105, 13)},
        {"LabelAuthor", "QLabel", QRect(16, 88, 101, 13)},
        {"LabelContactAuthor", "tovk::TTovkURLLabel", QRect(16, 112, 80, 13)},
        {"LabelWebSite", "tovk::TTovkURLLabel", QRect(16, 136, 46, 13)},
        {"ButtonOK", "QPushButton", QRect(104, 160, 89, 25)},
    };
    for (const Expected& expected : components) {
        auto* widget = Child<QWidget>(form, expected.name);
        QVERIFY2(widget != nullptr, expected.name);
        // Compares the name of the widget's exact class, namespace included; a subclass with its
        // own Q_OBJECT would not match.
        QCOMPARE(widget->metaObject()->className(), expected.className);
        QCOMPARE(widget->geometry(), expected.geometry);
    }
    QCOMPARE(Child<QLabel>(form, "ImageProgramIcon")->alignment(), Qt::AlignCenter);
    // The links take the box's font, underlined.
    auto* web = Child<TTovkURLLabel>(form, "LabelWebSite");
    QCOMPARE(web->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(web->font().underline());

    auto* ok = Child<QPushButton>(form, "ButtonOK");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // The button is the only stop of the tab order, so it comes first.
    for (QWidget* widget : form.findChildren<QWidget*>())
        QCOMPARE(bool(widget->focusPolicy() & Qt::TabFocus), widget == ok);
}

void TestAbout::okClosesTheRealBox() {
    TTovkAboutDialog dialog;
    dialog.SetProgramIcon(QIcon(FilledPixmap(16, Qt::red)));
    QPointer<QWidget> shownForm;
    // The findings are recorded in locals and checked after Execute. A failed check inside the
    // watcher's action would return before the click and leave the box open, with Execute blocked.
    bool wasAboutForm = false;
    bool wasCentred = false;
    QSize iconSize;
    // Stays empty unless the dialog emits finished, so a box that vanished without a result is
    // told apart from one that was rejected.
    std::optional<int> result;
    ModalWatcher closer([&](QWidget& modal) {
        shownForm = &modal;
        wasAboutForm = qobject_cast<TTovkAboutForm*>(&modal) != nullptr;
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        // The frame's centre is compared with that of the whole primary screen, not of the area
        // left free by task bars.
        wasCentred = modal.isVisible() && modal.frameGeometry().center() == screenCentre;
        // A 16 x 16 icon must arrive unscaled in the label, which measures 65 x 65.
        iconSize = Child<QLabel>(modal, "ImageProgramIcon")->pixmap().size();
        // Connected before the click, because finished is emitted while the click is being
        // handled.
        QObject::connect(qobject_cast<QDialog*>(&modal), &QDialog::finished,
                         [&result](int code) { result = code; });
        QTest::mouseClick(Child<QPushButton>(modal, "ButtonOK"), Qt::LeftButton);
    });

    dialog.Execute();

    QVERIFY(wasAboutForm);
    QVERIFY(wasCentred);
    QCOMPARE(iconSize, QSize(16, 16));
    QCOMPARE(result, std::optional<int>(QDialog::Accepted));
    QVERIFY(shownForm.isNull()); // freed on return
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestAbout::formIsFreedWhenFillingFails() {
    QPointer<TTovkAboutForm> seen;
    // Throws while Execute is preparing the form, before any modal loop has started, so no click
    // is needed to end this test.
    TTovkAboutForm::SetAboutFormObserver([&seen](TTovkAboutForm& form) {
        seen = &form;
        throw std::runtime_error("failure while preparing the box");
    });
    TTovkAboutDialog dialog;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, dialog.Execute());

    // The exception caught above comes from the observer, after it set this pointer. A null
    // pointer therefore means that the form was destroyed, not that it was never seen.
    QVERIFY(seen.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Creates the QApplication that the widgets, pixmaps and timers here need, then runs the slots.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
