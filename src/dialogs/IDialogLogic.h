#pragma once

namespace kelvex {

// What the user did to a control, as each window system reports it once for every dialog.
enum class ControlEvent {
    Clicked,    // a button or check box
    Edited,     // an edit field's text, changed by the user
    Stepped,    // the arrows of a spin control, by a number of steps
    FocusLost,  // the focus left the control for another control of the same dialog
    Enter,      // Enter where no button has the focus; the id is the focused control's
};

// A dialog's decisions behind its controls: the window builds the controls from the
// template, calls Open() before it shows, and hands every user action to Handle().
class IDialogLogic {
public:
    // Fills the controls from the logic's state.
    virtual void Open() = 0;
    // The action `event` on the control `id` (`steps` for Stepped only). Ids and events that
    // take no action are passed over.
    virtual void Handle(int id, ControlEvent event, int steps) = 0;

protected:
    ~IDialogLogic() = default;
};

}  // namespace kelvex
