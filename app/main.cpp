// Kadrel: a small board game. Starts the units, shows the main window and
// runs until it is closed.
#include "ComputerThread.h"
#include "HelpViewer.h"
#include "KadrelApplication.h"
#include "KadrelMain.h"
#include "KadrelResources.h"
#include "TovkLists.h"
#include "TovkMaths.h"
#include "TovkUsual.h"

int main(int argc, char* argv[]) {
    kadrel::TApplication app(argc, argv);
    kadrel::InitializeRules();
    tovk::InitializeUsual();
    tovk::InitializeLists(argc, argv);
    tovk::InitializeMaths();

    int result = 0;
    {
        kadrel::TFormMain FormMain;
        FormMain.show();
        result = app.exec();
    }
    delete kadrel::HelpViewer::Instance();
    // A search still running is stopped and joined before the application goes.
    kadrel::TComputerThread::StopAll();
    tovk::FinalizeMaths();
    kadrel::FinalizeRules();
    return result;
}
