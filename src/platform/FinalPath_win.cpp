/*
 * Asks the system for the normalized full path of an open handle.
 */
#include "platform/FinalPath.h"

namespace kelvex {

std::optional<std::wstring> FinalPath(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0) return std::nullopt;
        // A length below the buffer size is the path without terminator. Otherwise it is the size
        // needed, so the buffer grows to it and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

}  // namespace kelvex
