#include "qt/GuiStartup.h"

#include <QApplication>
#include <iostream>

#include "app/ConsoleOutcome.h"
#include "app/TerminalConventions.h"
#include "dialogs/PlanPreview.h"
#include "qt/Artwork.h"
#include "qt/CHelpDialog.h"
#include "qt/CMainDialog.h"
#include "qt/CPreviewDialog.h"
#include "qt/CSplashDialog.h"
#include "qt/QtMessageSink.h"
#include "qt/QtRunWindows.h"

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

    void RunUsage(const std::string& reason) override {
        CHelpDialog help(reason);
        help.exec();
    }

    void RunListing(const PlanPreview& listing) override {
        CPreviewDialog window(listing);
        window.exec();
    }
};

}  // namespace

int RunWindowMode(const std::vector<std::string>& arguments, int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvex"));
    // Docks and task bars find the launcher and its icon by this name (the Wayland app id);
    // on X11 by the window class "kelvex", which the launcher names as its StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.daltrenmorvik.kelvex"));
    QApplication::setWindowIcon(LoadIcon(kApplicationIcon));
    // The windows run one after the other; closing one must not end the ones still to come.
    QApplication::setQuitOnLastWindowClosed(false);
    QtRunWindows runWindows;
    WindowRunWatcher watcher(runWindows);
    const CPurgeApp app(arguments, SystemFileSystem(), &watcher);
    // The usage dialog says why the command line was refused; the terminal, if any, hears it too.
    if (!app.Command().rejection.empty()) std::cerr << RejectionLine(app.Command().rejection);
    DialogWindows windows;
    return InitInstance(app.Command(), app.Outcome(), windows, QtMessageSink::Instance());
}

}  // namespace kelvex
