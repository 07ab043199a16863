#pragma once

#include <windows.h>

#include "dialogs/IDialogView.h"

namespace kelvex {

// A native dialog as the dialog logic sees it: each id names the control of that id
// (GetDlgItem). Texts are UTF-16 at the system and UTF-8 to the logic. While the logic writes,
// Writing() is true, so that the dialog can keep the control's answer (EN_CHANGE) from coming
// back to the logic as a user action.
class Win32DialogView final : public IDialogView {
public:
    void Attach(HWND dialog) { m_dialog = dialog; }
    bool Writing() const { return m_writing; }

    std::string Text(int id) const override;
    void SetText(int id, const std::string& text) override;
    bool Checked(int id) const override;
    void SetChecked(int id, bool checked) override;
    void SetVisible(int id, bool visible) override;
    void SetEnabled(int id, bool enabled) override;
    void SetItems(int id, const std::vector<std::string>& items,
                  std::optional<std::size_t> selected) override;
    std::optional<std::size_t> SelectedItem(int id) const override;
    void SetProgress(int id, std::optional<int> permille) override;
    void FocusAndSelectAll(int id) override;
    void End(bool accepted) override;

private:
    HWND Control(int id) const { return ::GetDlgItem(m_dialog, id); }

    HWND m_dialog = nullptr;
    bool m_writing = false;
};

}  // namespace kelvex
