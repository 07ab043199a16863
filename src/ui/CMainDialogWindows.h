#pragma once

#include <memory>

#include "ui/IMainDialogWindows.h"

namespace kelvex {

class CSettingsDialog;
class IMessageSink;

// The program's own dialogs behind the main dialog: the folder picker, the settings dialog
// (one object, reused for every run), about, help, and the browser for the maker's page.
class CMainDialogWindows : public IMainDialogWindows {
public:
    // The settings dialog reports through `messages`, which must outlive this object.
    explicit CMainDialogWindows(IMessageSink& messages);
    ~CMainDialogWindows() override;

    std::optional<std::string> PickFolder(QWidget* owner, const std::string& initialPath) override;
    bool EditSettings(CConfigFile& settings) override;
    bool ConfirmPlan(QWidget* owner, const PlanPreview& preview) override;
    void ShowAbout(QWidget* owner) override;
    void ShowHelp() override;
    void OpenMakerPage() override;

private:
    std::unique_ptr<CSettingsDialog> m_settingsDialog;
};

}  // namespace kelvex
