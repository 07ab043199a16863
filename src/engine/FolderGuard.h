#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileSystem.h"

namespace kelvex {

// Why a run leaves a folder alone, with everything below it.
enum class SkipReason : std::uint8_t {
    Trash,      // a trash folder: what waits there to be put back stays there
    Protected,  // the folder holds kKeepFileName
};

// A file of this name in a folder keeps every run out of that folder and all below it.
inline constexpr std::string_view kKeepFileName = ".kelvexkeep";

// A folder a run left alone, relative to the run's top (empty for the top itself).
struct SkippedFolder {
    std::string folder;
    SkipReason reason = SkipReason::Trash;

    bool operator==(const SkippedFolder&) const = default;
};

// Tells the folders no run enters: a trash, known by its name or, for the user's own trash,
// as that very folder; and a folder its owner protects with kKeepFileName.
class FolderGuard {
public:
    // Looks up which folder the user's own trash is, once: a guard serves one run.
    FolderGuard();

    // A folder that is left alone for its name alone, before it is opened.
    std::optional<SkipReason> ByName(std::string_view name) const;

    // A folder that is left alone for what it is or holds, once it is open.
    std::optional<SkipReason> Inside(IDirectory& folder) const;

    // The same for a folder named by its full path, without opening it: a run opens the
    // folder it is given once, and a second opening could meet another folder.
    std::optional<SkipReason> AtPath(const std::string& folder) const;

private:
    std::optional<FileIdentity> m_homeTrash;
};

// The folder that keeps a run out of `path`: `path` itself or the nearest folder above it
// that is a trash or protected.
struct GuardedFolder {
    std::string folder;  // a full path
    SkipReason reason = SkipReason::Trash;
    bool itself = false;  // the folder is the one named, not one above it
};

// Nothing when a run may work in the folder `path` names.
std::optional<GuardedFolder> FindGuardedFolder(const std::string& path);

}  // namespace kelvex
