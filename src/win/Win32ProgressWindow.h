#pragma once

#include <functional>

#include "dialogs/ProgressWindowLogic.h"
#include "dialogs/WindowRunWatcher.h"
#include "win/Win32Dialog.h"

namespace kelvex {

// The native window of a long Purge or Delete, or of the making of its preview: its figures,
// the folder it is in, how far it is when it knows its total, and a Cancel button.
// ProgressWindowLogic decides what it shows; Escape and Enter cancel as the button does, and
// only the end of the run closes it (its owner destroys it).
class Win32ProgressWindow final : public Win32Dialog, public IProgressWindow {
public:
    // `onCancel` is called once, when the user asks the run to stop.
    Win32ProgressWindow(RunKind kind, std::function<void()> onCancel,
                        RunEffect effect = RunEffect::Remove);

    // Creates the window over `owner` (centred on the screen without one) and shows it,
    // modeless; false when it could not be made.
    bool Show(HWND owner);
    // The window itself or one of its controls.
    bool Holds(HWND window) const;

    void Update(const ProgressFigures& figures) override { m_logic.Update(figures); }

private:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;

    ProgressWindowLogic m_logic;
};

}  // namespace kelvex
