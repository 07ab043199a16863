/*
 * Shows the main window as a native dialog whose behaviour lives in MainDialogLogic. The
 * constructor chooses which dialogs the buttons open and starts the logic. Once the window exists,
 * OnInitDialog wires the logic to it: caption, icons, colours, buttons, field font and owner
 * windows, then Open and Showing. The field font is rebuilt when the DPI changes, and Escape or
 * the close box ask the logic to close.
 */
#include "win/Win32MainDialog.h"

#include "dialogs/Pictures.h"
#include "platform/windows/WideText.h"
#include "settings/SettingsLocation.h"
#include "win/ArtworkScale.h"
#include "win/Resources.h"
#include "win/Win32MainDialogWindows.h"

namespace kelvex {
namespace {

using Logic = MainDialogLogic;

// The icon is not loaded shared, so each one belongs to the caller, and the destructor destroys
// it.
HICON LoadProgramIcon(int metricX, int metricY) {
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                     ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY), 0));
}

// The height of `font`'s character cell in pixels.
int FontCellHeight(HFONT font) {
    // Measured on the screen's context, so no window is needed.
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

}  // namespace

Win32MainDialog::Win32MainDialog(IMessageSink& messages, IMainDialogWindows* windows)
    : Win32Dialog(kMainDialogTemplate),
      m_ownWindows(windows == nullptr ? std::make_unique<Win32MainDialogWindows>(messages)
                                      : nullptr),
      m_windows(windows != nullptr ? *windows : *m_ownWindows),
      m_logic(View(), messages, std::string(kSettingsFileName)) {
    // m_runWatcher is declared after m_logic, but it is built before this body runs.
    m_logic.WatchRunsWith(m_runWatcher);
}

Win32MainDialog::~Win32MainDialog() {
    if (m_bigIcon != nullptr) ::DestroyIcon(m_bigIcon);
    if (m_smallIcon != nullptr) ::DestroyIcon(m_smallIcon);
    if (m_fieldFont != nullptr) ::DeleteObject(m_fieldFont);
}

void Win32MainDialog::OnInitDialog() {
    ::SetWindowTextW(Window(), WidenForDisplay(Logic::Caption()).c_str());
    m_bigIcon = LoadProgramIcon(SM_CXICON, SM_CYICON);
    m_smallIcon = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    ::SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    ::SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    UseColors(Colors::PanelTexts);
    for (const PictureButton& picture : kMainPictureButtons) {
        UsePictureButton(picture.id, picture.hotBitmap, picture.normalBitmap, kBackgroundBitmap);
    }
    for (const int id : kMainTextButtons) UseTextButton(id);
    UseFieldFont();
    // The dialog's window handle exists only from here on, so the window-opening and run parts get
    // their owner here rather than in the constructor.
    m_logic.OpenWindowsWith(m_windows, Window());
    m_runWindows.SetOwner(Window());
    UseLogic(m_logic);
    m_logic.Open();
    m_logic.Showing();
}

void Win32MainDialog::UseFieldFont() {
    // The field in the template's face at the font mapper's own height.
    LOGFONTW face{};
    const std::wstring faceName = DialogFontFace(Template());
    // Copies at most LF_FACESIZE - 1 characters; the rest of the zeroed array keeps the name
    // terminated.
    faceName.copy(face.lfFaceName, LF_FACESIZE - 1);
    const HFONT natural = ::CreateFontIndirectW(&face);
    // That height is the same number of pixels at every resolution: scaled from 96 DPI.
    face.lfHeight = ScaleToDpi(FontCellHeight(natural), Dpi());
    ::DeleteObject(natural);
    const HFONT previous = m_fieldFont;
    m_fieldFont = ::CreateFontIndirectW(&face);
    ::SendMessageW(Control(Logic::kWorkDirId), WM_SETFONT, reinterpret_cast<WPARAM>(m_fieldFont),
                   TRUE);
    // The old font is freed only after the field holds the new one, so the field never refers to a
    // deleted font.
    if (previous != nullptr) ::DeleteObject(previous);
}

void Win32MainDialog::OnDpiChanged() { UseFieldFont(); }

bool Win32MainDialog::OnCommand(int id, int /*code*/) {
    // Other commands return false so the base dialog handles them.
    if (id != IDCANCEL) return false;
    m_logic.Close(false);  // Escape and the close box
    return true;
}

}  // namespace kelvex
