#pragma once

#include "dialogs/WindowRunWatcher.h"

class QWidget;

namespace kelvex {

// The Qt windows while a run goes on: they repaint and take no input until it ends; its
// progress window, a CProgressDialog over `owner` (centred on the screen without one), alone
// takes the user's clicks and keys.
class QtRunWindows final : public IRunWindows {
public:
    explicit QtRunWindows(QWidget* owner = nullptr) : m_owner(owner) {}

    std::unique_ptr<IProgressWindow> ShowProgressWindow(RunKind kind, RunEffect effect,
                                                        std::function<void()> cancel) override;
    bool HandleEvents(std::chrono::milliseconds time, IProgressWindow* progress) override;
    void Quit() override;

private:
    QWidget* m_owner;
};

}  // namespace kelvex
