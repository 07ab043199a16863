#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "app/RunWatcher.h"
#include "dialogs/ProgressWindowIds.h"
#include "engine/RunProgress.h"

namespace kelvex {

class IDialogView;

// What the progress window of a long Purge or Delete decides: when it shows, what it says,
// and the state of its Cancel button. Each window system builds the window from its
// template and hands this class the button's click (and Escape, and the close box);
// WindowRunWatcher shows it and hands it the run's figures.
class ProgressWindowLogic : public ProgressWindowIds {
public:
    // A run shorter than this shows no window at all.
    static constexpr std::chrono::milliseconds kShowAfter{500};
    // How often the window reads the run's figures.
    static constexpr std::chrono::milliseconds kRefreshEvery{100};
    // The folder line's length in characters; a longer path loses its middle.
    static constexpr std::size_t kFolderCharacters = 64;

    // `effect` is what the run does to the files it counts: a preview being made finds them.
    // `onCancel` is called once, when the user asks the run to stop.
    ProgressWindowLogic(IDialogView& view, RunKind kind, RunEffect effect = RunEffect::Remove,
                        std::function<void()> onCancel = {});

    // The window's caption: "Purging" or "Deleting"; "Previewing" while a preview is made.
    std::string Caption() const;
    // True when the window should be showing, `elapsed` after the run began.
    static bool ShouldShow(std::chrono::steady_clock::duration elapsed, bool finished);

    // Shows the run's figures and folder, and a bar of how far it is when it knows its total.
    void Update(const ProgressFigures& figures);
    // The Cancel button: the run is asked to stop (onCancel); the button says so and cannot be
    // pressed again. True the first time.
    bool Cancel();
    bool Cancelled() const { return m_cancelled; }

private:
    IDialogView& m_view;
    RunKind m_kind;
    RunEffect m_effect;
    std::function<void()> m_onCancel;
    bool m_cancelled = false;
};

}  // namespace kelvex
