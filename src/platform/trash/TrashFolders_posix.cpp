/*
 * Finds the home trash by device and inode after following links. It lists a folder's parents by
 * resolving the folder once with realpath and then cutting the resolved text back one component at
 * a time.
 */
#include "platform/trash/TrashFolders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/process/XdgDirectories.h"

namespace kelvex {

std::optional<FileIdentity> HomeTrashIdentity() {
    const std::optional<std::string> dataHome = XdgDataHome();
    if (!dataHome) return std::nullopt;
    // Through links, as the trash itself is found.
    struct stat info {};
    if (::stat((*dataHome + "/Trash").c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

std::vector<std::string> FolderAndItsParents(const std::string& path) {
    // A NUL inside the path would cut it short at c_str() and name another file.
    if (path.empty() || path.find('\0') != std::string::npos) return {};
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real) return {};
    std::vector<std::string> folders;
    // "/home/u/docs" yields "/home/u/docs", "/home/u", "/home" and then "/"; a resolved "/" yields
    // only "/".
    for (std::string folder = real.get(); folder != "/";) {
        folders.push_back(folder);
        const std::size_t slash = folder.find_last_of('/');
        folder.resize(slash == 0 ? 1 : slash);
    }
    folders.emplace_back("/");
    return folders;
}

}  // namespace kelvex
