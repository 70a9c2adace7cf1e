// A stand-in for the main window in tests of the settings file: the thirteen
// actions of the three radio groups, checked as the form defines them, among
// decoys named like them.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include <initializer_list>

namespace kadrel::test {

class FakeWindow : public QWidget {
public:
    FakeWindow() {
        modes = Group("ModeGroup", {"DiagonalMode", "VerticalMode", "HorizontalMode",
                                    "CenterAndBorderMode", "BorderMode", "CustomMode"});
        players = Group("PlayersGroup", {"OnePlayer", "TwoPlayers"});
        levels = Group("LevelGroup", {"Level1", "Level2", "Level3", "Level4", "Level5"});
        Named<QAction>("DiagonalMode")->setChecked(true);
        Named<QAction>("OnePlayer")->setChecked(true);
        Named<QAction>("Level1")->setChecked(true);

        // Names a value could form that are not actions of the key's group.
        (new QMenu(this))->setObjectName(QStringLiteral("BigMenuMode"));
        (new QMenu(this))->setObjectName(QStringLiteral("BigMenuOptions"));
        Action("About");
        Action("MenuDiagonalMode");
        Action("LevelMode");
        Action("Level0");
        // Checkable actions of the other group, named as this group's names are.
        Action("DecoyMode", levels);
        Action("Level6", modes);
    }

    template <typename T> T* Named(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    QString Checked(const QActionGroup* group) const {
        return group->checkedAction() ? group->checkedAction()->objectName() : QString();
    }

    QActionGroup* modes;
    QActionGroup* players;
    QActionGroup* levels;

private:
    QAction* Action(const char* name, QActionGroup* group = nullptr) {
        auto* action = new QAction(QString::fromLatin1(name), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        if (group)
            group->addAction(action);
        return action;
    }

    QActionGroup* Group(const char* name, std::initializer_list<const char*> actions) {
        auto* group = new QActionGroup(this);
        group->setObjectName(QString::fromLatin1(name));
        group->setExclusive(true);
        for (const char* action : actions)
            Action(action, group);
        return group;
    }
};

} // namespace kadrel::test
