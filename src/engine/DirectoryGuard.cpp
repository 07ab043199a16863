/*
 * Decides whether a run must leave a directory alone. A directory is skipped when its name marks
 * it as a trash folder, when it has the same device and inode as the user's own trash (looked up
 * once, at construction), or when it holds kKeepFileName. Inside checks a directory that is
 * already open. AtPath checks a path without opening it, and FindGuardedDirectory applies AtPath
 * to a path and each of its parents.
 */
#include "engine/DirectoryGuard.h"

#include <vector>

#include "platform/files/PathInfo.h"
#include "platform/trash/TrashFolders.h"

namespace kelvex {
namespace {

// Both device and inode must match, because an inode number alone can repeat across file systems.
bool SameDirectory(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
}

std::string_view LastName(std::string_view path) {
    // Splits at the last '/' or '\\', so "a/b\\c" gives "c"; a path that ends in a separator gives
    // an empty name.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

DirectoryGuard::DirectoryGuard() : m_homeTrash(HomeTrashIdentity()) {}

std::optional<SkipReason> DirectoryGuard::ByName(std::string_view name) const {
    if (IsTrashFolderName(name)) return SkipReason::Trash;
    return std::nullopt;
}

std::optional<SkipReason> DirectoryGuard::Inside(IDirectory& directory) const {
    if (m_homeTrash) {
        const std::optional<FileIdentity> identity = directory.Identity();
        if (identity && SameDirectory(*identity, *m_homeTrash)) return SkipReason::Trash;
    }
    if (directory.Facts(kKeepFileName)) return SkipReason::Protected;
    return std::nullopt;
}

std::optional<SkipReason> DirectoryGuard::AtPath(const std::string& path) const {
    if (const std::optional<SkipReason> reason = ByName(LastName(path))) return reason;
    if (m_homeTrash) {
        const std::optional<FileIdentity> identity = PathIdentity(path);
        if (identity && SameDirectory(*identity, *m_homeTrash)) return SkipReason::Trash;
    }
    // Any backslash makes the join use backslashes, otherwise a slash is used; "/x" becomes
    // "/x/.kelvexkeep", while "/x/" gets no second separator.
    const char separator = path.find('\\') != std::string::npos ? '\\' : '/';
    const bool endsInSeparator = !path.empty() && path.back() == separator;
    if (PathExists(path + (endsInSeparator ? "" : std::string(1, separator)) +
                   std::string(kKeepFileName))) {
        return SkipReason::Protected;
    }
    return std::nullopt;
}

std::optional<GuardedDirectory> FindGuardedDirectory(const std::string& path) {
    const DirectoryGuard guard;
    const std::vector<std::string> directories = FolderAndItsParents(path);
    for (std::size_t i = 0; i < directories.size(); ++i) {
        // Stops at the first guarded directory; i == 0 means the named path itself was guarded.
        if (const std::optional<SkipReason> reason = guard.AtPath(directories[i])) {
            return GuardedDirectory{directories[i], *reason, i == 0};
        }
    }
    return std::nullopt;
}

}  // namespace kelvex
