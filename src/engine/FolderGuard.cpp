/*
 * Decides whether a run must stay out of a folder. A folder is skipped when its name is a trash
 * folder's name, when it is the user's own trash, or when it holds kKeepFileName. The user's trash
 * is matched by device and inode, looked up once when the guard is built. Inside checks a folder
 * that is already open, and AtPath checks one by its path without opening it. FindGuardedFolder
 * checks the given path and then its parents, and returns the first folder that is guarded.
 */
#include "engine/FolderGuard.h"

#include <vector>

#include "platform/files/PathInfo.h"
#include "platform/trash/TrashFolders.h"

namespace kelvex {
namespace {

bool SameFolder(const FileIdentity& a, const FileIdentity& b) {
    // Both fields must match, since an inode number alone may repeat on another device.
    return a.device == b.device && a.inode == b.inode;
}

std::string_view LastName(std::string_view path) {
    // Either separator ends a name: "a/b\\c" gives "c", and a path with no separator is its own
    // last name.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

FolderGuard::FolderGuard() : m_homeTrash(HomeTrashIdentity()) {}

std::optional<SkipReason> FolderGuard::ByName(std::string_view name) const {
    if (IsTrashFolderName(name)) return SkipReason::Trash;
    return std::nullopt;
}

std::optional<SkipReason> FolderGuard::Inside(IDirectory& folder) const {
    // When the user's trash is unknown, only the keep file is checked.
    if (m_homeTrash) {
        const std::optional<FileIdentity> identity = folder.Identity();
        if (identity && SameFolder(*identity, *m_homeTrash)) return SkipReason::Trash;
    }
    if (folder.Facts(kKeepFileName)) return SkipReason::Protected;
    return std::nullopt;
}

std::optional<SkipReason> FolderGuard::AtPath(const std::string& folder) const {
    if (const std::optional<SkipReason> reason = ByName(LastName(folder))) return reason;
    if (m_homeTrash) {
        const std::optional<FileIdentity> identity = PathIdentity(folder);
        if (identity && SameFolder(*identity, *m_homeTrash)) return SkipReason::Trash;
    }
    // The keep file's path uses the separator the folder path already uses and adds none after a
    // trailing one: "/a/b/" gives "/a/b/.kelvexkeep".
    const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
    const bool endsInSeparator = !folder.empty() && folder.back() == separator;
    if (PathExists(folder + (endsInSeparator ? "" : std::string(1, separator)) +
                   std::string(kKeepFileName))) {
        return SkipReason::Protected;
    }
    return std::nullopt;
}

std::optional<GuardedFolder> FindGuardedFolder(const std::string& path) {
    const FolderGuard guard;
    const std::vector<std::string> folders = FolderAndItsParents(path);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (const std::optional<SkipReason> reason = guard.AtPath(folders[i])) {
            // Only index 0 is the path itself; any later hit is a folder above it.
            return GuardedFolder{folders[i], *reason, i == 0};
        }
    }
    return std::nullopt;
}

}  // namespace kelvex
