/*
 * Turns the main window's user actions into settings changes and Purge or Delete runs. Handle
 * sends Enter, and the focus leaving the directory field, to CommitWorkingDirectory, and each
 * button click to its action. Windows opened on top go through the IMainDialogWindows given to
 * OpenWindowsWith; until then those buttons do nothing. Purge and Delete share
 * RunOnWorkingDirectory, which checks the directory, builds an engine, runs it directly or as a
 * confirmed preview, then reports. m_running keeps a second run out and makes Close wait for the
 * run through m_closeAfterRun, while m_shownDirectory and m_shownText keep a path's exact bytes
 * for as long as the field shows it unchanged.
 */
#include "dialogs/MainDialogLogic.h"

#include <utility>

#include "app/LeftoversReport.h"
#include "app/ProgramTexts.h"
#include "dialogs/IDialogView.h"
#include "dialogs/IMainDialogWindows.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/ReportBoxes.h"
#include "engine/CPurgeEngine.h"
#include "platform/files/PathInfo.h"
#include "settings/DeleteMasks.h"
#include "settings/SafetySettings.h"
#include "settings/SettingValues.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"

namespace kelvex {

// The settings file is read in the initializer, so any start-up message goes through `messages`
// before the view is touched.
MainDialogLogic::MainDialogLogic(IDialogView& view, IMessageSink& messages,
                                 std::string settingsFileName)
    : m_view(view),
      m_messages(messages),
      m_config(StartUpSettingsFile(std::move(settingsFileName), messages)) {}

std::string MainDialogLogic::Caption() {
    return "kElvex " + std::string(kVersionText) + " - The Tool to purge Pro/ENGINEER files";
}

void MainDialogLogic::OpenWindowsWith(IMainDialogWindows& windows, const void* owner) {
    m_windows = &windows;
    m_owner = owner;
}

void MainDialogLogic::Open() {
    // The letters stay as the user typed them: on Linux a path folded to lower case names
    // another folder, or none.
    ShowWorkingDirectory(ReadSetting(m_config, Setting::WorkingDirectory));
    UpdateSettingsSummary();
}

void MainDialogLogic::Handle(int id, ControlEvent event, int /*steps*/) {
    // Enter commits the field whichever control has the focus; after this, any event other than a
    // click is ignored.
    if (event == ControlEvent::Enter || (event == ControlEvent::FocusLost && id == kWorkDirId)) {
        CommitWorkingDirectory();
        return;
    }
    if (event != ControlEvent::Clicked) return;
    switch (id) {
        case kBrowseId:
            Browse();
            break;
        case kChangeSettingsId:
            ChangeSettings();
            break;
        case kPurgeId:
            Purge();
            break;
        case kDeleteId:
            Delete();
            break;
        case kAboutId:
            if (m_windows != nullptr) m_windows->ShowAbout(m_owner);
            break;
        case kHelpId:
            if (m_windows != nullptr) m_windows->ShowHelp();
            break;
        case kWebsiteId:
            if (m_windows != nullptr) m_windows->OpenMakerPage();
            break;
        case kExitId:
            // During a run this only asks the run to stop; the dialog ends once the run has
            // reported.
            Close(true);
            break;
        default:
            break;
    }
}

void MainDialogLogic::Browse() {
    if (m_windows == nullptr) return;
    // The picker offers only existing folders; its choice is taken as it is.
    if (const std::optional<std::string> chosen =
            m_windows->PickFolder(m_owner, WorkingDirectory())) {
        TakeChosenFolder(*chosen);
    }
}

void MainDialogLogic::ChangeSettings() {
    // Without windows the lambda returns false, so the copy is dropped and only the summary is
    // redrawn.
    EditSettings([this](CConfigFile& copy) {
        return m_windows != nullptr && m_windows->EditSettings(m_owner, copy);
    });
}

void MainDialogLogic::Close(bool accepted) {
    // The way to end is kept for RunOnWorkingDirectory, which calls Close again after its report,
    // when m_running is false. Without a watcher no stop can be asked.
    if (m_running) {
        m_closeAfterRun = accepted;
        if (m_watcher != nullptr) m_watcher->RequestStop();
        return;
    }
    Ending();
    m_view.End(accepted);
}

void MainDialogLogic::CommitWorkingDirectory() {
    // The error box below takes the focus from the field, which reports FocusLost again;
    // m_committing keeps that from committing twice.
    if (m_committing || m_ending) return;
    m_committing = true;
    const std::string directory = WorkingDirectory();
    if (IsExistingDirectory(directory)) {
        AcceptWorkingDirectory(directory);
    } else {
        // The text stays in the field for the user to correct.
        ShowError(m_messages, DirectoryNotFoundText(directory));
    }
    m_committing = false;
}

std::string MainDialogLogic::WorkingDirectory() const {
    std::string text = m_view.Text(kWorkDirId);
    // A stored path with invalid UTF-8 comes back from the field altered; while the text still
    // equals m_shownText, the stored bytes are returned, and once the user edits it, the typed
    // text is.
    return text == m_shownText ? m_shownDirectory : text;
}

void MainDialogLogic::TakeChosenFolder(const std::string& folder) {
    // Shown first so m_shownText matches the field, and the exact bytes are what gets stored.
    ShowWorkingDirectory(folder);
    AcceptWorkingDirectory(folder);
}

void MainDialogLogic::EditSettings(const std::function<bool(CConfigFile& copy)>& edit) {
    CConfigFile copy(m_config);
    // The settings file is not written here; the summary is redrawn whether the copy was taken or
    // dropped.
    if (edit(copy)) m_config = copy;
    UpdateSettingsSummary();
}

void MainDialogLogic::Purge() {
    // Absent numbers read as -1, which the engine takes as one version and no day check.
    RunOnWorkingDirectory(
        RunKind::Purge, [this](CPurgeEngine& engine, const std::string& directory) {
            return engine.PurgeDirectory(
                directory, ReadSettingNumber(m_config, Setting::Versions),
                ReadSettingNumber(m_config, Setting::Days), IsSwitchedOn(m_config, Setting::Rename),
                ReadSetting(m_config, Setting::RenameValue), IsRecursive());
        });
}

void MainDialogLogic::Delete() {
    RunOnWorkingDirectory(
        RunKind::Delete, [this](CPurgeEngine& engine, const std::string& directory) {
            return engine.DeleteByMasks(directory, DeleteMasks(m_config), IsRecursive());
        });
}

void MainDialogLogic::RunOnWorkingDirectory(RunKind kind, const EngineRun& run) {
    // Checks in order: no run already going, the directory exists, it is not a guarded folder;
    // each failure shows its error and runs nothing.
    if (m_running) return;
    const std::string directory = WorkingDirectory();
    if (!IsExistingDirectory(directory)) {
        ShowError(m_messages, DirectoryNotFoundText(directory));
        return;
    }
    if (const std::optional<GuardedDirectory> guarded = FindGuardedDirectory(directory)) {
        ShowError(m_messages, GuardedFolderText(directory, *guarded));
        return;
    }
    CPurgeEngine engine(m_fileSystem != nullptr ? *m_fileSystem : SystemFileSystem());
    engine.options.toTrash = MovesToTrash(m_config);
    // Set before the run, so actions handed in while a watcher keeps the window alive start no
    // second run.
    m_running = true;
    const std::optional<int> count =
        ShowsPreview(m_config) ? RunConfirmed(kind, engine, run, directory)
                               : Watched(kind, engine, [&] { return run(engine, directory); });
    m_running = false;
    if (count) Report(kind, engine, *count, directory);  // none when cancelled
    // std::exchange clears the pending close, so a later run does not end the dialog by it.
    if (const std::optional<bool> accepted = std::exchange(m_closeAfterRun, std::nullopt)) {
        Close(*accepted);
    }
}

void MainDialogLogic::Report(RunKind kind, const CPurgeEngine& engine, int count,
                             const std::string& directory) {
    // What did not happen follows the result: the files that stayed (changed since the
    // preview among them) and the folders that could not be read.
    const Leftovers leftovers = engine.LeftBehind();
    // Out of memory is reported first, in place of the stopped or completed text.
    if (engine.LastRun().outOfMemory) {
        ShowResultReport(m_messages, ResultBoxText(OutOfMemoryText(count), leftovers, directory,
                                                   engine.options.toTrash));
        return;
    }
    const bool purge = kind == RunKind::Purge;
    // A stopped run is never reported as completed.
    std::string text = engine.LastRun().stopped
                           ? (purge ? PurgeStoppedText : DeleteStoppedText)(count)
                           : (purge ? PurgeResultText : DeleteResultText)(count, leftovers.Any());
    // The trash line is added only when something was actually moved.
    if (engine.options.toTrash && count > 0) text += "\n" + WentToTrashText(count);
    // The result box, with the lines of the safety net.
    ShowResultReport(m_messages,
                     ResultBoxText(std::move(text), leftovers, directory, engine.options.toTrash));
}

int MainDialogLogic::Watched(RunKind kind, CPurgeEngine& engine, const std::function<int()>& work) {
    int count = 0;
    // count is written by the lambda, whether the watcher calls it or it runs here; it stays 0 if
    // it never runs.
    const auto run = [&] { count = work(); };
    if (m_watcher != nullptr) {
        m_watcher->Watch(kind, engine, run);
    } else {
        run();
    }
    return count;
}

std::optional<int> MainDialogLogic::RunConfirmed(RunKind kind, CPurgeEngine& engine,
                                                 const EngineRun& run,
                                                 const std::string& directory) {
    Plan plan;
    // While options.preview points at the plan, this first pass fills the plan; the pointer is
    // cleared before the plan is applied.
    engine.options.preview = &plan;
    Watched(kind, engine, [&] { return run(engine, directory); });
    engine.options.preview = nullptr;
    // A preview stopped part way would show only part of the run: nothing is offered then.
    if (engine.LastRun().stopped) return std::nullopt;
    // An empty plan, or one cut short by memory, is not offered: 0 goes on to Report, which shows
    // the out-of-memory text or a zero count.
    if (engine.LastRun().outOfMemory || plan.empty()) return 0;
    const PlanPreview preview(
        plan, directory,
        engine.options.toTrash ? PlanPreview::Purpose::Trash : PlanPreview::Purpose::Remove);
    const bool confirmed = m_confirmPlan
                               ? m_confirmPlan(preview)
                               : m_windows != nullptr && m_windows->ConfirmPlan(m_owner, preview);
    // nullopt means Report is skipped: a cancelled preview is not reported.
    if (!confirmed) return std::nullopt;
    return Watched(kind, engine, [&] { return engine.ApplyPlan(directory, plan); });
}

void MainDialogLogic::ShowWorkingDirectory(const std::string& directory) {
    m_view.SetText(kWorkDirId, directory);
    // What the field made of the bytes: a path that is not UTF-8 comes back changed.
    m_shownDirectory = directory;
    // Read back right after writing, so m_shownText is the field's own version of these bytes.
    m_shownText = m_view.Text(kWorkDirId);
}

void MainDialogLogic::AcceptWorkingDirectory(const std::string& directory) {
    WriteSetting(m_config, Setting::WorkingDirectory, directory);
    const bool written = m_config.Save();
    UpdateSettingsSummary();
    // Said once: the directory holds until the program ends either way. A file kept as it
    // is was told of at the start.
    if (!written && !m_config.KeepsFileAsItIs() && !m_toldNotWritten) {
        m_toldNotWritten = true;
        ShowError(m_messages, SettingsNotWrittenText(m_config.Path()));
    }
}

void MainDialogLogic::UpdateSettingsSummary() {
    m_view.SetText(kSummaryId, SettingsSummaryText(m_config));
}

// Recursion is read on each call, so a settings change applies to the next run.
bool MainDialogLogic::IsRecursive() const { return IsSwitchedOn(m_config, Setting::Recursion); }

}  // namespace kelvex
