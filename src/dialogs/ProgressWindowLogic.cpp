/*
 * Turns a run's figures into the progress window's texts and bar, and manages its one-shot Cancel.
 * Update may be called any number of times. Cancel sets m_cancelled before anything else, so
 * onCancel runs at most once however often the button, Escape or the close box reach it.
 */
#include "dialogs/ProgressWindowLogic.h"

#include "app/ProgressTexts.h"
#include "app/TerminalConventions.h"
#include "dialogs/IDialogView.h"

namespace kelvex {

ProgressWindowLogic::ProgressWindowLogic(IDialogView& view, RunKind kind, RunEffect effect,
                                         std::function<void()> onCancel)
    : m_view(view), m_kind(kind), m_effect(effect), m_onCancel(std::move(onCancel)) {}

std::string ProgressWindowLogic::Caption() const {
    if (m_effect == RunEffect::List) return "Previewing";
    return m_kind == RunKind::Delete ? "Deleting" : "Purging";
}

bool ProgressWindowLogic::ShouldShow(std::chrono::steady_clock::duration elapsed, bool finished) {
    // A finished run never shows the window. An unfinished run shows it from kShowAfter onward:
    // false at 400 ms, true at 600 ms.
    return !finished && elapsed >= kShowAfter;
}

void ProgressWindowLogic::Update(const ProgressFigures& figures) {
    m_view.SetText(kFiguresId, ProgressFiguresText(m_kind, figures, m_effect));
    m_view.SetProgress(kBarId, ProgressPermille(figures));
    // A line feed in a name must not break the line.
    const std::string folder = Printable(ProgressFolderText(figures));
    m_view.SetText(kFolderId, "In " + ElideMiddle(folder, kFolderCharacters));
}

bool ProgressWindowLogic::Cancel() {
    if (m_cancelled) return false;
    m_cancelled = true;
    m_view.SetText(kCancelId, "Stopping...");
    m_view.SetEnabled(kCancelId, false);
    if (m_onCancel) m_onCancel();
    return true;
}

}  // namespace kelvex
