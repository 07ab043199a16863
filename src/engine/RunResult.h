#pragma once

namespace kelvex {

// How an engine's last run ended; cleared when the next run begins.
struct RunResult {
    // The run stopped on its stop request.
    bool stopped = false;

    // A directory could not be opened or listed: nothing in it was touched (see the
    // engine's LeftBehind()).
    bool unreadDirectories = false;

    // The run stopped because memory ran out. What was removed before stays removed and is
    // counted; no directory is left with only part of its rules applied (a rename that could
    // not be prepared is left out, as if refused), and the directories not yet reached are
    // untouched.
    bool outOfMemory = false;
};

}  // namespace kelvex
