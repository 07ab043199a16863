#pragma once

#include "dialogs/IMainDialogWindows.h"

namespace kelvex {

class IMessageSink;

// The native dialogs behind the main window: the folder picker, the settings dialog, the
// preview, about, help, and the browser for the maker's page. An owner is an HWND.
class Win32MainDialogWindows final : public IMainDialogWindows {
public:
    // The dialogs report through `messages`, which must outlive this object.
    explicit Win32MainDialogWindows(IMessageSink& messages) : m_messages(messages) {}

    std::optional<std::string> PickFolder(const void* owner,
                                          const std::string& initialPath) override;
    bool EditSettings(const void* owner, CConfigFile& settings) override;
    bool ConfirmPlan(const void* owner, const PlanPreview& preview) override;
    void ShowAbout(const void* owner) override;
    void ShowHelp() override;
    void OpenMakerPage() override;

private:
    IMessageSink& m_messages;
};

}  // namespace kelvex
