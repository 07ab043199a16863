#include "win/UsageDialog.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WideText.h"

namespace kelvex {
namespace {

constexpr WORD kTextId = 1088;
constexpr COLORREF kBackground = RGB(210, 219, 229);

// A dialog template in memory, in the layout DialogBoxIndirectParamW reads: WORD-sized
// fields, strings as zero-terminated UTF-16, each control aligned to a DWORD.
class TemplateBytes {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(std::wstring_view text) {
        m_words.insert(m_words.end(), text.begin(), text.end());
        Word(0);
    }
    void AlignToDword() {
        if (m_words.size() % 2 != 0) Word(0);
    }
    void Rectangle(short x, short y, short width, short height) {
        for (const short value : {x, y, width, height}) Word(static_cast<WORD>(value));
    }
    // A control of one of the system's predefined classes (0x0080 button, 0x0082 static).
    void Control(DWORD style, short x, short y, short width, short height, WORD id,
                 WORD systemClass, std::wstring_view text) {
        AlignToDword();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Rectangle(x, y, width, height);
        Word(id);
        Word(0xFFFF);
        Word(systemClass);
        Text(text);
        Word(0);  // no creation data
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    std::vector<WORD> m_words;
};

INT_PTR CALLBACK UsageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    static HBRUSH background = ::CreateSolidBrush(kBackground);
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const HDC context = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(context, RGB(0, 0, 0));
            ::SetBkColor(context, kBackground);
            return reinterpret_cast<INT_PTR>(background);
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void ShowUsageDialog(std::string_view usageText) {
    TemplateBytes bytes;
    bytes.Dword(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION);
    bytes.Dword(0);
    bytes.Word(2);  // controls
    bytes.Rectangle(0, 0, 311, 303);
    bytes.Word(0);  // no menu
    bytes.Word(0);  // the system's dialog class
    bytes.Text(L"Daltren Morvik Purge Tool 2 - Help");
    bytes.Word(8);
    bytes.Text(L"MS Sans Serif");
    bytes.Control(BS_DEFPUSHBUTTON | WS_TABSTOP, 254, 282, 50, 14, IDOK, 0x0080, L"OK");
    // A static control expands the tabs that lay out the columns of the usage text.
    bytes.Control(SS_LEFT, 7, 7, 297, 275, kTextId, 0x0082, WidenForDisplay(usageText));
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), bytes.Get(), nullptr, UsageProcedure, 0);
}

}  // namespace kelvex
