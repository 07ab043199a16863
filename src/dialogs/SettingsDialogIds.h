#pragma once

#include <array>

#include "dialogs/DialogTemplate.h"
#include "settings/SettingsTable.h"

namespace kelvex {

// A check box of the settings dialog that turns one switch of the settings table on and off:
// its id, its switch, and the key that switch is written with.
struct SwitchCheckBox {
    int id;
    Setting setting;
    const char* key = SettingOf(setting).key;
};

// The controls of the settings dialog, by their template ids.
struct SettingsDialogIds {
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
    static constexpr int kShellEntryGroupId = 1090;
    static constexpr int kShellEntryCheckId = 1089;
    static constexpr int kPreviewCheckId = 1091;
    static constexpr int kTrashCheckId = 1092;
    static constexpr int kSaveSettingsId = 1046;
    static constexpr int kOkButtonId = 1024;
    static constexpr int kCancelId = kIdCancel;

    // The check boxes that only turn their switch on and off (not the rename box, which
    // shows and hides other controls, nor the folder menu entry, which is no setting).
    static constexpr std::array<SwitchCheckBox, 3> kSwitchBoxes{
        {{kRecursionCheckId, Setting::Recursion},
         {kPreviewCheckId, Setting::Preview},
         {kTrashCheckId, Setting::Trash}}};

    // The check box of each side-file extension, in template order: Select all and Reset
    // turn these alone on and off.
    using Extension = SwitchCheckBox;
    static constexpr std::array<Extension, 10> kExtensions{{{1052, Setting::DeleteBom},
                                                            {1066, Setting::DeleteInf},
                                                            {1067, Setting::DeleteTxt},
                                                            {1068, Setting::DeleteMP},
                                                            {1073, Setting::DeleteLog},
                                                            {1072, Setting::DeletePtd},
                                                            {1069, Setting::DeleteIdx},
                                                            {1070, Setting::DeletePls},
                                                            {1071, Setting::DeleteCrc},
                                                            {1074, Setting::DeleteOut}}};
};

}  // namespace kelvex
