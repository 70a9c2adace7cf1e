// The program's help system: the game names a help file and a topic number,
// and this small window shows that topic from the HTML document of the same
// base name ("Kadrel.hlp" is shown from "Kadrel.html" beside it). The window
// itself reports a missing document; the game never does.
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

    QString documentPath_;
};

} // namespace kadrel
