#include "platform/windows/OpenInFolder.h"

#include <winternl.h>

#include <limits>

namespace kelvex {

WinHandle OpenInFolder(HANDLE folder, std::wstring_view name, DWORD access, DWORD sharing) {
    constexpr std::size_t kLongest = std::numeric_limits<USHORT>::max() / sizeof(wchar_t);
    if (name.empty() || name.size() > kLongest) {
        ::SetLastError(ERROR_INVALID_NAME);
        return WinHandle();
    }
    // The system's own name lookup, relative to the folder: no path rules drop a final dot or
    // blank, and no other folder is ever looked at.
    UNICODE_STRING relative{};
    relative.Buffer = const_cast<wchar_t*>(name.data());
    relative.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    relative.MaximumLength = relative.Length;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &relative, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE handle = nullptr;
    const NTSTATUS result = ::NtCreateFile(
        &handle, access | SYNCHRONIZE | FILE_READ_ATTRIBUTES, &attributes, &status, nullptr, 0,
        sharing, FILE_OPEN,
        FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT,
        nullptr, 0);
    if (result < 0) {
        ::SetLastError(::RtlNtStatusToDosError(result));
        return WinHandle();
    }
    return WinHandle(handle);
}

}  // namespace kelvex
