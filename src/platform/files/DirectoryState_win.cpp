/*
 * Windows side of the folder probes. ProbeDirectory reads a path's attributes without opening it
 * and leaves the verdict to DirectoryStateOfAttributes. EnsureDirectory creates each folder of a
 * path from below its drive or server downward, then asks the probe once more.
 */
#include "platform/files/DirectoryState.h"

#include <windows.h>

#include <utility>

#include "platform/windows/WideText.h"

namespace kelvex {

// The header gives these bits without including windows.h; these checks stop the build if they
// ever differ from the system's.
static_assert(kDirectoryAttribute == FILE_ATTRIBUTE_DIRECTORY);
static_assert(kReparsePointAttribute == FILE_ATTRIBUTE_REPARSE_POINT);

DirectoryState ProbeDirectory(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return DirectoryState::Unusable;
    const DWORD attributes = ::GetFileAttributesW(full->c_str());
    // Only a not-found error means nothing is there; any other error, such as a refused access,
    // makes the path Unusable.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? DirectoryState::Missing
                   : DirectoryState::Unusable;
    }
    return DirectoryStateOfAttributes(attributes);
}

bool IsWritableDirectory(const std::string& path) {
    return ProbeDirectory(path) == DirectoryState::Usable;
}

bool EnsureDirectory(const std::string& path, const DirectoryProbe& isUsable) {
    if (path.find('\0') != std::string::npos) return false;
    if (isUsable(path)) return true;
    bool first = true;  // the drive ("C:") or the server of a share path
    for (std::size_t end = 0; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '\\' && path[end] != '/') continue;
        const std::string prefix = path.substr(0, end);
        if (prefix.empty() || prefix.back() == '\\' || prefix.back() == '/') continue;
        // The first component is never created: for "C:\a\b" the prefix "C:" is skipped, then
        // "C:\a" and "C:\a\b" are made; for "\\srv\share\x" the skip falls on "\\srv".
        if (std::exchange(first, false)) continue;
        const std::optional<std::wstring> folder = SystemPath(prefix);
        // Only a folder this call made has its attributes reset; an existing one makes
        // CreateDirectoryW fail and is left as it was.
        if (folder && ::CreateDirectoryW(folder->c_str(), nullptr)) {
            ::SetFileAttributesW(folder->c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    return isUsable(path);
}

}  // namespace kelvex
