#include "dialogs/MainDialogLogic.h"

#include "app/ProgramTexts.h"
#include "dialogs/IDialogView.h"
#include "dialogs/ReportBoxes.h"
#include "engine/CPurgeEngine.h"
#include "settings/DeleteMasks.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"

namespace kelvex {

MainDialogLogic::MainDialogLogic(IDialogView& view, IMessageSink& messages,
                                 std::string settingsFileName)
    : m_view(view), m_messages(messages), m_config(std::move(settingsFileName)) {
    StartUpSettings(m_config, m_messages);
}

std::string MainDialogLogic::Caption() {
    return "kElvex " + std::string(kVersionText) + " - The Tool to purge Pro/ENGINEER files";
}

void MainDialogLogic::Open() {
    // The letters stay as the user typed them: on Linux a path folded to lower case names
    // another folder, or none.
    ShowWorkingDirectory(m_config.GetString("general", "path"));
    UpdateSettingsSummary();
}

void MainDialogLogic::CommitWorkingDirectory() {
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
    return text == m_shownText ? m_shownDirectory : text;
}

void MainDialogLogic::TakeChosenFolder(const std::string& folder) {
    ShowWorkingDirectory(folder);
    AcceptWorkingDirectory(folder);
}

void MainDialogLogic::EditSettings(const std::function<bool(CConfigFile& copy)>& edit) {
    CConfigFile copy(m_config);
    if (edit(copy)) m_config = copy;
    UpdateSettingsSummary();
}

void MainDialogLogic::Purge() {
    // Absent numbers read as -1, which the engine takes as one version and no day check.
    RunOnWorkingDirectory(
        [this](CPurgeEngine& engine, const std::string& directory) {
            return engine.PurgeDirectory(
                directory, m_config.GetInt("purge", "versions"), m_config.GetInt("purge", "days"),
                m_config.GetString("purge", "rename") == "1",
                m_config.GetString("purge", "rename_value"), IsRecursive());
        },
        ShowPurgeResult);
}

void MainDialogLogic::Delete() {
    RunOnWorkingDirectory(
        [this](CPurgeEngine& engine, const std::string& directory) {
            return engine.DeleteByMasks(directory, DeleteMasks(m_config), IsRecursive());
        },
        ShowDeleteResult);
}

void MainDialogLogic::RunOnWorkingDirectory(const EngineRun& run,
                                            void (*report)(IMessageSink&, int count)) {
    const std::string directory = WorkingDirectory();
    if (!IsExistingDirectory(directory)) {
        ShowError(m_messages, DirectoryNotFoundText(directory));
        return;
    }
    CPurgeEngine engine;
    const int count = run(engine, directory);
    if (engine.outOfMemory) {
        ShowError(m_messages, OutOfMemoryText(count));
    } else {
        report(m_messages, count);
    }
}

void MainDialogLogic::ShowWorkingDirectory(const std::string& directory) {
    m_view.SetText(kWorkDirId, directory);
    // What the field made of the bytes: a path that is not UTF-8 comes back changed.
    m_shownDirectory = directory;
    m_shownText = m_view.Text(kWorkDirId);
}

void MainDialogLogic::AcceptWorkingDirectory(const std::string& directory) {
    m_config.SetValue("general", "path", directory);
    m_config.Save();  // a failed write is not reported; the next start says so
    UpdateSettingsSummary();
}

void MainDialogLogic::UpdateSettingsSummary() {
    m_view.SetText(kSummaryId, SettingsSummaryText(m_config));
}

bool MainDialogLogic::IsRecursive() const {
    return m_config.GetString("recursion", "enabled") == "1";
}

}  // namespace kelvex
