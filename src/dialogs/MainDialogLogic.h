#pragma once

#include <functional>
#include <string>

#include "settings/CConfigFile.h"

namespace kelvex {

class CPurgeEngine;
class IDialogView;
class IMessageSink;

// What the main dialog decides. It owns the program's settings store for its whole life and
// writes the settings file whenever the user accepts a new working directory; it runs Purge
// and Delete on the directory in the field and reports their results. The dialog window
// opens the other windows and calls one member for each user action.
class MainDialogLogic {
public:
    // Control ids of the main dialog's template.
    static constexpr int kPurgeId = 1002;
    static constexpr int kDeleteId = 1003;
    static constexpr int kChangeSettingsId = 1005;
    static constexpr int kWorkDirId = 1007;
    static constexpr int kBrowseId = 1009;
    static constexpr int kHelpId = 1046;
    static constexpr int kAboutId = 1048;
    static constexpr int kSummaryId = 1062;
    static constexpr int kWebsiteId = 1065;
    static constexpr int kExitId = 1075;

    // Reads the settings file `settingsFileName` at once, answering a missing or outdated
    // file through `messages` before any window shows. `view` is only used from Open() on.
    MainDialogLogic(IDialogView& view, IMessageSink& messages, std::string settingsFileName);

    // "kElvex 3.1 - The Tool to purge Pro/ENGINEER files".
    static std::string Caption();

    const CConfigFile& Config() const { return m_config; }

    // Fills the field with the stored working directory and the summary of the settings.
    void Open();
    // The dialog shows or ends; once it ends, the field losing the focus commits nothing.
    void Showing() { m_ending = false; }
    void Ending() { m_ending = true; }

    // Enter in the field, or the focus leaving it for another control: stores the field's
    // directory and writes the settings file, or shows the error and keeps the text.
    void CommitWorkingDirectory();
    // The field's directory as bytes: the stored or chosen path exactly while the field
    // shows it unchanged, even one that is not valid UTF-8.
    std::string WorkingDirectory() const;
    // The folder picker's choice, an existing folder: shown, stored and written.
    void TakeChosenFolder(const std::string& folder);
    // Lets `edit` change a copy of the settings; the copy replaces them when it returns true
    // (without writing the file: the next commit does), and is dropped otherwise.
    void EditSettings(const std::function<bool(CConfigFile& copy)>& edit);

    void Purge();
    void Delete();

private:
    // One engine run on the field's directory, the count it returns reported by `report`.
    using EngineRun = std::function<int(CPurgeEngine& engine, const std::string& directory)>;
    void RunOnWorkingDirectory(const EngineRun& run, void (*report)(IMessageSink&, int count));
    void ShowWorkingDirectory(const std::string& directory);
    void AcceptWorkingDirectory(const std::string& directory);
    void UpdateSettingsSummary();
    bool IsRecursive() const;

    IDialogView& m_view;
    IMessageSink& m_messages;
    CConfigFile m_config;
    std::string m_shownDirectory;  // the bytes behind the field's text...
    std::string m_shownText;       // ...while it shows this text
    // A commit shows a message box, which takes the focus from the field: that must not
    // commit again.
    bool m_committing = false;
    bool m_ending = false;
};

}  // namespace kelvex
