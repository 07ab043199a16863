#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/IDialogView.h"

namespace kelvex::testing {

// A dialog's controls as plain values: what the logic shows, and what a test sets as the
// user's input before it calls the logic. Every control starts empty, visible and enabled.
class FakeDialogView final : public IDialogView {
public:
    struct Control {
        std::string text;
        bool checked = false;
        bool visible = true;
        bool enabled = true;
        std::vector<std::string> items;
        std::optional<std::size_t> selected;
        std::optional<int> permille;  // of a progress bar
    };

    std::map<int, Control> controls;
    std::optional<int> focus;   // the control given the focus last
    std::optional<bool> ended;  // how the dialog ended, if it did
    // Stands for a field that cannot show every byte (Qt's fields take UTF-8 only): bytes
    // of 0x80 and above read back as '?'.
    bool asciiOnlyText = false;

    Control& operator[](int id) { return controls[id]; }

    std::string Text(int id) const override { return Get(id).text; }
    void SetText(int id, const std::string& text) override {
        std::string shown = text;
        if (asciiOnlyText) {
            for (char& c : shown) {
                if (static_cast<unsigned char>(c) >= 0x80) c = '?';
            }
        }
        controls[id].text = shown;
    }
    bool Checked(int id) const override { return Get(id).checked; }
    void SetChecked(int id, bool checked) override { controls[id].checked = checked; }
    void SetVisible(int id, bool visible) override { controls[id].visible = visible; }
    void SetEnabled(int id, bool enabled) override { controls[id].enabled = enabled; }
    void SetItems(int id, const std::vector<std::string>& items,
                  std::optional<std::size_t> selected) override {
        controls[id].items = items;
        controls[id].selected = selected;
    }
    std::optional<std::size_t> SelectedItem(int id) const override { return Get(id).selected; }
    void SetProgress(int id, std::optional<int> permille) override {
        controls[id].permille = permille;
        controls[id].visible = permille.has_value();
    }
    void FocusAndSelectAll(int id) override { focus = id; }
    void End(bool accepted) override { ended = accepted; }

private:
    Control Get(int id) const {
        const auto found = controls.find(id);
        return found != controls.end() ? found->second : Control{};
    }
};

}  // namespace kelvex::testing
