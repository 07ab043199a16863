#pragma once

#include <functional>

namespace kelvex {

class CPurgeEngine;

// Which operation a run is, for the texts that follow it.
enum class RunKind { Purge, Delete, Trail };

// What becomes of the files a run counts: removed, moved to the trash, or only listed (a
// preview being made), for the words that follow it.
enum class RunEffect { Remove, Trash, List };

// Watches the engine run of a command or a button: may show its progress and ask it to
// stop, through the engine's `options.progress` and `options.stopRequest`.
class IRunWatcher {
public:
    // Runs `work`, which runs `engine`, and returns when it has ended.
    virtual void Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) = 0;

protected:
    ~IRunWatcher() = default;
};

}  // namespace kelvex
