/*
 * Implements the dialog logic's view over a native dialog: each call finds its control with
 * GetDlgItem on the attached dialog and does nothing, or answers empty, unchecked or nothing
 * selected, when no control has that id. Texts cross as UTF-16 to the system and UTF-8 to the
 * logic. The calls that change a text, a check or a list's items hold m_writing true through a
 * FlagWhileAlive for their whole length. The control's own notifications are sent back while the
 * call is still running, so they see Writing() true. Showing, enabling, progress and focus leave
 * the flag alone.
 */
#include "win/Win32DialogView.h"

#include <commctrl.h>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

// Sets a flag for as long as it lives.
class FlagWhileAlive {
public:
    // The old value is kept and put back rather than cleared, so a write made inside another write
    // leaves the flag true until the outer one ends.
    explicit FlagWhileAlive(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagWhileAlive() { m_flag = m_was; }
    FlagWhileAlive(const FlagWhileAlive&) = delete;
    FlagWhileAlive& operator=(const FlagWhileAlive&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

}  // namespace

// Asks for the length first and makes room for it plus the terminator. It then cuts the string to
// the count GetWindowTextW reports having copied, which can be shorter than the length asked for.
std::string Win32DialogView::Text(int id) const {
    const HWND control = Control(id);
    if (control == nullptr) return {};
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    // A text with no UTF-8 form (a lone surrogate) becomes one that names no file.
    return Narrow(text).value_or("\xFF");
}

void Win32DialogView::SetText(int id, const std::string& text) {
    // Held before the control is looked up and through SetWindowTextW, whose EN_CHANGE arrives
    // inside this call.
    const FlagWhileAlive writing(m_writing);
    if (const HWND control = Control(id)) {
        ::SetWindowTextW(control, WidenForDisplay(text).c_str());
    }
}

bool Win32DialogView::Checked(int id) const {
    const HWND control = Control(id);
    return control != nullptr && ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32DialogView::SetChecked(int id, bool checked) {
    const FlagWhileAlive writing(m_writing);
    if (const HWND control = Control(id)) {
        ::SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Win32DialogView::SetVisible(int id, bool visible) {
    if (const HWND control = Control(id)) ::ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
}

void Win32DialogView::SetEnabled(int id, bool enabled) {
    if (const HWND control = Control(id)) ::EnableWindow(control, enabled ? TRUE : FALSE);
}

void Win32DialogView::SetItems(int id, const std::vector<std::string>& items,
                               std::optional<std::size_t> selected) {
    const HWND list = Control(id);
    if (list == nullptr) return;
    // Taken only once a list exists; it covers the reset, every addition and the new selection.
    const FlagWhileAlive writing(m_writing);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // The list has no sort style: the items stay in the logic's order.
    for (const std::string& item : items) {
        const std::wstring wide = WidenForDisplay(item);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    // An index past the new items counts as no selection: with three items, a `selected` of 3
    // becomes -1, which LB_SETCURSEL takes as clearing the selection.
    const bool valid = selected && *selected < items.size();
    ::SendMessageW(list, LB_SETCURSEL,
                   valid ? static_cast<WPARAM>(*selected) : static_cast<WPARAM>(-1), 0);
}

std::optional<std::size_t> Win32DialogView::SelectedItem(int id) const {
    const HWND list = Control(id);
    if (list == nullptr) return std::nullopt;
    const LRESULT index = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_ERR is what the list answers when nothing is selected.
    if (index == LB_ERR) return std::nullopt;
    return static_cast<std::size_t>(index);
}

// Permille runs 0 to 1000, set as the bar's range on every call. Nullopt hides the bar and leaves
// its position as it was; a value shows it with SW_SHOWNA, which does not activate it.
void Win32DialogView::SetProgress(int id, std::optional<int> permille) {
    const HWND bar = Control(id);
    if (bar == nullptr) return;
    if (permille) {
        ::SendMessageW(bar, PBM_SETRANGE32, 0, 1000);
        ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(*permille), 0);
    }
    ::ShowWindow(bar, permille ? SW_SHOWNA : SW_HIDE);
}

void Win32DialogView::FocusAndSelectAll(int id) {
    const HWND control = Control(id);
    if (control == nullptr) return;
    // As the dialog manager moves the focus, so that the default button follows.
    ::SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    ::SendMessageW(control, EM_SETSEL, 0, -1);
}

// Ends the dialog with the result IDOK or IDCANCEL, which is what a modal run then returns.
void Win32DialogView::End(bool accepted) { ::EndDialog(m_dialog, accepted ? IDOK : IDCANCEL); }

}  // namespace kelvex
