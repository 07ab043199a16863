#pragma once

#include <windows.h>

namespace kelvex {

// A push button of a dialog that paints itself flat: a captioned face in the program's
// colours with a thin border while the pointer is over it, or two pictures (hot and normal)
// without a border, pure green in them showing what lies below. Under the pointer or pressed
// it shows its hot look; pressed, its caption or picture moves one pixel right and down.
// Dragging onto it with the button held does not light it. The dialog hands it its paint
// requests (WM_DRAWITEM).
class Win32ImageButton {
public:
    // Takes over `button`, which becomes owner-drawn; lets it go when destroyed.
    explicit Win32ImageButton(HWND button);
    ~Win32ImageButton();
    Win32ImageButton(const Win32ImageButton&) = delete;
    Win32ImageButton& operator=(const Win32ImageButton&) = delete;

    // White on RGB(118,149,190) at rest, black on RGB(210,219,229) under the pointer.
    void UseTextSetUp();
    // The two pictures (resource ids; 0 for no normal face) over `background`, the dialog's
    // background picture lying at its client area's top-left corner (not owned), in their
    // size for a window at `dpi`.
    void UseBitmapSetUp(int hotBitmap, int normalBitmap, HBITMAP background, int dpi);
    // The pictures again, for the window now at `dpi` over its `background` of that size.
    void UseDpi(int dpi, HBITMAP background);

    void Draw(const DRAWITEMSTRUCT& item);
    bool IsHovered() const { return m_hover; }
    bool IsDefault() const { return m_isDefault; }
    bool HasPictures() const { return m_hotBitmap != 0; }

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(LPARAM position);
    void EndHover();
    void Repaint() const { ::InvalidateRect(m_button, nullptr, TRUE); }
    void DrawBackground(HDC target, const RECT& face) const;
    void DrawPicture(HDC target, const RECT& face, bool lit, bool pressed) const;
    void DrawCaption(HDC target, RECT face, bool lit, bool pressed, bool disabled) const;

    HWND m_button;
    bool m_hover = false;
    bool m_isDefault = false;
    bool m_drawBorder = true;
    COLORREF m_backgroundHot;
    COLORREF m_textHot;
    COLORREF m_backgroundNormal;
    COLORREF m_textNormal;
    COLORREF m_backgroundFocused;
    int m_hotBitmap = 0;
    int m_normalBitmap = 0;
    int m_dpi = 96;
    HBITMAP m_hotFace = nullptr;
    HBITMAP m_normalFace = nullptr;
    HBITMAP m_background = nullptr;
};

}  // namespace kelvex
