#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/IDialogLogic.h"
#include "dialogs/NumberField.h"
#include "dialogs/SettingsDialogIds.h"
#include "settings/MessageSink.h"
#include "settings/SettingsTable.h"

namespace kelvex {

class CConfigFile;
class IDialogView;

// How the dialog reaches the folder context-menu entry of the file managers and the file
// system of the working directory. System() gives the real ones; tests put in their own.
struct ShellEntryAccess {
    std::function<bool()> isPresent;
    std::function<bool(IMessageSink& messages, const void* owner)> add;
    std::function<bool(IMessageSink& messages, const void* owner)> remove;
    // True when the program's current directory lies on a network file system.
    std::function<bool()> currentDirectoryOnNetwork;

    static ShellEntryAccess System();
};

// What the settings dialog decides. It edits a settings store (usually a copy of the
// program's): each change goes into the store at once, "Save settings" writes the store to
// its file (the first write that fails is said), OK ends the dialog accepted once the
// versions field holds a number, writing of the whole store only the two safety settings into
// the file (where the file says otherwise), Cancel ends it rejected. The dialog window hands
// each user action to Handle() and shows what the logic writes into its controls.
class SettingsDialogLogic final : public IDialogLogic, public SettingsDialogIds {
public:
    // Message boxes go to `messages`, owned by `owner` (the dialog's window).
    SettingsDialogLogic(IDialogView& view, IMessageSink& messages, const void* owner);

    // The store the next run edits; not owned, null for none. Every run reads it again.
    void SetConfig(CConfigFile* config) { m_config = config; }
    void SetShellEntryAccess(ShellEntryAccess access) { m_shellEntry = std::move(access); }

    // Fills every control from the store before the dialog shows: each control that shows
    // a setting (ControlTemplate::setting) from its setting.
    void Open() override;
    // A click on a button or check box, a change of an edit field's text, the arrows of a
    // spin control; Enter adds the mask in the field. A control that shows a setting stores
    // it at once.
    void Handle(int id, ControlEvent event, int steps) override;

private:
    void Clicked(int id);
    void Edited(int id);
    void Stepped(int id, int steps);

    void VersionsEdited();  // rule V
    void DaysEdited();      // rule D
    void StepVersions(int steps);
    void StepDays(int steps);
    void ShowRenameValue();  // rule R
    void SelectAll() { SetAllSideFiles(true); }
    void Reset() { SetAllSideFiles(false); }
    void Add();
    void Remove();
    void ShellEntryClicked();
    void Save();
    void Ok();
    void Cancel();

    void StoreVersions();
    void StoreDays();
    void ShowRenameControls();
    void SetAllSideFiles(bool checked);
    void ShowMasks(std::optional<std::size_t> selected);
    void StoreMasks();

    std::string ReadString(Setting setting) const;
    int ReadInt(Setting setting) const;
    bool ReadSwitch(Setting setting) const;
    void Store(Setting setting, const std::string& value);
    void StoreSwitch(Setting setting, bool on);
    void StoreMask(std::size_t index, const std::string& mask);

    IDialogView& m_view;
    IMessageSink& m_messages;
    const void* m_owner;
    ShellEntryAccess m_shellEntry = ShellEntryAccess::System();
    CConfigFile* m_config = nullptr;
    NumberField m_versions{SettingOf(Setting::Versions).minimum,
                           SettingOf(Setting::Versions).maximum};
    NumberField m_days{SettingOf(Setting::Days).minimum, SettingOf(Setting::Days).maximum};
    std::vector<std::string> m_masks;  // in the list's order, ignoring letter case
    bool m_toldNotWritten = false;     // Save failed, and the user knows
};

}  // namespace kelvex
