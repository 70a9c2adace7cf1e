// The about window of the Tovk library: a fixed-size modal box with the
// program's icon, name, version and authors, and an e-mail link and a web link.
// TTovkAboutDialog (TovkNonVisual) opens it through ShowAbout.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TovkAboutForm;
}

namespace tovk {

class TTovkAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TTovkAboutForm(QWidget* parent = nullptr);
    ~TTovkAboutForm() override;

    // Creates a box without an owner, fills it, shows it modally and frees it
    // when it is closed, or when anything on the way throws.
    //
    // eMail: empty hides the e-mail link; otherwise the link shows the part
    // before the first '?' (the whole value without one) and opens "mailto:"
    // followed by the whole value. webSite: empty hides the web link; a value
    // with "://" shows the part after it and opens the whole value; any other
    // value shows whole and opens its own caption.
    static void ShowAbout(const QString& title, const QIcon& icon, const QString& programName,
                          const QString& versionLine, const QString& authorLine,
                          const QString& eMail, const QString& webSite);

    // Test seam: when set, ShowAbout hands it the filled box right before
    // showing it modally (the box is not visible yet, so to close it the
    // observer schedules the close, e.g. with a zero timer). An empty function
    // removes it.
    using FormObserver = std::function<void(TTovkAboutForm& form)>;
    static void SetAboutFormObserver(FormObserver observer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(const QString& title, const QIcon& icon, const QString& programName,
              const QString& versionLine, const QString& authorLine, const QString& eMail,
              const QString& webSite);
    void FillEMailLink(const QString& eMail);
    void FillWebLink(const QString& webSite);
    void CenterOnScreen();

    std::unique_ptr<Ui::TovkAboutForm> ui_;
};

} // namespace tovk
