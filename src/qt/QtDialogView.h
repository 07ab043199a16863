#pragma once

#include "dialogs/IDialogView.h"

class QDialog;

namespace kelvex {

// A Qt dialog built from its template as seen by the dialog logic: each id names the widget
// of that id (ControlAs), whatever its kind. Writes block the widget's signals, so that they
// never come back to the logic as user actions.
class QtDialogView final : public IDialogView {
public:
    explicit QtDialogView(QDialog& dialog) : m_dialog(dialog) {}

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
    QDialog& m_dialog;
};

}  // namespace kelvex
