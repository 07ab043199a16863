#pragma once

// The layouts of every dialog of the program, kept as plain data: which controls a dialog has,
// their ids, texts, rectangles in dialog units and styles. DialogBuilder turns a template into
// widgets; DialogUnits converts its rectangles into pixels. Nothing here depends on Qt.

#include <cstdint>
#include <optional>
#include <span>

#include "settings/SettingsTable.h"

namespace kelvex {

// Ids of the dialog templates.
inline constexpr int kAboutDialogTemplate = 100;
inline constexpr int kMainDialogTemplate = 102;
inline constexpr int kFolderPickerTemplate = 134;
inline constexpr int kSettingsDialogTemplate = 144;
inline constexpr int kSplashDialogTemplate = 152;
inline constexpr int kHelpDialogTemplate = 227;
inline constexpr int kProgressDialogTemplate = 240;
inline constexpr int kPreviewWindowTemplate = 241;
inline constexpr int kListingWindowTemplate = 242;  // the preview window of a listing

// The id of controls that no code addresses (background pictures, labels, most group boxes).
inline constexpr int kNoControlId = -1;

// Ids of the two standard buttons, as the dialog manager knows them.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A rectangle in dialog units: a quarter of the average character width horizontally, an eighth
// of the character height vertically.
struct DluRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    StaticText,  // plain text, left-aligned, word-wrapped
    Picture,     // a bitmap (ControlTemplate::bitmapId) shown at its own size
    PushButton,
    Edit,
    CheckBox,  // automatic: toggles itself when clicked
    GroupBox,  // a frame with a title, drawn behind the controls that follow it
    ListBox,
    TreeView,
    Spin,         // up/down arrows that drive a numeric edit field beside them
    ProgressBar,  // how far a task is, from 0 to 1000
    ListView,     // rows in columns under a header, asked for as they show, for many rows
};

// Style bits of a control; combine with |. Controls that take input are tab stops unless
// StyleNoTabStop says otherwise.
enum ControlStyle : std::uint32_t {
    StyleNone = 0,
    StyleDefaultButton = 1u << 0,  // the button that Enter presses
    StyleNoTabStop = 1u << 1,
    StyleDisabled = 1u << 2,
    StyleDigitsOnly = 1u << 3,  // edit: only the characters 0-9 can be typed
    StyleLowerCase = 1u << 4,   // edit: letters typed or set are turned into lower case
    StyleAutoHScroll = 1u << 5,
    StyleBorder = 1u << 6,
    StyleStaticEdge = 1u << 7,
    StyleSunkenEdge = 1u << 8,
    StyleMultiLine = 1u << 9,
    StyleReadOnly = 1u << 10,
    StyleVerticalScroll = 1u << 11,
    StyleSorted = 1u << 12,       // list box: items kept in alphabetical order, case ignored
    StyleTreeButtons = 1u << 13,  // tree: expand buttons
    StyleTreeLines = 1u << 14,
    StyleTreeLinesAtRoot = 1u << 15,
    StyleTreeShowSelectionAlways = 1u << 16,
    StyleTreeNoDragDrop = 1u << 17,
    StyleTreeFullRowSelect = 1u << 18,
    StyleTreeInfoTip = 1u << 19,
    StyleSpinSetBuddyInt = 1u << 20,  // spin: writes its position into the buddy field
    StyleSpinArrowKeys = 1u << 21,
    StyleSpinWrap = 1u << 22,
    StyleSpinNoThousands = 1u << 23,
    StyleSpinHotTrack = 1u << 24,
};

struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::StaticText;
    const char* text = "";  // UTF-8; "\n" breaks a line
    DluRect rect;
    std::uint32_t style = StyleNone;
    int bitmapId = 0;  // Picture only
    // The setting the control shows and edits: a check box turns a switch on and off, an edit
    // field holds a text as it is. The settings dialog fills and stores such controls by this.
    std::optional<Setting> setting = std::nullopt;
};

// Style bits of a dialog window.
enum DialogStyle : std::uint32_t {
    DialogStyleNone = 0,
    DialogCaption = 1u << 0,
    DialogSystemMenu = 1u << 1,  // system menu and close box
    DialogMinimizeBox = 1u << 2,
    DialogModalFrame = 1u << 3,
    DialogThinBorder = 1u << 4,  // a one-pixel frame, no caption
    DialogAppWindow = 1u << 5,   // a top-level window of its own in the task bar
    DialogVisible = 1u << 6,
    DialogResizable = 1u << 7,  // a sizing border and a maximize box
};

struct DialogTemplate {
    int id = 0;
    // Position (relative to the owner's client area; 0, 0 means centred by the caller) and
    // client size.
    DluRect rect;
    const char* caption = "";  // empty when the dialog sets it at run time or has none
    const char* fontFace = "MS Sans Serif";
    int fontPointSize = 8;
    std::uint32_t style = DialogStyleNone;
    std::span<const ControlTemplate> controls;
};

// Every template of the program.
std::span<const DialogTemplate> AllDialogTemplates();

// The template with this id, or nullptr for an unknown id.
const DialogTemplate* FindDialogTemplate(int id);

// The template with this id; the id must be one of the k...Template constants above.
const DialogTemplate& GetDialogTemplate(int id);

// The first control of the template with this id, or nullptr.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id);

}  // namespace kelvex
