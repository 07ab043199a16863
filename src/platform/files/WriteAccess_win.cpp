/*
 * Reports Absent when the path cannot be converted or its attributes cannot be read; otherwise the
 * read-only attribute alone decides.
 */
#include "platform/files/WriteAccess.h"

#include <windows.h>

#include <optional>

#include "platform/windows/WideText.h"

namespace kelvex {

WriteAccess WriteAccessOf(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return WriteAccess::Absent;
    const DWORD attributes = ::GetFileAttributesW(full->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return WriteAccess::Absent;
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? WriteAccess::ReadOnly
                                                       : WriteAccess::Writable;
}

}  // namespace kelvex
