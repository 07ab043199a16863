#pragma once

#include <memory>

#include "dialogs/IMainDialogWindows.h"

namespace kelvex {

class CSettingsDialog;
class IMessageSink;

// The Qt dialogs behind the main dialog: the folder picker, the settings dialog (one object,
// reused for every run), the preview, about, help, and the browser for the maker's page. An
// owner is a QWidget.
class QtMainDialogWindows final : public IMainDialogWindows {
public:
    // The settings dialog reports through `messages`, which must outlive this object.
    explicit QtMainDialogWindows(IMessageSink& messages);
    ~QtMainDialogWindows() override;

    std::optional<std::string> PickFolder(const void* owner,
                                          const std::string& initialPath) override;
    bool EditSettings(const void* owner, CConfigFile& settings) override;
    bool ConfirmPlan(const void* owner, const PlanPreview& preview) override;
    void ShowAbout(const void* owner) override;
    void ShowHelp() override;
    void OpenMakerPage() override;

private:
    std::unique_ptr<CSettingsDialog> m_settingsDialog;
};

}  // namespace kelvex
