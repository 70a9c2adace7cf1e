// Non-visual components of the Tovk library: TTovkAboutDialog, the about box
// that a window carries and configures through its properties, and shows with
// Execute().
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace tovk {

class TTovkAboutDialog : public QObject {
    Q_OBJECT
    // Qt 6 only accepts constants for STORED (moc rejects a function there), so
    // the per-object answer of Title, Version, ProgramVersion and Author comes
    // from IsStored() below.
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QIcon ProgramIcon READ ProgramIcon WRITE SetProgramIcon)
    Q_PROPERTY(QString ProgramName READ ProgramName WRITE SetProgramName)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(QString ProgramVersion READ ProgramVersion WRITE SetProgramVersion)
    Q_PROPERTY(QString Author READ Author WRITE SetAuthor)
    Q_PROPERTY(QString AuthorName READ AuthorName WRITE SetAuthorName)
    Q_PROPERTY(QString AuthorEMail READ AuthorEMail WRITE SetAuthorEMail)
    Q_PROPERTY(QString WebSite READ WebSite WRITE SetWebSite)

public:
    static inline const QString DefaultTitle = QStringLiteral("A propos");
    static inline const QString DefaultVersion = QStringLiteral("Version :");
    static inline const QString DefaultProgramVersion = QStringLiteral("1.0");
    static inline const QString DefaultAuthor = QStringLiteral("Auteur :");

    explicit TTovkAboutDialog(QObject* parent = nullptr);

    // Shows the about box modally and returns when it is closed.
    void Execute() const;

    // The two lines of the box: the word, one space, the value (the space is
    // there even when either part is empty).
    QString VersionLine() const;
    QString AuthorLine() const;

    QString Title() const { return title_; }
    void SetTitle(const QString& value) { title_ = value; }
    QIcon ProgramIcon() const { return programIcon_; }
    // Keeps a copy of its own: later changes to the given icon do not reach it.
    void SetProgramIcon(const QIcon& icon);
    QString ProgramName() const { return programName_; }
    void SetProgramName(const QString& value) { programName_ = value; }
    QString Version() const { return version_; }
    void SetVersion(const QString& value) { version_ = value; }
    QString ProgramVersion() const { return programVersion_; }
    void SetProgramVersion(const QString& value) { programVersion_ = value; }
    QString Author() const { return author_; }
    void SetAuthor(const QString& value) { author_ = value; }
    QString AuthorName() const { return authorName_; }
    void SetAuthorName(const QString& value) { authorName_ = value; }
    QString AuthorEMail() const { return authorEMail_; }
    void SetAuthorEMail(const QString& value) { authorEMail_ = value; }
    QString WebSite() const { return webSite_; }
    void SetWebSite(const QString& value) { webSite_ = value; }

    // Whether a property must be saved with the form: Title, Version,
    // ProgramVersion and Author only when they differ (case-sensitively) from
    // their values after construction; any other property as its meta-property
    // says, and false for an unknown name.
    bool IsStored(const char* propertyName) const;
    bool IsTitleStored() const { return title_ != DefaultTitle; }
    bool IsVersionStored() const { return version_ != DefaultVersion; }
    bool IsProgramVersionStored() const { return programVersion_ != DefaultProgramVersion; }
    bool IsAuthorStored() const { return author_ != DefaultAuthor; }

private:
    QString title_ = DefaultTitle;
    QIcon programIcon_;
    QString programName_;
    QString version_ = DefaultVersion;
    QString programVersion_ = DefaultProgramVersion;
    QString author_ = DefaultAuthor;
    QString authorName_;
    QString authorEMail_;
    QString webSite_;
};

// A copy of icon that shares nothing with it: every pixmap of every mode and
// state is copied into a new icon.
QIcon DeepCopyIcon(const QIcon& icon);

} // namespace tovk
