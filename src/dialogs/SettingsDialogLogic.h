#pragma once

#include <functional>
#include <optional>
#include <span>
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
// program's): each change goes into the store at once, Save() writes the store to its file
// (the first write that fails is said),
// Ok() ends the dialog accepted once the versions field holds a number, writing of the whole
// store only the two safety settings into the file (where the file says otherwise), Cancel()
// ends it rejected. The dialog window hands each user action to Handle() and shows what the
// logic writes into its controls.
class SettingsDialogLogic final : public IDialogLogic, public SettingsDialogIds {
public:
    // Message boxes go to `messages`, owned by `owner` (the dialog's window).
    SettingsDialogLogic(IDialogView& view, IMessageSink& messages, const void* owner);

    // The store the next run edits; not owned, null for none. Every run reads it again.
    void SetConfig(CConfigFile* config) { m_config = config; }
    void SetShellEntryAccess(ShellEntryAccess access) { m_shellEntry = std::move(access); }

    // Fills every control from the store before the dialog shows.
    void Open() override;
    // Clicked, Edited and Stepped as below; Enter adds the mask in the field.
    void Handle(int id, ControlEvent event, int steps) override;

    void VersionsEdited();  // rule V
    void DaysEdited();      // rule D
    void StepVersions(int steps);
    void StepDays(int steps);
    void RenameClicked();  // rule R
    void RenameValueEdited();
    void ExtensionClicked(int id);
    void SelectAll() { SetAllExtensions(true); }
    void Reset() { SetAllExtensions(false); }
    void RecursionClicked();
    // The two boxes of the safety net.
    void PreviewClicked();
    void TrashClicked();
    void Add();
    void Remove();
    void ShellEntryClicked();
    void Save();
    void Ok();
    void Cancel();

    // The same actions by the template id of the control they come from, for a window that
    // hears of them by id: a click on a button or check box, a change of an edit field's
    // text, the arrows of a spin control. Ids that take no such action are passed over.
    void Clicked(int id);
    void Edited(int id);
    void Stepped(int id, int steps);

private:
    void StoreVersions();
    void StoreDays();
    void ShowRenameControls();
    void SetAllExtensions(bool checked);
    void ShowMasks(std::optional<std::size_t> selected);
    void StoreMasks();

    std::string ReadString(Setting setting) const;
    int ReadInt(Setting setting) const;
    bool ReadSwitch(Setting setting) const;
    void Store(Setting setting, const std::string& value);
    void StoreSwitch(Setting setting, bool on);
    // Stores the switch of the box `id` among `boxes`, if it is one of them.
    void SwitchClicked(std::span<const SwitchCheckBox> boxes, int id);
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
