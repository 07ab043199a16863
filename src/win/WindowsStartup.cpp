#include "win/WindowsStartup.h"

#include "app/ConsoleOutcome.h"
#include "app/ProgramTexts.h"
#include "dialogs/Startup.h"
#include "win/SplashWindow.h"
#include "win/UsageDialog.h"

namespace kelvex {
namespace {

class NativeStartupWindows final : public IStartupWindows {
public:
    explicit NativeStartupWindows(IMessageSink& messages) : m_messages(messages) {}

    int RunMainDialog() override {
        m_messages.ShowMessage(
            {ReportCaption(), std::string(kNoWindowModeText), MessageIcon::None, nullptr});
        return kExitUsage;
    }
    void RunSplash() override { ShowSplash(); }
    void RunUsage() override { ShowUsageDialog(UsageText()); }

private:
    IMessageSink& m_messages;
};

}  // namespace

int RunWithWindows(const CPurgeApp& app, IMessageSink& messages) {
    NativeStartupWindows windows(messages);
    return InitInstance(app, windows, messages);
}

}  // namespace kelvex
