#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogTemplate.h"
#include "win/PaletteColors.h"
#include "win/Win32DialogView.h"

namespace kelvex {

class IDialogLogic;
class IMessageSink;
class Win32ImageButton;
class Win32LinkLabel;

// Colours of the program's dialogs, with black text throughout.
inline constexpr COLORREF kPanelColor = ColorRef(palette::kPanel);
inline constexpr COLORREF kFieldColor = ColorRef(palette::kField);
inline constexpr COLORREF kTextColor = ColorRef(palette::kText);

// A native dialog made from one of the program's templates. It owns the picture buttons and
// link labels it gives its controls, paints them, answers the colour queries, turns the
// controls' commands and notifications into the logic's events (UseLogic) and hands every
// other message to the subclass: a dialog class only draws. Any template with any logic.
class Win32Dialog {
public:
    explicit Win32Dialog(int templateId);
    // A template of the window's own, which must outlive it.
    explicit Win32Dialog(const DialogTemplate& dialogTemplate);
    virtual ~Win32Dialog();
    Win32Dialog(const Win32Dialog&) = delete;
    Win32Dialog& operator=(const Win32Dialog&) = delete;

    // Runs the dialog until it ends; true when it ended with OK. `owner` may be null.
    bool RunModal(HWND owner);
    // Creates the dialog as a modeless window (the progress window, and tests); null when it
    // could not be made.
    HWND Create(HWND owner);

    HWND Window() const { return m_window; }
    HWND Control(int id) const { return ::GetDlgItem(m_window, id); }
    // True when the template's face is missing (as under Wine): the texts then show in the
    // stand-in face at its own size (StandInFont.h).
    bool UsesStandInFont() const { return m_textFont != nullptr; }
    // The resolution of the monitor the dialog shows on, followed as it moves.
    int Dpi() const { return m_dpi; }
    IDialogView& View() { return m_view; }
    const DialogTemplate& Template() const { return m_template; }

    // Ends the dialog: OK when `accepted`, else Cancel.
    void End(bool accepted) { m_view.End(accepted); }

protected:
    enum class Colors {
        System,           // the dialog and its buttons as the system draws them
        PanelTexts,       // texts, group boxes and the dialog under its picture on the panel
                          // colour, fields white
        PanelEverywhere,  // every control and the dialog itself on the panel colour
        PanelWithFields,  // the same, but edit fields and list boxes white
    };
    void UseColors(Colors colors) { m_colors = colors; }

    // The push button `id` drawn as a captioned button in the program's colours.
    void UseTextButton(int id);
    // The push button `id` drawn as its two pictures (resource ids), over the dialog's
    // background picture where the pictures are pure green.
    void UsePictureButton(int id, int hotBitmap, int normalBitmap, int backgroundBitmap);
    // The static text `id` made a link to `url`, underlined; failures to open it are told
    // through `messages`.
    void UseLinkLabel(int id, std::string url, IMessageSink& messages);

    // From now on the controls' actions go to `logic`, which must outlive the window: a
    // click (BN_CLICKED), a change of an edit field's text (EN_CHANGE), the focus leaving an
    // edit field for another control of the dialog (EN_KILLFOCUS), a spin control's arrows
    // (UDN_DELTAPOS, which then move nothing themselves). IDOK and IDCANCEL without a control
    // of that id are the dialog manager's Enter and Escape: Enter goes to the logic on the
    // focused control; Escape ends the dialog. The subclass sees each command first.
    void UseLogic(IDialogLogic& logic) { m_logic = &logic; }

    // After the dialog manager has created the controls.
    virtual void OnInitDialog() {}
    // A command (WM_COMMAND) from control `id` with its notification code; true when handled.
    // Changes made by the dialog logic through View() never arrive here.
    virtual bool OnCommand(int id, int code);
    // A notification (WM_NOTIFY); true, with `result` set, when handled.
    virtual bool OnNotify(const NMHDR& header, LRESULT& result);
    // Any other message; true, with `result` set, when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // After the dialog has moved to a monitor of another resolution (Dpi()) and taken its
    // new size, with its pictures and texts already redone.
    virtual void OnDpiChanged() {}

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool CommandToLogic(int id, int code);
    bool NotifyToLogic(const NMHDR& header, LRESULT& result);
    INT_PTR ControlColor(UINT message, HDC context);
    // The template's default button is the one Enter presses while no other has the focus.
    void UseDefaultButton();
    void UseStandInTextFont();
    void LayOutAtDpi();
    void ShowPicturesAtDpi();
    HBITMAP LoadBackground() const;
    void ChangeDpi(int dpi, const RECT& suggested);

    const DialogTemplate& m_template;
    std::wstring m_fontFace;     // what the dialog units are measured in
    HFONT m_textFont = nullptr;  // the controls' texts, with a stand-in face only
    Win32DialogView m_view;
    IDialogLogic* m_logic = nullptr;
    HWND m_window = nullptr;
    Colors m_colors = Colors::System;
    HBRUSH m_panelBrush;
    HBRUSH m_fieldBrush;
    int m_dpi = 96;
    struct ShownPicture {
        HWND control;
        int bitmapId;
        HBITMAP picture;  // in the control's size
    };
    std::vector<ShownPicture> m_pictures;  // the template's pictures, at m_dpi
    int m_backgroundId = 0;
    HBITMAP m_background = nullptr;  // under the picture buttons, at m_dpi
    std::map<int, std::unique_ptr<Win32ImageButton>> m_buttons;
    std::map<int, std::unique_ptr<Win32LinkLabel>> m_links;
};

// The dialog base units (the average character of the dialog font) that the artwork is drawn
// for: 401 x 271 dialog units are the main window's 602 x 442 pixel background.
inline constexpr SIZE kArtworkBaseUnits{6, 13};

// The face the dialogs use: the template's own where the system gives it the base units the
// artwork is drawn for, else the first stand-in that gives them, else the template's own.
std::wstring DialogFontFace(const DialogTemplate& dialog);

// The dialog base units of `face` at `pointSize` on a screen of `dpi`, as the dialog manager
// measures them.
SIZE DialogBaseUnits(std::wstring_view face, int pointSize, int dpi = 96);

// The stand-in face at its size for a screen of `dpi`, its glyphs narrowed to `widthPercent`
// of their width; the caller deletes it.
HFONT CreateStandInFont(int widthPercent = 100, int dpi = 96);

}  // namespace kelvex
