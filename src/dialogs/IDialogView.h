#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvex {

// What the dialog logic sees of a dialog window: its controls, found by their template ids.
// Each window system implements it once over its own controls (tests over a table). Writes
// from the logic never come back to it as user actions.
class IDialogView {
public:
    // Texts are UTF-8.
    virtual std::string Text(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual bool Checked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual void SetVisible(int id, bool visible) = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    // The list shows `items` in the given order, with the item `selected` selected or none.
    virtual void SetItems(int id, const std::vector<std::string>& items,
                          std::optional<std::size_t> selected) = 0;
    virtual std::optional<std::size_t> SelectedItem(int id) const = 0;
    // A progress bar filled to `permille` thousandths and shown; hidden with none.
    virtual void SetProgress(int id, std::optional<int> permille) = 0;
    // Gives the control the keyboard focus with its whole text selected.
    virtual void FocusAndSelectAll(int id) = 0;
    // Ends the dialog: OK when `accepted`, else Cancel.
    virtual void End(bool accepted) = 0;

protected:
    ~IDialogView() = default;
};

}  // namespace kelvex
