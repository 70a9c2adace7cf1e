// A main window for tests: its settings file in a temporary folder, its
// message boxes answered by a script and recorded, presses on board cells.
#pragma once

#include "ComputerThread.h"
#include "KadrelMain.h"
#include "KadrelResources.h"
#include "TovkUsual.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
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
                if (!answers.empty()) {
                    const int answer = answers.front();
                    answers.pop_front();
                    return answer;
                }
                return (flags & 0xF) == tovk::MB_YESNO ? tovk::IDYES : tovk::IDOK;
            });
    }

    ~GameWindowFixture() {
        window.reset();
        TComputerThread::StopAll();
        tovk::SetMessageBoxResponder({});
        SetRandomSource({});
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

    QString SettingsPath() const { return folder.path() + QStringLiteral("/Kadrel.ini"); }

    QAction* Action(const char* name) const {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    void Choose(const char* name) const { Action(name)->trigger(); }
    QWidget* ImageGame() const { return window->findChild<QWidget*>(QStringLiteral("ImageGame")); }
    bool OptionsEnabled() const {
        return window->findChild<QMenu*>(QStringLiteral("BigMenuOptions"))
            ->menuAction()
            ->isEnabled();
    }

    // A click (press and release) at the centre of cell (x, y).
    void PressCell(int x, int y, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(ImageGame(), button, Qt::NoModifier, QPoint(30 * x + 15, 30 * y + 15));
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
};

} // namespace kadrel::test
