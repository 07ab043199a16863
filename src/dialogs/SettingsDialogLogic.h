#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/NumberField.h"
#include "platform/MessageSink.h"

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
// program's): each change goes into the store at once, Save() writes the store to its file,
// Ok() ends the dialog accepted once the versions field holds a number, writing of the whole
// store only the two safety settings into the file (where the file says otherwise), Cancel()
// ends it rejected. The dialog window calls one member for each user action and shows what the
// logic writes into its controls.
class SettingsDialogLogic {
public:
    // Control ids of the settings dialog's template.
    static constexpr int kVersionsEditId = 1083;
    static constexpr int kVersionsSpinId = 1059;
    static constexpr int kRenameCheckId = 1060;
    static constexpr int kRenameValueEditId = 1033;
    static constexpr int kDaysEditId = 1082;
    static constexpr int kDaysSpinId = 1061;
    static constexpr int kSkipDaysLabelId = 1086;
    static constexpr int kSelectAllId = 1075;
    static constexpr int kResetId = 1076;
    static constexpr int kMaskListId = 1056;
    static constexpr int kAddId = 1048;
    static constexpr int kMaskEditId = 1062;
    static constexpr int kRemoveId = 1065;
    static constexpr int kRecursionCheckId = 1064;
    static constexpr int kShellEntryCheckId = 1089;
    static constexpr int kPreviewCheckId = 1091;
    static constexpr int kTrashCheckId = 1092;
    static constexpr int kSaveSettingsId = 1046;
    static constexpr int kOkButtonId = 1024;
    static constexpr int kCancelId = 2;

    // The check box of each side-file extension and the key it writes.
    struct Extension {
        int id;
        const char* key;
    };
    static constexpr std::array<Extension, 10> kExtensions{{{1052, "bom"},
                                                            {1066, "inf"},
                                                            {1067, "txt"},
                                                            {1068, "m_p"},
                                                            {1073, "log"},
                                                            {1072, "ptd"},
                                                            {1069, "idx"},
                                                            {1070, "pls"},
                                                            {1071, "crc"},
                                                            {1074, "out"}}};

    // Message boxes go to `messages`, owned by `owner` (the dialog's window).
    SettingsDialogLogic(IDialogView& view, IMessageSink& messages, const void* owner);

    // The store the next run edits; not owned, null for none. Every run reads it again.
    void SetConfig(CConfigFile* config) { m_config = config; }
    void SetShellEntryAccess(ShellEntryAccess access) { m_shellEntry = std::move(access); }

    // Fills every control from the store before the dialog shows.
    void Open();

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

    std::string ReadString(const char* section, const char* key) const;
    int ReadInt(const char* section, const char* key) const;
    void Store(const char* section, const std::string& key, const std::string& value);

    IDialogView& m_view;
    IMessageSink& m_messages;
    const void* m_owner;
    ShellEntryAccess m_shellEntry = ShellEntryAccess::System();
    CConfigFile* m_config = nullptr;
    NumberField m_versions{1, 99};
    NumberField m_days{0, 99};
    std::vector<std::string> m_masks;  // in the list's order, ignoring letter case
};

}  // namespace kelvex
