/*
 * Turns a dialog table into the word sequence of an extended dialog template: a header with window
 * style, control count, size, caption and font, then one entry per control, each on a four-byte
 * boundary. NativeStyleOf maps each control kind and its table style bits to a window class and
 * native styles; the constructor writes everything into m_words, which Get hands out as a template
 * pointer.
 */
#include "win/DialogTemplateBytes.h"

#include <commctrl.h>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

bool Has(std::uint32_t style, std::uint32_t bit) { return (style & bit) != 0; }

DWORD EditStyle(std::uint32_t style) {
    // Every edit is left aligned; a multi-line one also scrolls vertically as text is added.
    DWORD native = ES_LEFT;
    if (Has(style, StyleDigitsOnly)) native |= ES_NUMBER;
    if (Has(style, StyleLowerCase)) native |= ES_LOWERCASE;
    if (Has(style, StyleAutoHScroll)) native |= ES_AUTOHSCROLL;
    if (Has(style, StyleMultiLine)) native |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (Has(style, StyleReadOnly)) native |= ES_READONLY;
    if (Has(style, StyleVerticalScroll)) native |= WS_VSCROLL;
    return native;
}

DWORD TreeStyle(std::uint32_t style) {
    DWORD native = 0;
    if (Has(style, StyleTreeButtons)) native |= TVS_HASBUTTONS;
    if (Has(style, StyleTreeLines)) native |= TVS_HASLINES;
    if (Has(style, StyleTreeLinesAtRoot)) native |= TVS_LINESATROOT;
    if (Has(style, StyleTreeShowSelectionAlways)) native |= TVS_SHOWSELALWAYS;
    if (Has(style, StyleTreeNoDragDrop)) native |= TVS_DISABLEDRAGDROP;
    if (Has(style, StyleTreeFullRowSelect)) native |= TVS_FULLROWSELECT;
    if (Has(style, StyleTreeInfoTip)) native |= TVS_INFOTIP;
    return native;
}

// The up-down control never writes its buddy and never wraps: NumberField does both, so
// that the field and the rule agree.
DWORD SpinStyle(std::uint32_t style) {
    // UDS_AUTOBUDDY makes the up-down control take the window created just before it as its buddy,
    // so in a table a spin follows its field.
    DWORD native = UDS_AUTOBUDDY;
    if (Has(style, StyleSpinArrowKeys)) native |= UDS_ARROWKEYS;
    if (Has(style, StyleSpinNoThousands)) native |= UDS_NOTHOUSANDS;
    if (Has(style, StyleSpinHotTrack)) native |= UDS_HOTTRACK;
    return native;
}

DWORD DialogWindowStyle(const DialogTemplate& dialog) {
    // DS_SETFONT is always set because the header always carries the point size, weight, italic,
    // charset and face fields.
    DWORD style = WS_POPUP | DS_SETFONT;
    if (Has(dialog.style, DialogCaption)) style |= WS_CAPTION;
    if (Has(dialog.style, DialogSystemMenu)) style |= WS_SYSMENU;
    if (Has(dialog.style, DialogMinimizeBox)) style |= WS_MINIMIZEBOX;
    if (Has(dialog.style, DialogModalFrame)) style |= DS_MODALFRAME;
    if (Has(dialog.style, DialogThinBorder)) style |= WS_BORDER;
    if (Has(dialog.style, DialogVisible)) style |= WS_VISIBLE;
    if (Has(dialog.style, DialogResizable)) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    // A template placed at 0, 0 is centred; any other lies where it says, from the top-left
    // corner of its owner's client area.
    if (dialog.rect.x == 0 && dialog.rect.y == 0) style |= DS_CENTER;
    return style;
}

}  // namespace

NativeControlStyle NativeStyleOf(const ControlTemplate& control) {
    const std::uint32_t style = control.style;
    // Starts as a visible static child with no extended style; each kind below replaces the class
    // and adds its styles.
    NativeControlStyle native{WC_STATICW, WS_CHILD | WS_VISIBLE, 0};
    // Picture, text, group box and progress bar take no input and so never get a tab stop.
    bool takesInput = true;
    switch (control.kind) {
        case ControlKind::StaticText:
            // Tabs expanded, "&" shown as it is: the summary shows paths.
            native.style |= SS_LEFT | SS_NOPREFIX;
            takesInput = false;
            break;
        case ControlKind::Picture:
            native.style |= SS_BITMAP;
            takesInput = false;
            break;
        case ControlKind::PushButton:
            native.windowClass = WC_BUTTONW;
            native.style |= Has(style, StyleDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            break;
        case ControlKind::Edit:
            native.windowClass = WC_EDITW;
            native.style |= EditStyle(style);
            break;
        case ControlKind::CheckBox:
            native.windowClass = WC_BUTTONW;
            native.style |= BS_AUTOCHECKBOX;
            break;
        case ControlKind::GroupBox:
            native.windowClass = WC_BUTTONW;
            native.style |= BS_GROUPBOX;
            takesInput = false;
            break;
        case ControlKind::ListBox:
            // Never sorted by the control: the dialog logic gives the order.
            native.windowClass = WC_LISTBOXW;
            // LBS_NOTIFY sends selection and double-click notifications to the dialog;
            // LBS_NOINTEGRALHEIGHT keeps the height the table gives instead of cutting it to whole
            // rows.
            native.style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
            if (Has(style, StyleVerticalScroll)) native.style |= WS_VSCROLL;
            break;
        case ControlKind::TreeView:
            native.windowClass = WC_TREEVIEWW;
            native.style |= TreeStyle(style);
            break;
        case ControlKind::Spin:
            native.windowClass = UPDOWN_CLASSW;
            native.style |= SpinStyle(style);
            break;
        case ControlKind::ProgressBar:
            native.windowClass = PROGRESS_CLASSW;
            takesInput = false;
            break;
        case ControlKind::ListView:
            // The window asks for each row as it shows it.
            native.windowClass = WC_LISTVIEWW;
            // Report view, with the selection still shown when the list loses the focus.
            native.style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
            break;
    }
    // An input control gets a tab stop unless the table asks for none.
    if (takesInput && !Has(style, StyleNoTabStop)) native.style |= WS_TABSTOP;
    if (Has(style, StyleDisabled)) native.style |= WS_DISABLED;
    if (Has(style, StyleBorder)) native.style |= WS_BORDER;
    if (Has(style, StyleStaticEdge)) native.extendedStyle |= WS_EX_STATICEDGE;
    if (Has(style, StyleSunkenEdge)) native.extendedStyle |= WS_EX_CLIENTEDGE;
    return native;
}

DialogTemplateBytes::DialogTemplateBytes(const DialogTemplate& dialog, std::wstring_view fontFace) {
    // The header fields go in the order the extended template defines; the dialog manager reads
    // them by position.
    Word(1);       // version of the extended layout
    Word(0xFFFF);  // its signature
    Dword(0);      // no help id
    Dword(Has(dialog.style, DialogAppWindow) ? WS_EX_APPWINDOW : 0);
    Dword(DialogWindowStyle(dialog));
    Word(static_cast<WORD>(dialog.controls.size()));
    Rectangle(dialog.rect);
    Word(0);  // no menu
    Word(0);  // the dialog manager's own window class
    Text(WidenForDisplay(dialog.caption));
    Word(static_cast<WORD>(dialog.fontPointSize));
    Word(FW_NORMAL);
    // Low byte italic, high byte character set, as the template's two byte fields.
    Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // not italic
    Text(fontFace);
    for (const ControlTemplate& control : dialog.controls) Control(control);
}

void DialogTemplateBytes::Dword(DWORD value) {
    // Low word first, matching the little-endian layout the dialog manager reads.
    Word(LOWORD(value));
    Word(HIWORD(value));
}

// Text goes as UTF-16 units with a closing zero; an empty view writes the zero alone.
void DialogTemplateBytes::Text(std::wstring_view text) {
    m_words.insert(m_words.end(), text.begin(), text.end());
    Word(0);
}

void DialogTemplateBytes::AlignToDword() {
    // m_words counts two-byte words, so an odd count means the next entry would start two bytes
    // short of a four-byte boundary.
    if (m_words.size() % 2 != 0) Word(0);
}

void DialogTemplateBytes::Rectangle(const DluRect& rect) {
    for (const int value : {rect.x, rect.y, rect.width, rect.height}) {
        // Through short so that a negative position keeps its 16-bit two's-complement form: -4
        // becomes 0xFFFC.
        Word(static_cast<WORD>(static_cast<short>(value)));
    }
}

void DialogTemplateBytes::Control(const ControlTemplate& control) {
    const NativeControlStyle native = NativeStyleOf(control);
    AlignToDword();
    Dword(0);  // no help id
    Dword(native.extendedStyle);
    Dword(native.style);
    Rectangle(control.rect);
    // The extended item template holds a 32-bit control id.
    Dword(static_cast<DWORD>(control.id));
    Text(native.windowClass);
    if (control.kind == ControlKind::Picture) {
        // The picture by its resource id.
        Word(0xFFFF);
        Word(static_cast<WORD>(control.bitmapId));
    } else {
        Text(WidenForDisplay(control.text));
    }
    Word(0);  // no creation data
}

}  // namespace kelvex
