#include "platform/PathInfo.h"

#include <windows.h>

#include "platform/WideText.h"

namespace kelvex {

bool IsDirectoryPath(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return false;
    // Through a link, as the user named it: ask the folder itself, not the link.
    const HANDLE handle = ::CreateFileW(
        full->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool directory = ::GetFileInformationByHandle(handle, &info) &&
                           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    ::CloseHandle(handle);
    return directory;
}

}  // namespace kelvex
