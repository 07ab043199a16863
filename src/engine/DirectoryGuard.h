#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileSystem.h"

namespace kelvex {

// Why a run leaves a directory alone, with everything below it.
enum class SkipReason : std::uint8_t {
    Trash,      // a trash directory: what waits there to be put back stays there
    Protected,  // the directory holds kKeepFileName
};

// A file of this name in a directory keeps every run out of that directory and all below it.
inline constexpr std::string_view kKeepFileName = ".kelvexkeep";

// A directory a run left alone, relative to the run's top (empty for the top itself).
struct SkippedDirectory {
    std::string directory;
    SkipReason reason = SkipReason::Trash;

    bool operator==(const SkippedDirectory&) const = default;
};

// Tells the directories no run enters: a trash, known by its name or, for the user's own trash,
// as that very directory; and a directory its owner protects with kKeepFileName.
class DirectoryGuard {
public:
    // Looks up which directory the user's own trash is, once: a guard serves one run.
    DirectoryGuard();

    // A directory that is left alone for its name alone, before it is opened.
    std::optional<SkipReason> ByName(std::string_view name) const;

    // A directory that is left alone for what it is or holds, once it is open.
    std::optional<SkipReason> Inside(IDirectory& directory) const;

    // The same for a directory named by its full path, without opening it: a run opens the
    // directory it is given once, and a second opening could meet another directory.
    std::optional<SkipReason> AtPath(const std::string& path) const;

private:
    std::optional<FileIdentity> m_homeTrash;
};

// The directory that keeps a run out of `path`: `path` itself or the nearest directory above it
// that is a trash or protected.
struct GuardedDirectory {
    std::string directory;  // a full path
    SkipReason reason = SkipReason::Trash;
    bool itself = false;  // the directory is the one named, not one above it
};

// Nothing when a run may work in the directory `path` names.
std::optional<GuardedDirectory> FindGuardedDirectory(const std::string& path);

}  // namespace kelvex
