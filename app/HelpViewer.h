// The program's help system: the game names a help file and a topic number,
// and this small window shows that topic from the HTML document of the same
// base name ("Kadrel.hlp" is shown from "Kadrel.html" beside it). The window
// itself reports a missing document; the game never does.
//
// Like a desktop's help window, it leaves room around the text, follows the
// links of the page's contents to their parts, and Escape closes it.
#pragma once

#include <QTextBrowser>

namespace kadrel {

class HelpViewer : public QTextBrowser {
    Q_OBJECT

public:
    // Shows topic `context` of `helpFile` in the one help window, creating it
    // at the first request.
    static void ShowContext(const QString& helpFile, int context);
    // The help window, or none before the first request.
    static HelpViewer* Instance();
    // Where the document is looked for when it is not beside the help file:
    // the installed data folder of a copy installed for every user.
    static void SetSecondFolder(const QString& folder);

    QString DocumentPath() const { return documentPath_; }

private:
    HelpViewer();
    void Show(const QString& helpFile, int context);
    // Scrolls back by the page's margin, after a scroll that put a part's
    // title at the very top of the window.
    void KeepMarginAbove();

    QString documentPath_;
};

} // namespace kadrel
