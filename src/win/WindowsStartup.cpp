/*
 * Connects the startup sequence to native windows. NativeStartupWindows answers each
 * IStartupWindows request by running the matching Win32 dialog or window modally with no owner.
 * RunWithWindows builds one around the given message sink and hands it, with the decided command
 * and its outcome, to InitInstance, whose return value becomes the process status.
 */
#include "win/WindowsStartup.h"

#include "app/ConsoleOutcome.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/Startup.h"
#include "win/Win32MainDialog.h"
#include "win/Win32PreviewWindow.h"
#include "win/Win32SmallDialogs.h"

namespace kelvex {
namespace {

class NativeStartupWindows final : public IStartupWindows {
public:
    explicit NativeStartupWindows(IMessageSink& messages) : m_messages(messages) {}

    int RunMainDialog() override {
        Win32MainDialog dialog(m_messages);
        dialog.RunModal(nullptr);
        // The main dialog's own result is dropped: once it closes, window mode reports success
        // whatever the user did in it.
        return kExitSuccess;
    }
    void RunSplash() override {
        Win32SplashDialog splash;
        splash.RunModal(nullptr);
    }
    void RunUsage(const std::string& reason) override {
        Win32HelpDialog help(reason);
        help.RunModal(nullptr);
    }
    void RunListing(const PlanPreview& listing) override {
        Win32PreviewWindow window(listing);
        window.RunModal(nullptr);
    }

private:
    IMessageSink& m_messages;
};

}  // namespace

int RunWithWindows(const CPurgeApp& app, IMessageSink& messages) {
    NativeStartupWindows windows(messages);
    return InitInstance(app.Command(), app.Outcome(), windows, messages);
}

}  // namespace kelvex
