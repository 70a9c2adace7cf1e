#include "HelpViewer.h"

#include "InstallLayout.h"
#include "ScreenRoom.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace kadrel {

namespace {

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
    setOpenExternalLinks(true);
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
    if (QFileInfo(documentPath_).isFile()) {
        setSource(QUrl::fromLocalFile(documentPath_));
        scrollToAnchor(QStringLiteral("topic%1").arg(context));
    } else {
        setHtml(QStringLiteral("<p>Le fichier d'aide <b>%1</b> est introuvable.</p>")
                    .arg(documentPath_.toHtmlEscaped()));
    }
    show();
    raise();
    activateWindow();
}

} // namespace kadrel
