#include "DialogTemplate.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "dialogs/AboutDialogIds.h"
#include "dialogs/FolderPickerIds.h"
#include "dialogs/HelpDialogIds.h"
#include "dialogs/MainDialogIds.h"
#include "dialogs/Pictures.h"
#include "dialogs/PreviewWindowIds.h"
#include "dialogs/ProgressWindowIds.h"
#include "dialogs/SettingsDialogIds.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

using enum ControlKind;
using F = FolderPickerIds;
using H = HelpDialogIds;
using M = MainDialogIds;
using P = ProgressWindowIds;
using V = PreviewWindowIds;
using S = SettingsDialogIds;

constexpr std::uint32_t kSpinStyle = StyleSpinSetBuddyInt | StyleSpinArrowKeys | StyleSpinWrap |
                                     StyleSpinNoThousands | StyleSpinHotTrack;
constexpr std::uint32_t kNumberEditStyle = StyleDigitsOnly | StyleBorder;

// The row of a control that shows `setting` (ControlTemplate::setting).
constexpr ControlTemplate SettingControl(Setting setting, ControlTemplate control) {
    control.setting = setting;
    return control;
}

// About panel: a frameless popup over the right-hand part of the main window.
constexpr std::array kAboutControls{
    ControlTemplate{AboutDialogIds::kIntroId,
                    StaticText,
                    "Daltren Morvik Purge Tool is an initiative of Daltren Morvik.\n"
                    "For more information and updates visit:",
                    {0, 0, 217, 20}},
    ControlTemplate{
        AboutDialogIds::kLinkId, StaticText, "www.daltrenmorvik.example/morvik", {29, 20, 116, 9}},
    ControlTemplate{AboutDialogIds::kDisclaimerId,
                    Edit,
                    "",
                    {0, 75, 217, 75},
                    StyleMultiLine | StyleReadOnly | StyleVerticalScroll | StyleStaticEdge},
    ControlTemplate{AboutDialogIds::kOkId, PushButton, "OK", {157, 155, 60, 15}},
};

// Main window. The working-directory field keeps the letters as typed: Linux paths are
// case-sensitive, so folding them would name another folder or none.
constexpr std::array kMainControls{
    ControlTemplate{kNoControlId, Picture, "", {0, 0, 401, 272}, StyleNone, kBackgroundBitmap},
    ControlTemplate{M::kBrowseId, PushButton, "", {161, 81, 25, 23}},
    ControlTemplate{
        M::kWorkDirId, Edit, "", {192, 87, 185, 13}, StyleAutoHScroll | StyleStaticEdge},
    ControlTemplate{kNoControlId, GroupBox, "Current settings", {161, 109, 216, 123}},
    ControlTemplate{M::kChangeSettingsId, PushButton, "Change settings", {283, 117, 88, 12}},
    ControlTemplate{M::kSummaryId, StaticText, "Static", {166, 129, 205, 96}},
    ControlTemplate{M::kPurgeId, PushButton, "Purge", {161, 234, 50, 15}},
    ControlTemplate{M::kDeleteId, PushButton, "Delete", {327, 234, 50, 15}},
    ControlTemplate{M::kHelpId, PushButton, "", {10, 160, 52, 24}},
    ControlTemplate{M::kAboutId, PushButton, "", {10, 184, 60, 24}},
    ControlTemplate{M::kWebsiteId, PushButton, "", {10, 208, 82, 24}},
    ControlTemplate{M::kExitId, PushButton, "", {10, 232, 52, 24}},
};

constexpr std::array kFolderPickerControls{
    ControlTemplate{F::kPathLabelId, StaticText, "Blar blar blar...", {7, 5, 169, 10}},
    ControlTemplate{F::kTreeId,
                    TreeView,
                    "",
                    {7, 16, 169, 146},
                    StyleBorder | StyleTreeButtons | StyleTreeLines | StyleTreeLinesAtRoot |
                        StyleTreeShowSelectionAlways | StyleTreeNoDragDrop |
                        StyleTreeFullRowSelect | StyleTreeInfoTip},
    ControlTemplate{
        F::kOkId, PushButton, "OK", {72, 167, 50, 14}, StyleDefaultButton | StyleDisabled},
    ControlTemplate{F::kCancelId, PushButton, "Cancel", {126, 167, 50, 14}},
};

constexpr std::array kSettingsControls{
    ControlTemplate{kNoControlId, GroupBox, "Number of versions to keep", {11, 11, 254, 36}},
    ControlTemplate{kNoControlId, GroupBox, "Number of days to keep", {12, 53, 253, 35}},
    ControlTemplate{
        kNoControlId, GroupBox, "Delete files with these extensions", {12, 97, 253, 102}},
    ControlTemplate{kNoControlId, GroupBox, "Include subdirectories", {12, 205, 253, 31}},
    ControlTemplate{S::kVersionsEditId, Edit, "", {20, 24, 16, 17}, kNumberEditStyle},
    ControlTemplate{S::kVersionsSpinId, Spin, "", {36, 23, 11, 17}, kSpinStyle},
    SettingControl(Setting::Rename,
                   {S::kRenameCheckId, CheckBox, "Rename last version to .", {55, 32, 89, 9}}),
    SettingControl(Setting::RenameValue,
                   {S::kRenameValueEditId, Edit, "", {144, 30, 18, 12}, kNumberEditStyle}),
    ControlTemplate{S::kDaysEditId, Edit, "", {19, 65, 17, 16}, kNumberEditStyle},
    ControlTemplate{S::kDaysSpinId, Spin, "", {36, 65, 11, 17}, kSpinStyle},
    ControlTemplate{
        S::kSkipDaysLabelId, StaticText, "Skipping days-to-keep check", {56, 71, 92, 10}},
    ControlTemplate{S::kSelectAllId, PushButton, "Select all", {20, 112, 36, 13}},
    ControlTemplate{S::kResetId, PushButton, "Reset", {62, 112, 34, 13}},
    SettingControl(Setting::DeleteBom, {1052, CheckBox, "bom", {20, 129, 34, 10}}),
    SettingControl(Setting::DeleteInf, {1066, CheckBox, "inf", {20, 142, 36, 10}}),
    SettingControl(Setting::DeleteTxt, {1067, CheckBox, "txt.", {20, 155, 36, 10}}),
    SettingControl(Setting::DeleteMP, {1068, CheckBox, "m_p", {20, 168, 36, 10}}),
    SettingControl(Setting::DeleteLog, {1073, CheckBox, "log", {20, 181, 36, 10}}),
    SettingControl(Setting::DeletePtd, {1072, CheckBox, "ptd", {56, 129, 34, 10}}),
    SettingControl(Setting::DeleteIdx, {1069, CheckBox, "idx", {56, 142, 34, 10}}),
    SettingControl(Setting::DeletePls, {1070, CheckBox, "pls", {56, 155, 34, 10}}),
    SettingControl(Setting::DeleteCrc, {1071, CheckBox, "crc", {56, 168, 34, 10}}),
    SettingControl(Setting::DeleteOut, {1074, CheckBox, "out", {56, 181, 34, 10}}),
    ControlTemplate{S::kMaskListId,
                    ListBox,
                    "",
                    {138, 112, 36, 83},
                    StyleSorted | StyleVerticalScroll | StyleBorder},
    ControlTemplate{S::kAddId, PushButton, "Add", {181, 112, 37, 13}},
    ControlTemplate{S::kMaskEditId,
                    Edit,
                    "",
                    {224, 112, 35, 13},
                    StyleLowerCase | StyleAutoHScroll | StyleSunkenEdge},
    ControlTemplate{S::kRemoveId, PushButton, "Remove", {181, 128, 38, 14}},
    ControlTemplate{kNoControlId,
                    StaticText,
                    "Add any filemask here. You can use wildcards (*,?).",
                    {181, 148, 78, 46}},
    SettingControl(
        Setting::Recursion,
        {S::kRecursionCheckId, CheckBox, "Purge/Delete into subdirectories", {20, 220, 116, 11}}),
    ControlTemplate{S::kShellEntryGroupId, GroupBox, kWords.shellEntryGroup, {12, 242, 253, 31}},
    ControlTemplate{S::kShellEntryCheckId,
                    CheckBox,
                    kWords.shellEntryCheckBox,
                    {20, 256, 104, 8},
                    StyleDisabled},
    ControlTemplate{kNoControlId, GroupBox, "Safety", {12, 279, 253, 44}},
    SettingControl(
        Setting::Preview,
        {S::kPreviewCheckId, CheckBox, "Show the files before removing them", {20, 293, 235, 10}}),
    SettingControl(Setting::Trash,
                   {S::kTrashCheckId, CheckBox, kWords.trashCheckBox, {20, 306, 235, 10}}),
    ControlTemplate{
        S::kSaveSettingsId, PushButton, "Save settings", {183, 326, 82, 15}, StyleNoTabStop},
    ControlTemplate{S::kCancelId, PushButton, "Cancel", {12, 344, 62, 15}, StyleNoTabStop},
    ControlTemplate{S::kOkButtonId, PushButton, "OK", {183, 344, 82, 15}},
};

// The settings dialog stores a check box as a switch and an edit field as a text, both
// found by the control's id.
constexpr bool SettingControlsFit(std::span<const ControlTemplate> controls) {
    return std::ranges::all_of(controls, [](const ControlTemplate& control) {
        if (!control.setting) return true;
        if (control.id == kNoControlId) return false;
        const SettingKind kind = SettingOf(*control.setting).kind;
        if (control.kind == CheckBox) {
            return kind == SettingKind::OneZero || kind == SettingKind::YesNo;
        }
        return control.kind == Edit && kind == SettingKind::Text;
    });
}
static_assert(SettingControlsFit(kSettingsControls));

constexpr std::array kSplashControls{
    ControlTemplate{kNoControlId, Picture, "", {0, 0, 268, 186}, StyleNone, kSplashBitmap},
};

constexpr std::array kHelpControls{
    ControlTemplate{H::kOkId, PushButton, "OK", {254, 282, 50, 14}, StyleDefaultButton},
    ControlTemplate{H::kUsageTextId, StaticText, "", {7, 7, 297, 275}},
};

// The figures and the folder of a long run, how far it is when it knows its total (hidden
// otherwise), and the button that stops it.
constexpr std::array kProgressControls{
    ControlTemplate{P::kFiguresId, StaticText, "", {7, 7, 236, 9}},
    ControlTemplate{P::kFolderId, StaticText, "", {7, 19, 236, 9}},
    ControlTemplate{P::kBarId, ProgressBar, "", {7, 31, 236, 8}},
    ControlTemplate{P::kCancelId, PushButton, "Cancel", {96, 45, 58, 15}, StyleDefaultButton},
};

// What a Purge or Delete would remove, its totals, Cancel (which Enter presses, so that nothing
// is removed by accident) and the button that goes on; a listing has Close alone. The texts
// come from the preview; the window can be resized and is widened to the columns as it opens,
// the list taking what the others leave.
constexpr std::array kPreviewControls{
    ControlTemplate{V::kListId, ListView, "", {7, 7, 407, 250}, StyleSunkenEdge},
    ControlTemplate{V::kSummaryId, StaticText, "", {7, 261, 407, 8}},
    ControlTemplate{V::kCloseId, PushButton, "", {7, 273, 82, 15}, StyleDefaultButton},
    ControlTemplate{V::kConfirmId, PushButton, "", {332, 273, 82, 15}},
};
constexpr std::uint32_t kPreviewStyle = DialogCaption | DialogSystemMenu | DialogResizable;

constexpr std::array kTemplates{
    DialogTemplate{kAboutDialogTemplate,
                   {160, 80, 217, 170},
                   "",
                   "MS Sans Serif",
                   8,
                   DialogVisible,
                   kAboutControls},
    DialogTemplate{
        kMainDialogTemplate,
        {0, 0, 401, 271},
        "",
        "MS Sans Serif",
        8,
        DialogCaption | DialogSystemMenu | DialogMinimizeBox | DialogVisible | DialogAppWindow,
        kMainControls},
    DialogTemplate{kFolderPickerTemplate,
                   {0, 0, 183, 188},
                   "Select directory",
                   "MS Sans Serif",
                   8,
                   DialogCaption | DialogModalFrame | DialogSystemMenu,
                   kFolderPickerControls},
    DialogTemplate{kSettingsDialogTemplate,
                   {0, 0, 277, 369},
                   "kElvex 3.1 - Settings",
                   "MS Sans Serif",
                   8,
                   DialogCaption | DialogModalFrame,
                   kSettingsControls},
    DialogTemplate{kSplashDialogTemplate,
                   {0, 0, 268, 185},
                   "",
                   "MS Sans Serif",
                   8,
                   DialogThinBorder,
                   kSplashControls},
    DialogTemplate{kHelpDialogTemplate,
                   {0, 0, 311, 303},
                   "Daltren Morvik Purge Tool 2 - Help",
                   "MS Sans Serif",
                   8,
                   DialogCaption | DialogModalFrame,
                   kHelpControls},
    DialogTemplate{kProgressDialogTemplate,
                   {0, 0, 250, 67},
                   "",
                   "MS Sans Serif",
                   8,
                   DialogCaption | DialogModalFrame,
                   kProgressControls},
    DialogTemplate{kPreviewWindowTemplate,
                   {0, 0, 421, 295},
                   "",
                   "MS Sans Serif",
                   8,
                   kPreviewStyle,
                   kPreviewControls},
    DialogTemplate{kListingWindowTemplate,
                   {0, 0, 421, 295},
                   "",
                   "MS Sans Serif",
                   8,
                   kPreviewStyle,
                   std::span(kPreviewControls).first<3>()},
};

}  // namespace

std::span<const DialogTemplate> AllDialogTemplates() { return kTemplates; }

const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& dialog : kTemplates) {
        if (dialog.id == id) return &dialog;
    }
    return nullptr;
}

const DialogTemplate& GetDialogTemplate(int id) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    // Only the program's own constants reach here; an unknown id is a programming error.
    if (dialog == nullptr) std::abort();
    return *dialog;
}

const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

}  // namespace kelvex
