#pragma once

#include "app/RunWatcher.h"

class QWidget;

namespace kelvex {

class BackgroundRun;

// Runs Purge and Delete on a worker thread while the windows stay alive: they repaint, and
// they take no input until the run ends. A run that lasts longer than half a second gets a
// progress window over `owner` (centred on the screen without one), whose Cancel stops it.
class QtRunWatcher final : public IRunWatcher {
public:
    explicit QtRunWatcher(QWidget* owner = nullptr) : m_owner(owner) {}

    void Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) override;

    // Asks the run under way, if any, to stop.
    void RequestStop();

private:
    QWidget* m_owner;
    BackgroundRun* m_run = nullptr;  // while Watch runs
};

}  // namespace kelvex
