#include "TovkAbout.h"

#include "TovkLabels.h"
#include "ui_TovkAbout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace tovk {

namespace {

// Client area of the box.
constexpr QSize FormSize(297, 201);
// Frame of the program's icon.
constexpr QSize IconFrame(65, 65);

TTovkAboutForm::FormObserver& AboutFormObserver() {
    static TTovkAboutForm::FormObserver observer;
    return observer;
}

void SetLabelText(QLabel& label, const QString& text) {
    label.setText(text);
    label.adjustSize();
}

} // namespace

TTovkAboutForm::TTovkAboutForm(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TovkAboutForm>()) {
    ui_->setupUi(this);
    // A dialog border with the close box alone: no help, minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(FormSize);
}

TTovkAboutForm::~TTovkAboutForm() = default;

void TTovkAboutForm::SetAboutFormObserver(FormObserver observer) {
    AboutFormObserver() = std::move(observer);
}

void TTovkAboutForm::ShowAbout(const QString& title, const QIcon& icon, const QString& programName,
                               const QString& versionLine, const QString& authorLine,
                               const QString& eMail, const QString& webSite) {
    const auto form = std::make_unique<TTovkAboutForm>();
    form->Fill(title, icon, programName, versionLine, authorLine, eMail, webSite);
    if (AboutFormObserver())
        AboutFormObserver()(*form);
    form->exec(); // its result does not matter: the box only informs
}

void TTovkAboutForm::Fill(const QString& title, const QIcon& icon, const QString& programName,
                          const QString& versionLine, const QString& authorLine,
                          const QString& eMail, const QString& webSite) {
    setWindowTitle(title);
    // The icon at its own size (the largest that fits), centred in the frame.
    ui_->ImageProgramIcon->setPixmap(icon.pixmap(icon.actualSize(IconFrame)));
    SetLabelText(*ui_->LabelProgramName, programName);
    SetLabelText(*ui_->LabelProgramVersion, versionLine);
    SetLabelText(*ui_->LabelAuthor, authorLine);
    FillEMailLink(eMail);
    FillWebLink(webSite);
}

// "name@host?subject=..." shows the address alone and opens a message with
// the subject.
void TTovkAboutForm::FillEMailLink(const QString& eMail) {
    TTovkURLLabel& link = *ui_->LabelContactAuthor;
    if (eMail.isEmpty()) {
        link.hide();
        return;
    }
    SetLabelText(link, eMail.section(u'?', 0, 0));
    link.SetURL(QStringLiteral("mailto:") + eMail);
}

// "https://host/" shows without its scheme and opens the whole URL; a value
// without a scheme shows whole and, with no URL of its own, opens its caption.
void TTovkAboutForm::FillWebLink(const QString& webSite) {
    TTovkURLLabel& link = *ui_->LabelWebSite;
    if (webSite.isEmpty()) {
        link.hide();
        return;
    }
    static const QString SchemeEnd = QStringLiteral("://");
    const qsizetype schemeEnd = webSite.indexOf(SchemeEnd);
    if (schemeEnd < 0) {
        SetLabelText(link, webSite);
        link.SetURL(QString());
        return;
    }
    SetLabelText(link, webSite.mid(schemeEnd + SchemeEnd.size()));
    link.SetURL(webSite);
}

// Centred once the window exists, so that its frame counts too.
void TTovkAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CenterOnScreen();
}

void TTovkAboutForm::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

} // namespace tovk
