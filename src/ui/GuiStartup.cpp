#include "ui/GuiStartup.h"

#include <QApplication>
#include <iostream>

#include "app/ConsoleOutcome.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "app/TerminalConventions.h"
#include "dialogs/ReportBoxes.h"
#include "ui/Artwork.h"
#include "ui/CHelpDialog.h"
#include "ui/CMainDialog.h"
#include "ui/CSplashDialog.h"
#include "ui/QtMessageSink.h"
#include "ui/QtRunWatcher.h"

namespace kelvex {

namespace {

class DialogWindows : public IStartupWindows {
public:
    int RunMainDialog() override {
        CMainDialog dialog;
        dialog.exec();
        return kExitSuccess;
    }

    void RunSplash() override {
        CSplashDialog splash;
        splash.exec();
    }

    void RunUsage() override {
        CHelpDialog help(nullptr);
        help.exec();
    }
};

}  // namespace

int InitInstance(const CPurgeApp& app, IStartupWindows& windows, IMessageSink& messages) {
    if (app.guiMode) return windows.RunMainDialog();
    if (app.commandRan) windows.RunSplash();
    if (app.showUsage) {
        windows.RunUsage();
        return app.helpRequested ? kExitSuccess : kExitUsage;
    }
    if (app.outOfMemory) {
        ShowError(messages, OutOfMemoryText(app.RemovedCount()));
        return kExitOutOfMemory;
    }
    // A listing always goes to the terminal that started the command, if any.
    if (app.listOnly) WritePlanListing(app.plan, app.directory, std::cout);
    if (app.stayedOutOfTrash > 0 && app.showResult) {
        ShowError(messages, StayedOutOfTrashText(app.stayedOutOfTrash));
    }
    if (app.showResult) ShowError(messages, ResultReportText(app));
    // Cancelled in its progress window: a stopped run is never reported as completed.
    return app.stopped ? kExitInterrupted : kExitSuccess;
}

int RunWindowMode(const std::vector<std::string>& arguments, int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvex"));
    QApplication::setWindowIcon(LoadIcon(kApplicationIcon));
    // The windows run one after the other; closing one must not end the ones still to come.
    QApplication::setQuitOnLastWindowClosed(false);
    QtRunWatcher watcher;
    const CPurgeApp app(arguments, SystemFileSystem(), &watcher);
    if (app.missingDirectory) std::cerr << MissingDirectoryLine(*app.missingDirectory);
    DialogWindows windows;
    return InitInstance(app, windows, QtMessageSink::Instance());
}

}  // namespace kelvex
