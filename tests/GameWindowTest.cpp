/*
 * Gives each test its own fixture and the same starting seed, so its draws don't depend on earlier
 * tests.
 */
#include "GameWindowTest.h"

#include <QWidget>

#include <algorithm>

namespace kadrel::test {

void GameWindowTest::init() {
    game = std::make_unique<GameWindowFixture>();
    SeedRandom(seed_);
}

void GameWindowTest::cleanup() {
    // The fixture's destructor stops the searches, so it must run before the count.
    game.reset();
    QCOMPARE(TComputerThread::LiveCount(), 0);
}

int Count(CellValue value, const TBoard& board) {
    return int(std::count(board.begin(), board.end(), value));
}

QImage Grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace kadrel::test
