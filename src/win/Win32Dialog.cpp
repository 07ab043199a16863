#include "win/Win32Dialog.h"

#include <commctrl.h>

#include "dialogs/IDialogLogic.h"
#include "dialogs/StandInFont.h"
#include "platform/windows/WideText.h"
#include "win/ArtworkScale.h"
#include "win/DialogTemplateBytes.h"
#include "win/Win32Artwork.h"
#include "win/Win32ImageButton.h"
#include "win/Win32LinkLabel.h"

namespace kelvex {
namespace {

void RegisterCommonControls() {
    static const bool registered = [] {
        const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                           ICC_STANDARD_CLASSES | ICC_TREEVIEW_CLASSES |
                                               ICC_UPDOWN_CLASS | ICC_BAR_CLASSES |
                                               ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
        return ::InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;
}

// Sent when the window has moved to a monitor of another resolution (Windows 8.1 and later).
constexpr UINT kDpiChangedMessage = 0x02E0;

}  // namespace

Win32Dialog::Win32Dialog(int templateId) : Win32Dialog(GetDialogTemplate(templateId)) {}

Win32Dialog::Win32Dialog(const DialogTemplate& dialogTemplate)
    : m_template(dialogTemplate),
      m_panelBrush(::CreateSolidBrush(kPanelColor)),
      m_fieldBrush(::CreateSolidBrush(kFieldColor)) {}

Win32Dialog::~Win32Dialog() {
    if (m_window != nullptr) ::DestroyWindow(m_window);
    for (const ShownPicture& shown : m_pictures) ::DeleteObject(shown.picture);
    if (m_background != nullptr) ::DeleteObject(m_background);
    if (m_textFont != nullptr) ::DeleteObject(m_textFont);
    ::DeleteObject(m_panelBrush);
    ::DeleteObject(m_fieldBrush);
}

bool Win32Dialog::RunModal(HWND owner) {
    RegisterCommonControls();
    m_fontFace = DialogFontFace(m_template);
    const DialogTemplateBytes bytes(m_template, m_fontFace);
    const INT_PTR result = ::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), bytes.Get(), owner, Procedure, reinterpret_cast<LPARAM>(this));
    return result == IDOK;
}

HWND Win32Dialog::Create(HWND owner) {
    RegisterCommonControls();
    m_fontFace = DialogFontFace(m_template);
    const DialogTemplateBytes bytes(m_template, m_fontFace);
    return ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), bytes.Get(), owner, Procedure,
                                        reinterpret_cast<LPARAM>(this));
}

void Win32Dialog::UseTextButton(int id) {
    if (const HWND button = Control(id)) {
        auto& slot = m_buttons[id];
        slot = std::make_unique<Win32ImageButton>(button);
        slot->UseTextSetUp();
    }
}

void Win32Dialog::UsePictureButton(int id, int hotBitmap, int normalBitmap, int backgroundBitmap) {
    const HWND button = Control(id);
    if (button == nullptr) return;
    if (m_background == nullptr) {
        m_backgroundId = backgroundBitmap;
        m_background = LoadBackground();
    }
    auto& slot = m_buttons[id];
    slot = std::make_unique<Win32ImageButton>(button);
    slot->UseBitmapSetUp(hotBitmap, normalBitmap, m_background, m_dpi);
}

HBITMAP Win32Dialog::LoadBackground() const {
    // The template's picture of that id, which fills the client area from its corner.
    for (const ShownPicture& shown : m_pictures) {
        if (shown.bitmapId == m_backgroundId && shown.picture != nullptr) {
            return static_cast<HBITMAP>(
                ::CopyImage(shown.picture, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        }
    }
    return LoadArtwork(m_backgroundId, m_dpi, ArtworkKey::None);
}

void Win32Dialog::LayOutAtDpi() {
    // The dialog manager places the controls in the units of the dialog's font, whose height
    // comes in whole pixels: 19, not 19.5, at 144 DPI, so that the artwork would no longer
    // fit. The controls and the client area are placed anew in the artwork's units, where
    // the font's differ; the children come in the template's order.
    RECT font{0, 0, 400, 800};
    ::MapDialogRect(m_window, &font);
    const PixelRect wanted = DialogUnitsToPixels(0, 0, 400, 800, m_dpi);
    if (font.right == wanted.right && font.bottom == wanted.bottom) return;
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    if (children.size() == m_template.controls.size()) {
        for (std::size_t index = 0; index < children.size(); ++index) {
            const DluRect& rect = m_template.controls[index].rect;
            const PixelRect place =
                DialogUnitsToPixels(rect.x, rect.y, rect.width, rect.height, m_dpi);
            ::SetWindowPos(children[index], nullptr, place.left, place.top,
                           place.right - place.left, place.bottom - place.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const DluRect& own = m_template.rect;
    const PixelRect client = DialogUnitsToPixels(own.x, own.y, own.width, own.height, m_dpi);
    RECT frame{};
    RECT inside{};
    ::GetWindowRect(m_window, &frame);
    ::GetClientRect(m_window, &inside);
    const int wider = (client.right - client.left) - inside.right;
    const int taller = (client.bottom - client.top) - inside.bottom;
    POINT corner{frame.left - wider / 2, frame.top - taller / 2};  // a centred one keeps its centre
    if (own.x != 0 || own.y != 0) {
        // A window placed over its owner: its corner from the owner's in the artwork's units.
        RECT placed{own.x, own.y, 0, 0};
        ::MapDialogRect(m_window, &placed);
        corner = {frame.left + client.left - placed.left, frame.top + client.top - placed.top};
    }
    ::SetWindowPos(m_window, nullptr, corner.x, corner.y, frame.right - frame.left + wider,
                   frame.bottom - frame.top + taller, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Dialog::ShowPicturesAtDpi() {
    // The dialog manager shows each picture at its 96-DPI size: each is replaced by the
    // picture in the size its control has in dialog units. The template's pictures are the
    // dialog's bitmap statics, in the same order.
    if (m_pictures.empty()) {
        auto control = m_template.controls.begin();
        for (HWND child = ::GetWindow(m_window, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if ((::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
            while (control != m_template.controls.end() && control->kind != ControlKind::Picture) {
                ++control;
            }
            if (control == m_template.controls.end()) break;
            m_pictures.push_back({child, control->bitmapId, nullptr});
            ++control;
        }
    }
    for (ShownPicture& shown : m_pictures) {
        RECT place{};
        ::GetWindowRect(shown.control, &place);
        ::MapWindowPoints(HWND_DESKTOP, m_window, reinterpret_cast<POINT*>(&place), 2);
        PixelRect wanted{};
        for (const ControlTemplate& control : m_template.controls) {
            if (control.kind == ControlKind::Picture && control.bitmapId == shown.bitmapId) {
                const DluRect& rect = control.rect;
                wanted = DialogUnitsToPixels(rect.x, rect.y, rect.width, rect.height, m_dpi);
            }
        }
        const SIZE size{wanted.right - wanted.left, wanted.bottom - wanted.top};
        const HBITMAP picture = LoadArtwork(shown.bitmapId, m_dpi, ArtworkKey::None, size);
        if (picture == nullptr) continue;
        const auto replaced = reinterpret_cast<HGDIOBJ>(::SendMessageW(
            shown.control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
        if (replaced != nullptr && replaced != shown.picture) ::DeleteObject(replaced);
        if (shown.picture != nullptr) ::DeleteObject(shown.picture);
        shown.picture = picture;
        // The static takes the picture's size; the picture may be a few pixels off the
        // control's, and covers it all.
        ::SetWindowPos(shown.control, nullptr, place.left, place.top, size.cx, size.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Dialog::ChangeDpi(int dpi, const RECT& suggested) {
    m_dpi = dpi;
    ::SetWindowPos(m_window, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_textFont != nullptr) {
        ::DeleteObject(m_textFont);
        m_textFont = nullptr;
        UseStandInTextFont();
    }
    LayOutAtDpi();
    ShowPicturesAtDpi();
    if (m_background != nullptr) {
        ::DeleteObject(m_background);
        m_background = LoadBackground();
        for (const auto& [id, button] : m_buttons) {
            if (button->HasPictures()) button->UseDpi(m_dpi, m_background);
        }
    }
    OnDpiChanged();
    ::InvalidateRect(m_window, nullptr, TRUE);
}

void Win32Dialog::UseLinkLabel(int id, std::string url, IMessageSink& messages) {
    if (const HWND label = Control(id)) {
        m_links[id] = std::make_unique<Win32LinkLabel>(label, std::move(url), messages);
    }
}

bool Win32Dialog::OnCommand(int, int) { return false; }

bool Win32Dialog::OnNotify(const NMHDR&, LRESULT&) { return false; }

bool Win32Dialog::CommandToLogic(int id, int code) {
    if (m_logic == nullptr) return false;
    int control = id;
    ControlEvent event = ControlEvent::Clicked;
    switch (code) {
        case BN_CLICKED:
            if (id == IDOK && FindControl(m_template, id) == nullptr) {
                // Enter where no push button has the focus.
                const HWND focus = ::GetFocus();
                control = ::IsChild(m_window, focus) ? ::GetDlgCtrlID(focus) : kNoControlId;
                event = ControlEvent::Enter;
            } else if (id == IDCANCEL && FindControl(m_template, id) == nullptr) {
                return false;  // Escape and the close box
            }
            break;
        case EN_CHANGE:
            event = ControlEvent::Edited;
            break;
        case EN_KILLFOCUS:
            // Only the focus moving on to another control of this window counts: another
            // window becoming active, or a message box, is no answer to anything yet.
            if (!::IsChild(m_window, ::GetFocus())) return true;
            event = ControlEvent::FocusLost;
            break;
        default:
            return false;
    }
    m_logic->Handle(control, event, 0);
    return true;
}

bool Win32Dialog::NotifyToLogic(const NMHDR& header, LRESULT& result) {
    if (m_logic == nullptr || header.code != UDN_DELTAPOS) return false;
    m_logic->Handle(static_cast<int>(header.idFrom), ControlEvent::Stepped,
                    reinterpret_cast<const NMUPDOWN&>(header).iDelta);
    result = TRUE;  // the arrows move nothing themselves
    return true;
}

bool Win32Dialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

INT_PTR CALLBACK Win32Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Win32Dialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_window = window;
        dialog->m_view.Attach(window);
    }
    auto* dialog = reinterpret_cast<Win32Dialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) return FALSE;
    return dialog->Handle(message, wParam, lParam);
}

INT_PTR Win32Dialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            m_dpi = WindowDpi(m_window);
            UseStandInTextFont();
            LayOutAtDpi();
            ShowPicturesAtDpi();
            UseDefaultButton();
            OnInitDialog();
            // The dialog manager gives the first tab stop the focus, unless the dialog has
            // given it to a control.
            return ::IsChild(m_window, ::GetFocus()) ? FALSE : TRUE;
        case WM_COMMAND: {
            // What the logic wrote is no action of the user's.
            if (m_view.Writing()) return TRUE;
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (const auto link = m_links.find(id); link != m_links.end() && code == STN_CLICKED) {
                link->second->OnClicked();
                return TRUE;
            }
            if (OnCommand(id, code) || CommandToLogic(id, code)) return TRUE;
            if (id == IDCANCEL) {  // Escape and the close box
                End(false);
                return TRUE;
            }
            return FALSE;
        }
        case WM_NOTIFY: {
            LRESULT result = 0;
            const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (!OnNotify(header, result) && !NotifyToLogic(header, result)) return FALSE;
            ::SetWindowLongPtrW(m_window, DWLP_MSGRESULT, result);
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto button = m_buttons.find(static_cast<int>(wParam));
            if (button == m_buttons.end()) break;  // a control the subclass draws
            button->second->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        case kDpiChangedMessage:
            ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            return ControlColor(message, reinterpret_cast<HDC>(wParam));
        case WM_DESTROY:
            // The controls go first, while their windows still exist.
            m_buttons.clear();
            m_links.clear();
            break;
        case WM_NCDESTROY:
            m_window = nullptr;
            m_view.Attach(nullptr);
            return FALSE;
        default:
            break;
    }
    INT_PTR result = FALSE;
    return OnMessage(message, wParam, lParam, result) ? result : FALSE;
}

INT_PTR Win32Dialog::ControlColor(UINT message, HDC context) {
    if (m_colors == Colors::System) return FALSE;
    HBRUSH brush = m_panelBrush;
    COLORREF background = kPanelColor;
    if (m_colors == Colors::PanelTexts || m_colors == Colors::PanelWithFields) {
        if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
            brush = m_fieldBrush;
            background = kFieldColor;
        } else if (m_colors == Colors::PanelTexts && message != WM_CTLCOLORSTATIC &&
                   message != WM_CTLCOLORDLG) {
            // A group box of the visual styles paints its title row with the dialog's own
            // background, which the background picture hides everywhere else: the panel's
            // colour, on which every group box stands, draws no band across the frame.
            return FALSE;
        }
    }
    ::SetTextColor(context, kTextColor);
    ::SetBkColor(context, background);
    return reinterpret_cast<INT_PTR>(brush);
}

void Win32Dialog::UseDefaultButton() {
    for (const ControlTemplate& control : m_template.controls) {
        if ((control.style & StyleDefaultButton) != 0) {
            ::SendMessageW(m_window, DM_SETDEFID, static_cast<WPARAM>(control.id), 0);
        }
    }
}

void Win32Dialog::UseStandInTextFont() {
    // The stand-in has the template face's dialog units, but at that size its letters are
    // wider than the ones the texts were written for.
    if (m_fontFace != WidenForDisplay(kStandInFontFace)) return;
    if (m_textFont == nullptr) m_textFont = CreateStandInFont(100, m_dpi);  // kept for another run
    for (HWND child = ::GetWindow(m_window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_textFont), FALSE);
    }
}

HFONT CreateStandInFont(int widthPercent, int dpi) {
    LOGFONTW description{};
    description.lfHeight = -ScaleToDpi(kStandInFontPixels, dpi);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    WidenForDisplay(kStandInFontFace).copy(description.lfFaceName, LF_FACESIZE - 1);
    if (widthPercent != 100) {
        // Narrowed: an average character of that share of the face's own.
        const HDC screen = ::GetDC(nullptr);
        const HFONT natural = ::CreateFontIndirectW(&description);
        const HGDIOBJ previous = ::SelectObject(screen, natural);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(screen, &metrics);
        ::SelectObject(screen, previous);
        ::DeleteObject(natural);
        ::ReleaseDC(nullptr, screen);
        description.lfWidth = ::MulDiv(metrics.tmAveCharWidth, widthPercent, 100);
    }
    return ::CreateFontIndirectW(&description);
}

std::wstring DialogFontFace(const DialogTemplate& dialog) {
    // Windows has the template's face with these units; Wine gives its stand-in for it a
    // wider average character, which would push the texts off the artwork.
    const std::wstring wanted = WidenForDisplay(dialog.fontFace);
    const std::wstring standIn = WidenForDisplay(kStandInFontFace);
    for (const std::wstring_view face :
         {std::wstring_view(wanted), std::wstring_view(L"MS Shell Dlg"),
          std::wstring_view(standIn)}) {
        const SIZE units = DialogBaseUnits(face, dialog.fontPointSize);
        if (units.cx == kArtworkBaseUnits.cx && units.cy == kArtworkBaseUnits.cy) {
            return std::wstring(face);
        }
    }
    return wanted;
}

SIZE DialogBaseUnits(std::wstring_view face, int pointSize, int dpi) {
    const HDC screen = ::GetDC(nullptr);
    LOGFONTW description{};
    description.lfHeight = -::MulDiv(pointSize, dpi, 72);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    face.substr(0, LF_FACESIZE - 1).copy(description.lfFaceName, LF_FACESIZE - 1);
    const HFONT font = ::CreateFontIndirectW(&description);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    // The dialog manager's average: the 52 Latin letters, rounded to whole pixels.
    constexpr std::wstring_view kLetters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    ::GetTextExtentPoint32W(screen, kLetters.data(), static_cast<int>(kLetters.size()), &letters);
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace kelvex
