#pragma once

#include <optional>
#include <string>

class QWidget;

namespace kelvex {

class CConfigFile;
class PlanPreview;

// The windows the main dialog opens on top of itself, each run modally until the user closes
// it. The program uses its real dialogs (CMainDialogWindows); tests answer in their place, so
// that nothing waits for a person.
class IMainDialogWindows {
public:
    virtual ~IMainDialogWindows() = default;

    // The folder picker over `owner`, opened at `initialPath`: the chosen folder, or nothing
    // when the user cancelled.
    virtual std::optional<std::string> PickFolder(QWidget* owner,
                                                  const std::string& initialPath) = 0;
    // The settings dialog working on `settings`; true when it ended with OK.
    virtual bool EditSettings(CConfigFile& settings) = 0;
    // The preview window over `owner`; true when the user chose to go on.
    virtual bool ConfirmPlan(QWidget* owner, const PlanPreview& preview) = 0;
    virtual void ShowAbout(QWidget* owner) = 0;
    virtual void ShowHelp() = 0;
    // Opens the maker's web page in the browser; a failure is not reported.
    virtual void OpenMakerPage() = 0;
};

}  // namespace kelvex
