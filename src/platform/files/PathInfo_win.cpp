/*
 * Opens the path once with CreateFileW to read its attributes and file identity; PathExists asks
 * GetFileAttributesW alone.
 */
#include "platform/files/PathInfo.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace kelvex {

namespace {

// What the path names, through a link, as the user named it: the folder itself, not the link.
std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return std::nullopt;
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, and without FILE_FLAG_OPEN_REPARSE_POINT
    // the open goes through a link to what it names. Sharing all three modes keeps a file others
    // hold open from failing the call.
    const HANDLE handle = ::CreateFileW(
        full->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    // The handle is closed before told is tested, so it is released whether or not the query
    // worked.
    const bool told = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!told) return std::nullopt;
    return info;
}

}  // namespace

bool IsExistingDirectory(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InformationOf(path);
    return info && (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<FileIdentity> PathIdentity(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InformationOf(path);
    if (!info) return std::nullopt;
    // The 64-bit index joins the two halves: high 1 and low 2 give 4294967298.
    return FileIdentity{info->dwVolumeSerialNumber,
                        (std::uint64_t{info->nFileIndexHigh} << 32) | info->nFileIndexLow};
}

bool PathExists(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    return full && ::GetFileAttributesW(full->c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace kelvex
