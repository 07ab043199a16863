#pragma once

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// The controls of the settings dialog, by their template ids. A control that only shows its
// setting (ControlTemplate::setting) need not be named here: its row holds its id.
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
};

}  // namespace kelvex
