#include "ComputerThread.h"
#include "KadrelTypes.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kadrel::SeedRandomFromClock();
    app.setApplicationName(QStringLiteral("Kadrel"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kadrel 2.2"));
    window.show();
    const int result = app.exec();
    kadrel::TComputerThread::StopAll();
    return result;
}
