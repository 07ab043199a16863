#include "DialogTemplate.h"

#include <array>
#include <cstdlib>

#include "app/PlatformWords.h"
#include "dialogs/Pictures.h"
#include "settings/PlatformVariants.h"

namespace kelvex {
namespace {

using enum ControlKind;

constexpr std::uint32_t kSpinStyle = StyleSpinSetBuddyInt | StyleSpinArrowKeys | StyleSpinWrap |
                                     StyleSpinNoThousands | StyleSpinHotTrack;
constexpr std::uint32_t kNumberEditStyle = StyleDigitsOnly | StyleBorder;

// About panel: a frameless popup over the right-hand part of the main window.
constexpr std::array kAboutControls{
    ControlTemplate{1088,
                    StaticText,
                    "Daltren Morvik Purge Tool is an initiative of Daltren Morvik.\n"
                    "For more information and updates visit:",
                    {0, 0, 217, 20}},
    ControlTemplate{1042, StaticText, "www.daltrenmorvik.example/morvik", {29, 20, 116, 9}},
    ControlTemplate{1040,
                    Edit,
                    "",
                    {0, 75, 217, 75},
                    StyleMultiLine | StyleReadOnly | StyleVerticalScroll | StyleStaticEdge},
    ControlTemplate{1024, PushButton, "OK", {157, 155, 60, 15}},
};

// Main window. The working-directory field keeps the letters as typed: Linux paths are
// case-sensitive, so folding them would name another folder or none.
constexpr std::array kMainControls{
    ControlTemplate{kNoControlId, Picture, "", {0, 0, 401, 272}, StyleNone, kBackgroundBitmap},
    ControlTemplate{1009, PushButton, "", {161, 81, 25, 23}},
    ControlTemplate{1007, Edit, "", {192, 87, 185, 13}, StyleAutoHScroll | StyleStaticEdge},
    ControlTemplate{kNoControlId, GroupBox, "Current settings", {161, 109, 216, 123}},
    ControlTemplate{1005, PushButton, "Change settings", {283, 117, 88, 12}},
    ControlTemplate{1062, StaticText, "Static", {166, 129, 205, 96}},
    ControlTemplate{1002, PushButton, "Purge", {161, 234, 50, 15}},
    ControlTemplate{1003, PushButton, "Delete", {327, 234, 50, 15}},
    ControlTemplate{1046, PushButton, "", {10, 160, 52, 24}},
    ControlTemplate{1048, PushButton, "", {10, 184, 60, 24}},
    ControlTemplate{1065, PushButton, "", {10, 208, 82, 24}},
    ControlTemplate{1075, PushButton, "", {10, 232, 52, 24}},
};

constexpr std::array kFolderPickerControls{
    ControlTemplate{1016, StaticText, "Blar blar blar...", {7, 5, 169, 10}},
    ControlTemplate{1001,
                    TreeView,
                    "",
                    {7, 16, 169, 146},
                    StyleBorder | StyleTreeButtons | StyleTreeLines | StyleTreeLinesAtRoot |
                        StyleTreeShowSelectionAlways | StyleTreeNoDragDrop |
                        StyleTreeFullRowSelect | StyleTreeInfoTip},
    ControlTemplate{kIdOk, PushButton, "OK", {72, 167, 50, 14}, StyleDefaultButton | StyleDisabled},
    ControlTemplate{kIdCancel, PushButton, "Cancel", {126, 167, 50, 14}},
};

constexpr std::array kSettingsControls{
    ControlTemplate{kNoControlId, GroupBox, "Number of versions to keep", {11, 11, 254, 36}},
    ControlTemplate{kNoControlId, GroupBox, "Number of days to keep", {12, 53, 253, 35}},
    ControlTemplate{
        kNoControlId, GroupBox, "Delete files with these extensions", {12, 97, 253, 102}},
    ControlTemplate{kNoControlId, GroupBox, "Include subdirectories", {12, 205, 253, 31}},
    ControlTemplate{1083, Edit, "", {20, 24, 16, 17}, kNumberEditStyle},
    ControlTemplate{1059, Spin, "", {36, 23, 11, 17}, kSpinStyle},
    ControlTemplate{1060, CheckBox, "Rename last version to .", {55, 32, 89, 9}},
    ControlTemplate{1033, Edit, "", {144, 30, 18, 12}, kNumberEditStyle},
    ControlTemplate{1082, Edit, "", {19, 65, 17, 16}, kNumberEditStyle},
    ControlTemplate{1061, Spin, "", {36, 65, 11, 17}, kSpinStyle},
    ControlTemplate{1086, StaticText, "Skipping days-to-keep check", {56, 71, 92, 10}},
    ControlTemplate{1075, PushButton, "Select all", {20, 112, 36, 13}},
    ControlTemplate{1076, PushButton, "Reset", {62, 112, 34, 13}},
    ControlTemplate{1052, CheckBox, "bom", {20, 129, 34, 10}},
    ControlTemplate{1066, CheckBox, "inf", {20, 142, 36, 10}},
    ControlTemplate{1067, CheckBox, "txt.", {20, 155, 36, 10}},
    ControlTemplate{1068, CheckBox, "m_p", {20, 168, 36, 10}},
    ControlTemplate{1073, CheckBox, "log", {20, 181, 36, 10}},
    ControlTemplate{1072, CheckBox, "ptd", {56, 129, 34, 10}},
    ControlTemplate{1069, CheckBox, "idx", {56, 142, 34, 10}},
    ControlTemplate{1070, CheckBox, "pls", {56, 155, 34, 10}},
    ControlTemplate{1071, CheckBox, "crc", {56, 168, 34, 10}},
    ControlTemplate{1074, CheckBox, "out", {56, 181, 34, 10}},
    ControlTemplate{
        1056, ListBox, "", {138, 112, 36, 83}, StyleSorted | StyleVerticalScroll | StyleBorder},
    ControlTemplate{1048, PushButton, "Add", {181, 112, 37, 13}},
    ControlTemplate{
        1062, Edit, "", {224, 112, 35, 13}, StyleLowerCase | StyleAutoHScroll | StyleSunkenEdge},
    ControlTemplate{1065, PushButton, "Remove", {181, 128, 38, 14}},
    ControlTemplate{kNoControlId,
                    StaticText,
                    "Add any filemask here. You can use wildcards (*,?).",
                    {181, 148, 78, 46}},
    ControlTemplate{1064, CheckBox, "Purge/Delete into subdirectories", {20, 220, 116, 11}},
    ControlTemplate{1090, GroupBox, kShellEntryTexts.groupTitle, {12, 242, 253, 31}},
    ControlTemplate{
        1089, CheckBox, kShellEntryTexts.checkBoxText, {20, 256, 104, 8}, StyleDisabled},
    ControlTemplate{kNoControlId, GroupBox, "Safety", {12, 279, 253, 44}},
    ControlTemplate{1091, CheckBox, "Show the files before removing them", {20, 293, 235, 10}},
    ControlTemplate{1092, CheckBox, kWords.trashCheckBox, {20, 306, 235, 10}},
    ControlTemplate{1046, PushButton, "Save settings", {183, 326, 82, 15}, StyleNoTabStop},
    ControlTemplate{kIdCancel, PushButton, "Cancel", {12, 344, 62, 15}, StyleNoTabStop},
    ControlTemplate{1024, PushButton, "OK", {183, 344, 82, 15}},
};

constexpr std::array kSplashControls{
    ControlTemplate{kNoControlId, Picture, "", {0, 0, 268, 186}, StyleNone, kSplashBitmap},
};

constexpr std::array kHelpControls{
    ControlTemplate{kIdOk, PushButton, "OK", {254, 282, 50, 14}, StyleDefaultButton},
    ControlTemplate{1088, StaticText, "", {7, 7, 297, 275}},
};

// The figures and the folder of a long run, how far it is when it knows its total (hidden
// otherwise), and the button that stops it.
constexpr std::array kProgressControls{
    ControlTemplate{1201, StaticText, "", {7, 7, 236, 9}},
    ControlTemplate{1202, StaticText, "", {7, 19, 236, 9}},
    ControlTemplate{1203, ProgressBar, "", {7, 31, 236, 8}},
    ControlTemplate{kIdCancel, PushButton, "Cancel", {96, 45, 58, 15}, StyleDefaultButton},
};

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
};

}  // namespace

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
