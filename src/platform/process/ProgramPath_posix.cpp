/*
 * Reads the /proc/self/exe link, growing the buffer until the target fits, then drops the suffix
 * the kernel appends to a replaced file.
 */
#include "platform/process/ProgramPath.h"

#include <unistd.h>

#include <string_view>

namespace kelvex {

std::optional<std::string> ProgramPath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length <= 0) return std::nullopt;
        // readlink truncates silently and adds no terminating zero, so only a length below the
        // buffer size proves the path is whole; 256 bytes become 512, then 1024, and so on.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    // The kernel marks a program file replaced while it runs.
    constexpr std::string_view kDeleted = " (deleted)";
    if (buffer.ends_with(kDeleted)) buffer.resize(buffer.size() - kDeleted.size());
    return buffer;
}

}  // namespace kelvex
