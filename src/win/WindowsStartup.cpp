#include "win/WindowsStartup.h"

#include "app/ConsoleOutcome.h"
#include "dialogs/Startup.h"
#include "win/Win32MainDialog.h"
#include "win/Win32SmallDialogs.h"

namespace kelvex {
namespace {

class NativeStartupWindows final : public IStartupWindows {
public:
    explicit NativeStartupWindows(IMessageSink& messages) : m_messages(messages) {}

    int RunMainDialog() override {
        Win32MainDialog dialog(m_messages, {});
        dialog.RunModal(nullptr);
        return kExitSuccess;
    }
    void RunSplash() override {
        Win32SplashDialog splash;
        splash.RunModal(nullptr);
    }
    void RunUsage() override {
        Win32HelpDialog help;
        help.RunModal(nullptr);
    }

private:
    IMessageSink& m_messages;
};

}  // namespace

int RunWithWindows(const CPurgeApp& app, IMessageSink& messages) {
    NativeStartupWindows windows(messages);
    return InitInstance(app, windows, messages);
}

}  // namespace kelvex
