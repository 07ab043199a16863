#pragma once

#include "dialogs/DialogTemplate.h"

class QDialog;

namespace kelvex {

class IDialogLogic;

// Hands every user action on the controls of `dialog`, built from `dialogTemplate`, to
// `logic`, each by the kind of its control: a push button or check box clicked, an edit
// field's text changed by the user, a spin control's arrows, an edit field losing the focus
// to another control of the dialog, and Enter where no push button has the focus (a push
// button with the focus is pressed). Call once, after BuildDialog; the logic must outlive the
// dialog's controls.
void ConnectControls(QDialog& dialog, const DialogTemplate& dialogTemplate, IDialogLogic& logic);

}  // namespace kelvex
