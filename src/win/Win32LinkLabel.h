#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kelvex {

class IMessageSink;

// A static text of a dialog made a hyperlink: the hand cursor over it, its address as tool
// tip, its text underlined, sized to its text, and a click that opens the address in the web
// browser; a failure beeps and says why. The label keeps the text it has.
class Win32LinkLabel {
public:
    Win32LinkLabel(HWND label, std::string url, IMessageSink& messages);
    ~Win32LinkLabel();
    Win32LinkLabel(const Win32LinkLabel&) = delete;
    Win32LinkLabel& operator=(const Win32LinkLabel&) = delete;

    // The label was clicked (STN_CLICKED).
    void OnClicked();
    bool IsVisited() const { return m_visited; }

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    void FitToText();

    HWND m_label;
    std::string m_url;
    IMessageSink& m_messages;
    bool m_visited = false;
    HFONT m_underlineFont = nullptr;
    HWND m_toolTip = nullptr;
};

// Opens `address` with the shell's "open"; when that fails, with the command registered for
// web pages. Returns the launcher's code: above 32 means success.
int OpenLink(std::string_view address);

// The command line that opens `address` with the registered command `command`: cut where its
// placeholder ("%1" in double quotes, else "%1" alone) starts, then a blank and the address.
std::wstring CommandForAddress(std::wstring_view command, std::wstring_view address);

}  // namespace kelvex
