#include "platform/Directories.h"

#include <windows.h>

#include <utility>

#include "platform/WideText.h"

namespace kelvex {

bool IsWritableDirectory(const std::string& path) {
    // As the settings folder must be: a directory and nothing else, so neither a link
    // (reparse point) nor read-only, hidden or system.
    const std::optional<std::wstring> full = SystemPath(path);
    return full && ::GetFileAttributesW(full->c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}

bool EnsureDirectory(const std::string& path, const DirectoryProbe& isUsable) {
    if (path.find('\0') != std::string::npos) return false;
    if (isUsable(path)) return true;
    bool first = true;  // the drive ("C:") or the server of a share path
    for (std::size_t end = 0; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '\\' && path[end] != '/') continue;
        const std::string prefix = path.substr(0, end);
        if (prefix.empty() || prefix.back() == '\\' || prefix.back() == '/') continue;
        if (std::exchange(first, false)) continue;
        const std::optional<std::wstring> folder = SystemPath(prefix);
        if (folder && ::CreateDirectoryW(folder->c_str(), nullptr)) {
            ::SetFileAttributesW(folder->c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    return isUsable(path);
}

}  // namespace kelvex
