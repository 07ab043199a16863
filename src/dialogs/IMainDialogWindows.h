#pragma once

#include <optional>
#include <string>

namespace kelvex {

class CConfigFile;
class PlanPreview;

// The windows the main dialog opens on top of itself, each run modally until the user closes
// it. Each window system has its real ones; tests answer in their place, so that nothing
// waits for a person. `owner` is the main dialog's window as its window system knows it
// (null for none).
class IMainDialogWindows {
public:
    virtual ~IMainDialogWindows() = default;

    // The folder picker opened at `initialPath`: the chosen folder, or nothing when the user
    // cancelled.
    virtual std::optional<std::string> PickFolder(const void* owner,
                                                  const std::string& initialPath) = 0;
    // The settings dialog working on `settings`; true when it ended with OK.
    virtual bool EditSettings(const void* owner, CConfigFile& settings) = 0;
    // The preview window; true when the user chose to go on.
    virtual bool ConfirmPlan(const void* owner, const PlanPreview& preview) = 0;
    virtual void ShowAbout(const void* owner) = 0;
    virtual void ShowHelp() = 0;
    // Opens the maker's web page in the browser; a failure is not reported.
    virtual void OpenMakerPage() = 0;
};

}  // namespace kelvex
