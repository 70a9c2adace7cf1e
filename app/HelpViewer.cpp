#include "HelpViewer.h"

#include "InstallLayout.h"
#include "ScreenRoom.h"

#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>

namespace kadrel {

namespace {

// The room around the text, as the pages of a desktop's help have.
constexpr int PageMargin = 16;

QPointer<HelpViewer>& TheViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

QString& SecondFolder() {
    static QString folder;
    return folder;
}

// The document that stands for a help file: same folder and base name, ".html".
QString DocumentFor(const QString& helpFile) {
    const QFileInfo info(helpFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".html");
}

} // namespace

HelpViewer::HelpViewer() {
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The help window never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Aide de Kadrel"));
    // Links within the page (its contents) move to their part; others open
    // in the desktop's own programs.
    setOpenExternalLinks(true);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(PageMargin);
    // A part reached by a link of the page shows its title below the same
    // room as the page's own title.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.hasFragment())
            KeepMarginAbove();
    });
    // Escape closes it, as it closes a desktop's help window or a box.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    // Its own size, or less on a small screen.
    resize(QSize(480, 520).boundedTo(RoomOnScreen(*this).size()));
}

HelpViewer* HelpViewer::Instance() {
    return TheViewer();
}

void HelpViewer::SetSecondFolder(const QString& folder) {
    SecondFolder() = folder;
}

void HelpViewer::ShowContext(const QString& helpFile, int context) {
    if (!TheViewer())
        TheViewer() = new HelpViewer;
    TheViewer()->Show(helpFile, context);
}

void HelpViewer::Show(const QString& helpFile, int context) {
    documentPath_ = FindHelpDocument(DocumentFor(helpFile), SecondFolder());
    const bool found = QFileInfo(documentPath_).isFile();
    if (found) {
        setSource(QUrl::fromLocalFile(documentPath_));
    } else {
        setHtml(QStringLiteral("<p>Le fichier d'aide <b>%1</b> est introuvable.</p>")
                    .arg(documentPath_.toHtmlEscaped()));
    }
    // Shown before it scrolls: a hidden text browser leaves its scrolling
    // for later, past the margin kept above the part.
    show();
    if (found) {
        scrollToAnchor(QStringLiteral("topic%1").arg(context));
        KeepMarginAbove();
    }
    raise();
    activateWindow();
}

void HelpViewer::KeepMarginAbove() {
    // A part too near the end to reach the top lies lower already.
    QScrollBar* scroll = verticalScrollBar();
    if (scroll->value() < scroll->maximum())
        scroll->setValue(scroll->value() - PageMargin);
}

} // namespace kadrel
