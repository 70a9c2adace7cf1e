/*
 * Keeps the texts and the icon of an about box and passes them to TTovkAboutForm::ShowAbout in a
 * single modal call. The box takes its values when Execute runs, so the properties must be set
 * before it. IsStored tells a form's saver which properties have moved away from their initial
 * values.
 */
#include "TovkNonVisual.h"

#include "TovkAbout.h"

#include <QMetaProperty>
#include <QPixmap>

#include <array>
#include <cstring>

namespace tovk {

namespace {

constexpr std::array<QIcon::Mode, 4> IconModes = {QIcon::Normal, QIcon::Disabled, QIcon::Active,
                                                  QIcon::Selected};
constexpr std::array<QIcon::State, 2> IconStates = {QIcon::Off, QIcon::On};

} // namespace

QIcon DeepCopyIcon(const QIcon& icon) {
    QIcon copy;
    // Stays false for a null icon as well, which then gets the empty copy back.
    bool copiedAny = false;
    for (QIcon::Mode mode : IconModes) {
        for (QIcon::State state : IconStates) {
            for (const QSize& size : icon.availableSizes(mode, state)) {
                // QPixmap::copy detaches the pixels from the caller's pixmap.
                copy.addPixmap(icon.pixmap(size, 1.0, mode, state).copy(), mode, state);
                copiedAny = true;
            }
        }
    }
    // An icon drawn at any size (no fixed pixmaps) cannot be copied pixmap by
    // pixmap; its shared copy still stays unchanged, because QIcon detaches
    // the caller's object before changing it.
    if (!copiedAny && !icon.isNull())
        return icon;
    return copy;
}

TTovkAboutDialog::TTovkAboutDialog(QObject* parent) : QObject(parent) {}

void TTovkAboutDialog::SetProgramIcon(const QIcon& icon) {
    programIcon_ = DeepCopyIcon(icon);
}

// A newly built dialog gives "Version : 1.0".
QString TTovkAboutDialog::VersionLine() const {
    return version_ + u' ' + programVersion_;
}

QString TTovkAboutDialog::AuthorLine() const {
    return author_ + u' ' + authorName_;
}

void TTovkAboutDialog::Execute() const {
    TTovkAboutForm::ShowAbout(title_, programIcon_, programName_, VersionLine(), AuthorLine(),
                              authorEMail_, webSite_);
}

// Names are matched with strcmp, so case counts and a null name is not allowed. "WebSite" is not
// in the table, so its answer comes from the meta-object; an unknown name gets index -1 there,
// hence false.
bool TTovkAboutDialog::IsStored(const char* propertyName) const {
    struct StoredTest {
        const char* name;
        bool (TTovkAboutDialog::*test)() const;
    };
    static constexpr std::array<StoredTest, 4> Tests = {{
        {"Title", &TTovkAboutDialog::IsTitleStored},
        {"Version", &TTovkAboutDialog::IsVersionStored},
        {"ProgramVersion", &TTovkAboutDialog::IsProgramVersionStored},
        {"Author", &TTovkAboutDialog::IsAuthorStored},
    }};
    for (const StoredTest& entry : Tests) {
        if (std::strcmp(entry.name, propertyName) == 0)
            return (this->*entry.test)();
    }
    const int index = metaObject()->indexOfProperty(propertyName);
    return index >= 0 && metaObject()->property(index).isStored();
}

} // namespace tovk
