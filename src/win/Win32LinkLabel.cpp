/*
 * Turns a dialog's static text into a hyperlink, and opens web addresses for it. OpenLink first
 * asks the shell to open the address. If that fails, it reads the command registered for ".htm"
 * pages under the classes root and starts the line CommandForAddress builds from it through
 * StartCommand. Win32LinkLabel gives the label the notify style, an underlined copy of its font, a
 * size fitted to its text, a tool tip with the address and a subclass that shows the hand cursor.
 * OnClicked runs OpenLink and reports a failure through the message sink, and the destructor
 * removes the subclass, the tool tip and the font.
 */
#include "win/Win32LinkLabel.h"

#include <commctrl.h>
#include <shellapi.h>

#include <optional>

#include "app/ProgramTexts.h"
#include "dialogs/LinkTexts.h"
#include "platform/windows/WideText.h"
#include "settings/MessageSink.h"

namespace kelvex {
namespace {

// Together with Subclass, this identifies the one subclass the constructor sets, so the destructor
// removes exactly that one.
constexpr UINT_PTR kSubclassId = 1;
// The lowest code above 32, so a successful start passes the same "above 32" test as a shell
// result.
constexpr int kLaunchSucceeded = 33;

// The default value of a key under the classes root, or nothing.
std::optional<std::wstring> ClassesRootValue(const std::wstring& key) {
    // The size is in bytes: 260 wide characters are 520 bytes, which is what RegGetValueW is told.
    // A longer value makes the call fail, and nothing is returned.
    wchar_t value[260];
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

// Starts `commandLine`; the codes of its failures are the launcher's for the same failures.
int StartCommand(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    // The process is not waited for; both handles are closed at once because only the launch
    // result matters.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return static_cast<int>(::GetLastError());
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return kLaunchSucceeded;
}

}  // namespace

// Example: the command `"b.exe" -u "%1"` is cut before `"%1"`, giving `"b.exe" -u `, then a blank
// and the address. A command with no placeholder keeps all its text, since npos takes the whole
// string, and gets the blank and the address at its end.
std::wstring CommandForAddress(std::wstring_view command, std::wstring_view address) {
    std::size_t cut = command.find(L"\"%1\"");
    if (cut == std::wstring_view::npos) cut = command.find(L"%1");
    std::wstring line(command.substr(0, cut));
    line += L' ';
    line += address;
    return line;
}

int OpenLink(std::string_view address) {
    const std::wstring wide = WidenForDisplay(address);
    // ShellExecuteW returns its code inside an HINSTANCE, which is read back here as an integer.
    const auto shell = static_cast<int>(reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOW)));
    if (shell > 32) return shell;
    // The default value of ".htm" names the class of web pages, and that class's
    // shell\open\command holds the command line.
    const std::optional<std::wstring> pageType = ClassesRootValue(L".htm");
    // Each failed registry step returns the shell's own code, so the caller sees the first
    // failure.
    if (!pageType) return shell;
    const std::optional<std::wstring> command =
        ClassesRootValue(*pageType + L"\\shell\\open\\command");
    if (!command) return shell;
    return StartCommand(CommandForAddress(*command, wide));
}

Win32LinkLabel::Win32LinkLabel(HWND label, std::string url, IMessageSink& messages)
    : m_label(label), m_url(std::move(url)), m_messages(messages) {
    ::SetWindowLongPtrW(m_label, GWL_STYLE, ::GetWindowLongPtrW(m_label, GWL_STYLE) | SS_NOTIFY);
    LOGFONTW description{};
    auto font = reinterpret_cast<HFONT>(::SendMessageW(m_label, WM_GETFONT, 0, 0));
    // A label on the system font answers WM_GETFONT with null; the stock GUI font then supplies
    // the description to underline.
    if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectW(font, sizeof description, &description);
    description.lfUnderline = TRUE;
    m_underlineFont = ::CreateFontIndirectW(&description);
    ::SendMessageW(m_label, WM_SETFONT, reinterpret_cast<WPARAM>(m_underlineFont), TRUE);
    // Measures with the underlined font, so it must come after WM_SETFONT.
    FitToText();

    m_toolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  m_label, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    std::wstring tip = WidenForDisplay(m_url);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // With TTF_IDISHWND, uId is the label's window, and TTF_SUBCLASS makes the tool tip watch the
    // label's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(m_label);
    tool.uId = reinterpret_cast<UINT_PTR>(m_label);
    tool.lpszText = tip.data();
    ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

    ::SetWindowSubclass(m_label, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32LinkLabel::~Win32LinkLabel() {
    ::RemoveWindowSubclass(m_label, Subclass, kSubclassId);
    if (m_toolTip != nullptr) ::DestroyWindow(m_toolTip);
    if (m_underlineFont != nullptr) ::DeleteObject(m_underlineFont);
}

void Win32LinkLabel::OnClicked() {
    const int result = OpenLink(m_url);
    // Reflects only the latest click: a failure after a success clears it.
    m_visited = result > 32;
    if (m_visited) return;
    ::MessageBeep(MB_ICONEXCLAMATION);
    m_messages.ShowMessage(
        {ReportCaption(), OpenErrorText(result), MessageIcon::Exclamation, ::GetParent(m_label)});
}

void Win32LinkLabel::FitToText() {
    // The label shrinks to its text, keeping its top-left corner, so that only the text
    // shows the hand.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(m_label)) + 1, L'\0');
    // The buffer has room for the terminator; resizing to the count copied drops it again.
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(m_label, text.data(), static_cast<int>(text.size()))));
    const HDC context = ::GetDC(m_label);
    const HGDIOBJ previous = ::SelectObject(context, m_underlineFont);
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(context, previous);
    ::ReleaseDC(m_label, context);
    RECT window{};
    RECT client{};
    ::GetWindowRect(m_label, &window);
    ::GetClientRect(m_label, &client);
    // Adds the frame the window has around its client area. Example: text 80 pixels wide, a window
    // 84 wide and a client 80 wide give 80 + 84 - 80 = 84.
    const int width = size.cx + (window.right - window.left) - client.right;
    const int height = size.cy + (window.bottom - window.top) - client.bottom;
    ::SetWindowPos(m_label, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Win32LinkLabel::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR) {
    if (message == WM_SETCURSOR) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        // Returning TRUE stops the default handling from setting the arrow back.
        return TRUE;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kelvex
