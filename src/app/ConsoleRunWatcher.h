#pragma once

#include <cstddef>

#include "app/RunWatcher.h"
#include "engine/RunProgress.h"

namespace kelvex {

// Watches a command run from a terminal: SIGINT and SIGTERM (Ctrl-C, Ctrl-Break and closing
// the console on Windows) stop it between two files, and while it runs, a terminal on
// standard error shows one self-updating line with its figures, erased at the end. Where
// standard error is no terminal (a log, a pipe) nothing is written.
class ConsoleRunWatcher final : public IRunWatcher, private IProgressObserver {
public:
    // Catches the signals from now on, for the rest of the program's life; one watcher a
    // program.
    ConsoleRunWatcher();

    void Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) override;

    // The exit status the stop signal asks for (130 or 143); 0 when none came.
    static int StopStatus();

private:
    void OnProgress(const ProgressFigures& figures) override;
    void Erase();

    RunKind m_kind = RunKind::Purge;
    RunEffect m_effect = RunEffect::Remove;
    std::size_t m_shownCharacters = 0;  // of the line on the terminal now
};

}  // namespace kelvex
