#include "win/WindowsStartup.h"

#include "app/ConsoleOutcome.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/Startup.h"
#include "win/Win32FolderPicker.h"
#include "win/Win32MainDialog.h"
#include "win/Win32PreviewWindow.h"
#include "win/Win32SettingsDialog.h"
#include "win/Win32SmallDialogs.h"

namespace kelvex {
namespace {

std::optional<std::string> PickFolder(HWND owner, const std::string& initialPath) {
    Win32FolderPicker picker(initialPath);
    if (!picker.RunModal(owner)) return std::nullopt;
    return picker.Chosen();
}

class NativeStartupWindows final : public IStartupWindows {
public:
    explicit NativeStartupWindows(IMessageSink& messages) : m_messages(messages) {}

    int RunMainDialog() override {
        const auto editSettings = [this](HWND owner, CConfigFile& settings) {
            Win32SettingsDialog settingsDialog(settings, m_messages);
            return settingsDialog.RunModal(owner);
        };
        Win32MainDialog dialog(m_messages, {PickFolder, editSettings});
        dialog.RunModal(nullptr);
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
    return InitInstance(app, windows, messages);
}

}  // namespace kelvex
