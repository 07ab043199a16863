#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvex {

// Reads a whole file as bytes. Nothing when it cannot be opened or read to its end
// (absent, no access, a directory, a read error).
std::optional<std::string> ReadWholeFile(const std::string& path);

// The steps of WriteFileAtomically, in the order they happen.
enum class WriteStep {
    Open,    // creating the temporary file beside the target
    Write,   // each write of the contents into it
    Flush,   // forcing it to the disk (fsync) and closing it
    Rename,  // putting it in the target's place
};

// The fault-injection seam of WriteFileAtomically. It is asked before each step and
// returns true to make that step fail just as a refusing system would (errno EIO); the
// writer then cleans up as it does for a real failure. An empty function injects nothing.
//
//     WriteFault failFlush = [](WriteStep step) { return step == WriteStep::Flush; };
using WriteFault = std::function<bool(WriteStep step)>;

// ".name.tmp-": how the temporary files of WriteFileAtomically for `name` begin.
std::string TemporaryPrefix(std::string_view name);

// The writer's process id in what follows TemporaryPrefix in a temporary file's name:
// "<pid>-<n>" as this program makes it, or 0 for "<n>" as earlier versions made it; nothing
// for any other text.
std::optional<long> TemporaryWriter(std::string_view rest);

// Removes the temporary files that saves of `name` into `folder` left when they were killed:
// only names of our own pattern, only regular files of this user, and only those older than
// a minute or whose writing process is gone.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name);

// Replaces the file at `path` with `contents` so that every reader sees either the whole
// old file or the whole new one: the contents go to a temporary file in the same folder,
// are flushed to the disk and then renamed over the target. A target that is a symbolic
// link is written through to the file it names. An existing file's permission bits are
// kept; a new file gets the usual 0666 less the umask.
// False when any step failed: then the old file is untouched and no temporary file is left.
// Stale temporary files of earlier, killed saves of the same file are removed first.
bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         const WriteFault& fault = {});

}  // namespace kelvex
