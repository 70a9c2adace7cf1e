// A main window for tests: its settings file in a temporary folder, its
// message boxes answered by a script and recorded, presses on board cells and
// keys typed into the window.
#pragma once

#include "BoardView.h"
#include "ComputerThread.h"
#include "FastSearch.h"
#include "KadrelMain.h"
#include "KadrelResources.h"
#include "TovkUsual.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kadrel::test {

struct ShownBox {
    QString title, text;
    std::uint32_t flags;
};

class GameWindowFixture {
public:
    GameWindowFixture() {
        static bool loaded = false;
        if (!loaded) {
            LoadCellBitmaps();
            RegisterBoardCursors();
            loaded = true;
        }
        tovk::SetMessageBoxResponder(
            [this](const QString& title, const QString& text, std::uint32_t flags) {
                boxes.push_back({title, text, flags});
                if (whileBoxIsOpen)
                    whileBoxIsOpen(boxes.back());
                if (!answers.empty()) {
                    const int answer = answers.front();
                    answers.pop_front();
                    return answer;
                }
                return (flags & 0xF) == tovk::MB_YESNO ? tovk::IDYES : tovk::IDOK;
            });
    }

    // Closes the window, stops every search, and puts back what tests change
    // of the program: the boxes, the generator, the engine and its seams.
    ~GameWindowFixture() {
        window.reset();
        TComputerThread::StopAll();
        tovk::SetMessageBoxResponder({});
        SetRandomSource({});
        TComputerThread::SetEngine(SearchEngine::Fast);
        TComputerThread::SetStackSize(0);
        FastSearch::SetTableAllocator(nullptr);
    }

    // Creates the window, with `settings` as the content of its settings file
    // when given.
    TFormMain& Open(const QByteArray* settings = nullptr) {
        if (settings) {
            QFile file(SettingsPath());
            file.open(QIODevice::WriteOnly);
            file.write(*settings);
        }
        window = std::make_unique<TFormMain>(folder.path() + QLatin1Char('/'));
        return *window;
    }

    // Opens the window and shows it as the active window, as a player finds it.
    TFormMain& OpenShown() {
        Open();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        return *window;
    }

    QString SettingsPath() const { return folder.path() + QStringLiteral("/Kadrel.ini"); }
    QString StatisticsPath() const { return folder.path() + QStringLiteral("/Kadrel.stats"); }

    QAction* Action(const char* name) const {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    void Choose(const char* name) const { Action(name)->trigger(); }
    // Chooses as a screen reader or a voice-control tool does: through the
    // accessible action of the action's item in its menu, the menu closed.
    void ChooseByAccessibleAction(const char* name) const {
        QAction* action = Action(name);
        for (QObject* owner : action->associatedObjects()) {
            auto* menu = qobject_cast<QMenu*>(owner);
            QAccessibleInterface* items =
                menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
            for (int i = 0; items && i < items->childCount(); ++i) {
                QAccessibleInterface* item = items->child(i);
                if (item->object() == action && item->actionInterface())
                    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
        }
    }
    // The options checked in the menu, by their actions' names.
    QStringList CheckedOptions() const {
        QStringList checked;
        for (const QAction* action : window->findChildren<QAction*>())
            if (action->actionGroup() && action->isChecked())
                checked << action->objectName();
        return checked;
    }
    BoardView* ImageGame() const {
        return window->findChild<BoardView*>(QStringLiteral("ImageGame"));
    }
    bool OptionsEnabled() const {
        return window->findChild<QMenu*>(QStringLiteral("BigMenuOptions"))
            ->menuAction()
            ->isEnabled();
    }

    // A click (press and release) at the centre of cell (x, y).
    void PressCell(int x, int y, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(ImageGame(), button, Qt::NoModifier, QPoint(30 * x + 15, 30 * y + 15));
    }

    // A key typed into the shown window, as the keyboard sends it: to the
    // focused widget, through the shortcuts, never past an open box.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void Keys(std::initializer_list<Qt::Key> keys) const {
        for (Qt::Key key : keys)
            Key(key);
    }

    // The draws that random layouts and searches take, in order.
    static void ScriptDraws(std::vector<int> draws) {
        auto script = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
        SetRandomSource([script](int n) {
            if (script->empty())
                return 0;
            const int value = script->front() % n;
            script->pop_front();
            return value;
        });
    }

    QTemporaryDir folder;
    std::unique_ptr<TFormMain> window;
    std::vector<ShownBox> boxes;
    std::deque<int> answers; // answers to the next boxes, before the defaults
    // Runs while each box is open, before it is answered.
    std::function<void(const ShownBox&)> whileBoxIsOpen;
};

// A "command" column, with a row for each command that leaves the game in
// play: "Terminer partie", "Nouvelle partie" and "Recommencer".
inline void AddGameLeavingCommands() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Terminer partie") << "TerminateGame";
    QTest::newRow("Nouvelle partie") << "MenuNewGame";
    QTest::newRow("Recommencer") << "MenuRecommencer";
}

} // namespace kadrel::test
