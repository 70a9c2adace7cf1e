// Kadrel: a small board game. Reads the command line, starts the units, shows
// the main window (with the review of the saved game it names, if any) and
// runs until it is closed.
#include "CommandLine.h"
#include "ComputerThread.h"
#include "GameFileCommands.h"
#include "HelpViewer.h"
#include "InstallLayout.h"
#include "KadrelApplication.h"
#include "KadrelMain.h"
#include "KadrelResources.h"
#include "TovkLists.h"
#include "TovkMaths.h"
#include "TovkUsual.h"

#include <QDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// How this program was built to be installed (CMake's KADREL_SYSTEM_LAYOUT),
// and its help page's folder from its own (KADREL_HELP_FROM_PROGRAM).
#ifdef KADREL_SYSTEM_LAYOUT
constexpr kadrel::InstallLayout Layout = kadrel::InstallLayout::System;
#else
constexpr kadrel::InstallLayout Layout = kadrel::InstallLayout::ProgramFolder;
#endif

QString HelpFolder() {
    return QDir::cleanPath(tovk::ProgramDirectory() + QStringLiteral(KADREL_HELP_FROM_PROGRAM));
}

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A command line as the application object takes it: the count and the
// arguments, which live as long as the application does.
class QtCommandLine {
public:
    explicit QtCommandLine(const QStringList& arguments) {
        for (const QString& argument : arguments)
            bytes_.push_back(argument.toLocal8Bit());
        for (QByteArray& argument : bytes_)
            values_.push_back(argument.data());
        values_.push_back(nullptr);
        count_ = static_cast<int>(bytes_.size());
    }
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> values_;
    int count_ = 0;
};

// Prints the answer to a command line that ends the program; a failing
// standard output (a full disk, a closed pipe) is an error too.
int Answer(const kadrel::CommandLineRequest& request) {
    std::fputs(request.standardOutput.toUtf8().constData(), stdout);
    std::fputs(request.standardError.toUtf8().constData(), stderr);
    if (std::fflush(stdout) != 0 && request.exitStatus == 0)
        return 1;
    return request.exitStatus;
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before the application object exists, so that --help and
    // --version load no window system and need no display.
    const kadrel::CommandLineRequest request = kadrel::ReadCommandLine(ArgumentsOf(argc, argv));
    if (!request.runGame)
        return Answer(request);

    QtCommandLine qtCommandLine(request.qtArguments);
    const std::unique_ptr<kadrel::TApplication> app =
        kadrel::StartApplication(qtCommandLine.Count(), qtCommandLine.Values());
    kadrel::InitializeRules();
    tovk::InitializeUsual();
    tovk::InitializeLists(argc, argv);
    tovk::InitializeMaths();

    kadrel::SettingsPlace settings = kadrel::ChooseSettingsPlace(
        tovk::ProgramDirectory(), Layout, QProcessEnvironment::systemEnvironment());
    const QString folderError = kadrel::PrepareSettingsFolder(settings);
    kadrel::HelpViewer::SetSecondFolder(HelpFolder());

    int result = 0;
    {
        kadrel::TFormMain FormMain(settings.directory);
        FormMain.SetFailedSaveTold(settings.failedSaveTold);
        FormMain.show();
        // Said once: the game then plays, and keeps nothing.
        if (!folderError.isEmpty())
            kadrel::ShowException(std::runtime_error(folderError.toStdString()));
        // "kadrel FICHIER", and a saved game opened from a file manager.
        if (!request.gameFile.isEmpty())
            FormMain.GameFiles().OpenFile(request.gameFile);
        result = app->exec();
    }
    delete kadrel::HelpViewer::Instance();
    // A search still running is stopped and joined before the application goes.
    kadrel::TComputerThread::StopAll();
    tovk::FinalizeMaths();
    kadrel::FinalizeRules();
    return result;
}
