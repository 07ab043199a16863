#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dialogs/IDialogLogic.h"
#include "dialogs/MainDialogIds.h"
#include "dialogs/WindowRunWatcher.h"
#include "settings/CConfigFile.h"

namespace kelvex {

class CPurgeEngine;
class IDialogView;
class IFileSystem;
class IMainDialogWindows;
class IMessageSink;
class PlanPreview;

// What the main dialog decides. It owns the program's settings store for its whole life and
// writes the settings file whenever the user accepts a new working directory; it runs Purge
// and Delete on the directory in the field and reports their results, and opens the other
// windows through IMainDialogWindows. The dialog window hands it every user action.
class MainDialogLogic final : public IDialogLogic, public MainDialogIds {
public:
    // Reads the settings file `settingsFileName` at once, answering a missing or outdated
    // file, or a settings folder that cannot hold it, through `messages` before any window
    // shows. `view` is only used from Open() on.
    MainDialogLogic(IDialogView& view, IMessageSink& messages, std::string settingsFileName);

    // "kElvex 3.1 - The Tool to purge Pro/ENGINEER files".
    static std::string Caption();

    const CConfigFile& Config() const { return m_config; }

    // The windows the buttons open, over `owner` (the dialog's window); without them those
    // buttons do nothing. They must outlive the logic. The preview asks them unless
    // SetPlanConfirmation says otherwise.
    void OpenWindowsWith(IMainDialogWindows& windows, const void* owner);

    // Fills the field with the stored working directory and the summary of the settings.
    void Open() override;
    // Each button's action; Enter, or the focus leaving the field for another control,
    // commits the field.
    void Handle(int id, ControlEvent event, int steps) override;
    // The dialog shows or ends; once it ends, the field losing the focus commits nothing.
    void Showing() { m_ending = false; }
    void Ending() { m_ending = true; }
    // Exit (`accepted`), Escape or the close box: the dialog ends as it is, without
    // committing the field. During a run the run is asked to stop first, and the dialog
    // ends once the run has reported how far it got.
    void Close(bool accepted);

    // Enter in the field, or the focus leaving it for another control: stores the field's
    // directory and writes the settings file (the first write that fails is said), or shows
    // the error and keeps the text.
    void CommitWorkingDirectory();
    // The field's directory as bytes: the stored or chosen path exactly while the field
    // shows it unchanged, even one that is not valid UTF-8.
    std::string WorkingDirectory() const;
    // The folder picker's choice, an existing folder: shown, stored and written.
    void TakeChosenFolder(const std::string& folder);
    // Lets `edit` change a copy of the settings; the copy replaces them when it returns true
    // (without writing the file: the next commit does), and is dropped otherwise.
    void EditSettings(const std::function<bool(CConfigFile& copy)>& edit);

    // Shows the preview of a Purge or Delete and waits for the user: true to go on. Without
    // one the windows' preview asks; without either, a run that is to be previewed removes
    // nothing.
    using PlanConfirmation = std::function<bool(const PlanPreview& preview)>;
    void SetPlanConfirmation(PlanConfirmation confirm) { m_confirmPlan = std::move(confirm); }

    // Runs go through `watcher` from now on, which may show their progress and stop them;
    // without one they run on the caller's thread, unwatched. Both must outlive the logic.
    void WatchRunsWith(IWindowRunWatcher& watcher) { m_watcher = &watcher; }
    void RunOn(IFileSystem& fileSystem) { m_fileSystem = &fileSystem; }

    // Each runs on the field's directory and reports its result; while one runs (a watcher
    // keeps the window alive meanwhile), another is ignored. With the preview setting on,
    // each first shows what it would remove and removes exactly that once the user
    // confirms; with the trash setting on, what goes is moved to the trash.
    void Purge();
    void Delete();
    bool Running() const { return m_running; }

private:
    // One engine run on the field's directory, its count reported as the result of `kind`.
    using EngineRun = std::function<int(CPurgeEngine& engine, const std::string& directory)>;
    void RunOnWorkingDirectory(RunKind kind, const EngineRun& run);
    void Report(RunKind kind, const CPurgeEngine& engine, int count, const std::string& directory);
    // `work` through the watcher, if any; returns its count.
    int Watched(RunKind kind, CPurgeEngine& engine, const std::function<int()>& work);
    // The run as a preview, shown for confirmation, then applied: the count removed, or
    // nothing when the user cancelled or stopped the preview. The files skipped for having
    // changed since the preview, or whose removal failed, are among what the engine left behind.
    std::optional<int> RunConfirmed(RunKind kind, CPurgeEngine& engine, const EngineRun& run,
                                    const std::string& directory);
    void Browse();
    void ChangeSettings();
    void ShowWorkingDirectory(const std::string& directory);
    void AcceptWorkingDirectory(const std::string& directory);
    void UpdateSettingsSummary();
    bool IsRecursive() const;

    IDialogView& m_view;
    IMessageSink& m_messages;
    IMainDialogWindows* m_windows = nullptr;
    const void* m_owner = nullptr;
    PlanConfirmation m_confirmPlan;
    CConfigFile m_config;
    std::string m_shownDirectory;  // the bytes behind the field's text...
    std::string m_shownText;       // ...while it shows this text
    // A commit shows a message box, which takes the focus from the field: that must not
    // commit again.
    bool m_committing = false;
    bool m_ending = false;
    bool m_toldNotWritten = false;  // the settings file could not be written, and the user knows
    IWindowRunWatcher* m_watcher = nullptr;
    IFileSystem* m_fileSystem = nullptr;  // the system's when null
    bool m_running = false;
    std::optional<bool> m_closeAfterRun;  // how the dialog ends once the run has stopped
};

}  // namespace kelvex
