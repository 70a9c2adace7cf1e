// The base of the tests that play in the main window: before each test a
// fresh GameWindowFixture (no window yet) and the generator seeded; after it
// the window closed and no search thread left alive.
#pragma once

#include "GameWindowFixture.h"

#include <QImage>
#include <QObject>

#include <memory>

class QWidget;

namespace kadrel::test {

class GameWindowTest : public QObject {
    Q_OBJECT

protected:
    explicit GameWindowTest(unsigned seed) : seed_(seed) {}

    std::unique_ptr<GameWindowFixture> game;

protected slots:
    void init();
    void cleanup();

private:
    unsigned seed_;
};

// How many cells of the board hold the value.
int Count(CellValue value, const TBoard& board = Board);

// What a widget shows, as 32-bit pixels.
QImage Grabbed(QWidget* widget);

} // namespace kadrel::test
