/*
 * Paints a dialog's push button itself. The constructor makes the button owner-drawn and
 * subclasses it with this object as its data; the dialog passes its WM_DRAWITEM to Draw. Draw
 * builds each frame on an off-screen surface from a background, then an optional border, then the
 * picture and then the caption, and copies it out in one blit. The subclass procedure follows the
 * pointer to keep m_hover, which Draw reads, and repaints on each change. It also keeps the
 * default-button state that the owner-draw style would otherwise lose. The object must outlive the
 * subclass, which its destructor removes.
 */
#include "win/Win32ImageButton.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win/ArtworkScale.h"
#include "win/PaletteColors.h"
#include "win/Win32Artwork.h"

namespace kelvex {
namespace {

// The same id is given to SetWindowSubclass and RemoveWindowSubclass; together with Subclass it
// names this subclass on the button.
constexpr UINT_PTR kSubclassId = 1;
constexpr COLORREF kTransparentGreen = ColorRef(palette::kFaceTransparent);

// GetObjectW fills the BITMAP with the picture's size in pixels; if it fails the size stays zero.
SIZE PictureSize(HBITMAP picture) {
    BITMAP info{};
    ::GetObjectW(picture, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// A memory surface of the given size, painted and then copied to its target in one go, so
// that the button never flickers.
class OffscreenSurface {
public:
    // The members are declared in the order they are built in, so the memory DC and its bitmap
    // exist before SelectObject puts one into the other.
    OffscreenSurface(HDC target, int width, int height)
        : m_target(target),
          m_width(width),
          m_height(height),
          m_surface(::CreateCompatibleDC(target)),
          m_bitmap(::CreateCompatibleBitmap(target, width, height)),
          m_previous(::SelectObject(m_surface, m_bitmap)) {}
    // The bitmap is taken out of the DC before it is deleted, since GDI does not delete a bitmap
    // still selected into a DC.
    ~OffscreenSurface() {
        ::SelectObject(m_surface, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_surface);
    }
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    HDC Get() const { return m_surface; }
    void CopyTo(int x, int y) const {
        ::BitBlt(m_target, x, y, m_width, m_height, m_surface, 0, 0, SRCCOPY);
    }

private:
    HDC m_target;
    int m_width;
    int m_height;
    HDC m_surface;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

// Copies `picture` onto `target` at `x`, `y`, cut to `width` x `height`, leaving the pixels
// of `transparent` out when asked.
void DrawPictureAt(HDC target, HBITMAP picture, int x, int y, int width, int height,
                   bool transparent) {
    const HDC source = ::CreateCompatibleDC(target);
    const HGDIOBJ previous = ::SelectObject(source, picture);
    // Source and target rectangles are the same size, so TransparentBlt copies without stretching
    // and skips each pixel of kTransparentGreen.
    if (transparent) {
        ::TransparentBlt(target, x, y, width, height, source, 0, 0, width, height,
                         kTransparentGreen);
    } else {
        ::BitBlt(target, x, y, width, height, source, 0, 0, SRCCOPY);
    }
    ::SelectObject(source, previous);
    ::DeleteDC(source);
}

}  // namespace

// Every background starts as the system's button face and every text as the system's button text,
// so a button given neither set-up draws in system colours.
Win32ImageButton::Win32ImageButton(HWND button)
    : m_button(button),
      m_backgroundHot(::GetSysColor(COLOR_BTNFACE)),
      m_textHot(::GetSysColor(COLOR_BTNTEXT)),
      m_backgroundNormal(m_backgroundHot),
      m_textNormal(m_textHot),
      m_backgroundFocused(m_backgroundHot) {
    // The button asks its dialog to paint it from now on.
    const LONG_PTR style = ::GetWindowLongPtrW(m_button, GWL_STYLE);
    // The default state is read before the style's type bits are replaced by BS_OWNERDRAW, which
    // removes BS_DEFPUSHBUTTON. SWP_FRAMECHANGED then makes the window take up the changed style.
    m_isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    ::SetWindowLongPtrW(m_button, GWL_STYLE, (style & ~LONG_PTR{BS_TYPEMASK}) | BS_OWNERDRAW);
    ::SetWindowPos(m_button, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::SetWindowSubclass(m_button, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// The subclass goes first, so no further message reaches this object while its faces are deleted.
Win32ImageButton::~Win32ImageButton() {
    ::RemoveWindowSubclass(m_button, Subclass, kSubclassId);
    if (m_hotFace != nullptr) ::DeleteObject(m_hotFace);
    if (m_normalFace != nullptr) ::DeleteObject(m_normalFace);
}

// Focused and normal share the same blue background, so only hover or press changes the look.
void Win32ImageButton::UseTextSetUp() {
    m_backgroundFocused = ColorRef(palette::kButton);
    m_backgroundHot = ColorRef(palette::kPanel);
    m_textHot = ColorRef(palette::kText);
    m_backgroundNormal = ColorRef(palette::kButton);
    m_textNormal = ColorRef(palette::kField);
    Repaint();
}

void Win32ImageButton::UseBitmapSetUp(int hotBitmap, int normalBitmap, HBITMAP background,
                                      int dpi) {
    // Picture buttons never draw the edge.
    m_drawBorder = false;
    m_hotBitmap = hotBitmap;
    m_normalBitmap = normalBitmap;
    UseDpi(dpi, background);
}

void Win32ImageButton::UseDpi(int dpi, HBITMAP background) {
    m_dpi = dpi;
    m_background = background;
    // The old faces are deleted before reloading; m_background is only borrowed and never deleted.
    if (m_hotFace != nullptr) ::DeleteObject(m_hotFace);
    if (m_normalFace != nullptr) ::DeleteObject(m_normalFace);
    m_hotFace = LoadArtwork(m_hotBitmap, dpi, ArtworkKey::Exact);
    // The normal face is only taken with a hot one.
    m_normalFace =
        m_hotFace != nullptr ? LoadArtwork(m_normalBitmap, dpi, ArtworkKey::Exact) : nullptr;
    Repaint();
}

void Win32ImageButton::Draw(const DRAWITEMSTRUCT& item) {
    const RECT& area = item.rcItem;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    // Lit covers both the hover and the press, so a pressed button looks hot even when the pointer
    // has left it.
    const bool lit = pressed || m_hover;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const OffscreenSurface surface(item.hDC, width, height);
    const RECT face{0, 0, width, height};

    if (m_background != nullptr) {
        DrawBackground(surface.Get(), face);
    } else {
        // Lit comes before focused, which comes before normal: a focused button under the pointer
        // takes m_backgroundHot. With a background picture these colours are not used.
        const COLORREF fill = lit                                 ? m_backgroundHot
                              : (item.itemState & ODS_FOCUS) != 0 ? m_backgroundFocused
                                                                  : m_backgroundNormal;
        const HBRUSH brush = ::CreateSolidBrush(fill);
        ::FillRect(surface.Get(), &face, brush);
        ::DeleteObject(brush);
    }
    // The edge shows only while lit: sunken when pressed, raised under the pointer.
    if (m_drawBorder && lit) {
        RECT edge = face;
        ::DrawEdge(surface.Get(), &edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    DrawPicture(surface.Get(), face, lit, pressed);
    DrawCaption(surface.Get(), face, lit, pressed, disabled);
    surface.CopyTo(area.left, area.top);
}

// The background lies at the parent's client top-left, so the button's place in client coordinates
// is where to copy from. A button at client (40, 300) copies the picture from (40, 300).
void Win32ImageButton::DrawBackground(HDC target, const RECT& face) const {
    // The part of the dialog's background picture that the button covers.
    RECT place{};
    ::GetWindowRect(m_button, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(m_button), reinterpret_cast<POINT*>(&place), 2);
    const HDC source = ::CreateCompatibleDC(target);
    const HGDIOBJ previous = ::SelectObject(source, m_background);
    ::BitBlt(target, 0, 0, face.right, face.bottom, source, place.left, place.top, SRCCOPY);
    ::SelectObject(source, previous);
    ::DeleteDC(source);
}

void Win32ImageButton::DrawPicture(HDC target, const RECT& face, bool lit, bool pressed) const {
    // Hot is used when lit, and also when there is no normal face.
    const HBITMAP picture = (lit || m_normalFace == nullptr) ? m_hotFace : m_normalFace;
    if (picture == nullptr) return;
    const SIZE size = PictureSize(picture);
    // The press shift is at least one pixel, however ScaleToDpi rounds.
    const int shift = pressed ? std::max(1, ScaleToDpi(1, m_dpi)) : 0;
    // Centres the picture: a 100-pixel face with an 80-pixel picture gives x = 10, or 11 pressed,
    // and a width of min(80, 100 - 11) = 80.
    const int x = (face.right - size.cx) / 2 + shift;
    const int y = (face.bottom - size.cy) / 2 + shift;
    // A picture larger than the button is cut to it.
    const int width = std::min<int>(size.cx, face.right - x);
    const int height = std::min<int>(size.cy, face.bottom - y);
    if (width > 0 && height > 0) DrawPictureAt(target, picture, x, y, width, height, true);
}

void Win32ImageButton::DrawCaption(HDC target, RECT face, bool lit, bool pressed,
                                   bool disabled) const {
    // Room for the length plus the terminator, then cut to the count actually copied.
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(m_button)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        ::GetWindowTextW(m_button, caption.data(), static_cast<int>(caption.size()))));
    if (caption.empty()) return;
    // The caption is drawn in the button's own font, which is put back afterwards.
    const HGDIOBJ previousFont =
        ::SelectObject(target, reinterpret_cast<HFONT>(::SendMessageW(m_button, WM_GETFONT, 0, 0)));
    ::SetBkMode(target, TRANSPARENT);
    if (pressed) ::OffsetRect(&face, 1, 1);
    constexpr UINT kFormat = DT_WORDBREAK | DT_CENTER;
    // DT_CALCRECT only measures: it shrinks `text` to the wrapped caption's size. The offset then
    // centres it. A 40-pixel-high caption on a 60-pixel face moves down by 10.
    RECT text = face;
    ::DrawTextW(target, caption.c_str(), -1, &text, kFormat | DT_CALCRECT);
    ::OffsetRect(&text, ((face.right - face.left) - (text.right - text.left)) / 2,
                 ((face.bottom - face.top) - (text.bottom - text.top)) / 2);
    // Disabled text is embossed: a highlight copy one pixel right and down, then the shadow copy
    // on top.
    if (disabled) {
        RECT raised = text;
        ::OffsetRect(&raised, 1, 1);
        ::SetTextColor(target, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawTextW(target, caption.c_str(), -1, &raised, kFormat);
        ::SetTextColor(target, ::GetSysColor(COLOR_BTNSHADOW));
    } else {
        ::SetTextColor(target, lit ? m_textHot : m_textNormal);
    }
    ::DrawTextW(target, caption.c_str(), -1, &text, kFormat);
    ::SelectObject(target, previousFont);
}

// `self` is the this pointer given to SetWindowSubclass.
LRESULT CALLBACK Win32ImageButton::Subclass(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<Win32ImageButton*>(self)->Handle(message, wParam, lParam);
}

LRESULT Win32ImageButton::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The button handles the move first; the hover test follows.
        case WM_MOUSEMOVE: {
            const LRESULT result = ::DefSubclassProc(m_button, message, wParam, lParam);
            OnMouseMove(lParam);
            return result;
        }
        // Sent once after the TrackMouseEvent request; the message then goes on to DefSubclassProc
        // below.
        case WM_MOUSELEAVE:
            EndHover();
            break;
        case WM_KILLFOCUS:
        case WM_CANCELMODE: {
            const LRESULT result = ::DefSubclassProc(m_button, message, wParam, lParam);
            EndHover();
            return result;
        }
        // wParam FALSE means the button has just been disabled.
        case WM_ENABLE: {
            const LRESULT result = ::DefSubclassProc(m_button, message, wParam, lParam);
            if (wParam == FALSE) {
                // The focus moves on to the next tab stop rather than stay on a dead control.
                const HWND dialog = ::GetParent(m_button);
                if (::GetFocus() == m_button) {
                    // FALSE asks for the next tab stop; when there is none other than this button,
                    // the focus goes to the dialog.
                    const HWND next = ::GetNextDlgTabItem(dialog, m_button, FALSE);
                    ::SetFocus(next != nullptr && next != m_button ? next : dialog);
                }
                EndHover();
            }
            return result;
        }
        case WM_GETDLGCODE: {
            // The dialog manager asks which kind of push button this is, to move the default.
            const LRESULT answer = ::DefSubclassProc(m_button, message, wParam, lParam) &
                                   ~LRESULT{DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON};
            // The owner-draw style would not report either kind, so both flags are cleared and the
            // one from m_isDefault is set. The dialog manager can then move the default to and
            // from this button.
            return answer | DLGC_BUTTON | (m_isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        }
        case BM_SETSTYLE: {
            // The dialog manager moving the default: remember it, stay owner-drawn.
            const WPARAM type = wParam & BS_TYPEMASK;
            if (type == BS_DEFPUSHBUTTON) m_isDefault = true;
            if (type == BS_PUSHBUTTON) m_isDefault = false;
            return ::DefSubclassProc(m_button, message,
                                     (wParam & ~WPARAM{BS_TYPEMASK}) | BS_OWNERDRAW, lParam);
        }
        case WM_LBUTTONDBLCLK:
            // A double click is two clicks.
            return ::DefSubclassProc(m_button, WM_LBUTTONDOWN, wParam, lParam);
        case WM_ERASEBKGND:
            return TRUE;  // the paint covers every pixel
        default:
            break;
    }
    return ::DefSubclassProc(m_button, message, wParam, lParam);
}

void Win32ImageButton::OnMouseMove(LPARAM position) {
    // The position is in client coordinates, possibly negative, so the words are taken as signed.
    // In screen coordinates WindowFromPoint shows whether another window covers the button.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ClientToScreen(m_button, &point);
    const HWND under = ::WindowFromPoint(point);
    // Dragging onto the button with the mouse button held does not light it.
    if ((::GetKeyState(VK_LBUTTON) & 0x8000) != 0 && !m_hover) return;
    // Lights only while the thread has an active window.
    if (under == m_button && ::GetActiveWindow() != nullptr) {
        if (!m_hover) {
            m_hover = true;
            Repaint();
            // TME_LEAVE asks for a single WM_MOUSELEAVE, so it is requested each time a hover
            // begins.
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, m_button, 0};
            ::TrackMouseEvent(&leave);
        }
    } else {
        EndHover();
    }
}

void Win32ImageButton::EndHover() {
    // Repaints only on a change, so calling it repeatedly costs nothing.
    if (!m_hover) return;
    m_hover = false;
    Repaint();
}

}  // namespace kelvex
