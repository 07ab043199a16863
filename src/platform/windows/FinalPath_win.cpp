#include "platform/windows/FinalPath.h"

#include "platform/windows/WinHandle.h"

namespace kelvex {
namespace {

std::optional<std::wstring> PathTheSystemGives(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0) return std::nullopt;
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

// Whether `path`, taken literally, opens the file or folder that `handle` holds.
bool LeadsBackTo(const std::wstring& path, HANDLE handle) {
    const WinHandle reopened(::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION held{};
    BY_HANDLE_FILE_INFORMATION found{};
    return reopened.IsOpen() && ::GetFileInformationByHandle(handle, &held) &&
           ::GetFileInformationByHandle(reopened.Get(), &found) &&
           held.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
           held.nFileIndexHigh == found.nFileIndexHigh && held.nFileIndexLow == found.nFileIndexLow;
}

}  // namespace

std::optional<std::wstring> FinalPath(HANDLE handle) {
    std::optional<std::wstring> path = PathTheSystemGives(handle);
    // Wine drops a final dot or blank of a folder's name: "a." comes back as "a", which is
    // another folder or none.
    if (path && !LeadsBackTo(*path, handle)) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    return path;
}

}  // namespace kelvex
