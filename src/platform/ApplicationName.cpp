/*
 * Derives the program's name from the running executable. It reads the /proc/self/exe link into a
 * growing buffer, strips the kernel's deleted mark and the directories, then drops the last
 * extension.
 */
#include "platform/ApplicationName.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace kelvex {
namespace {

std::string ExecutableFileName() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        // When the link cannot be read, the short name the program was invoked by stands in.
        if (length < 0) return program_invocation_short_name;
        // readlink writes no terminator and stops at the buffer's end. A result that fills the
        // buffer may be cut short, so the buffer doubles (256, 512, ...) and the read repeats.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    // The kernel marks a program file replaced while it runs; the name is still the one started.
    constexpr std::string_view kDeleted = " (deleted)";
    if (buffer.ends_with(kDeleted)) buffer.resize(buffer.size() - kDeleted.size());
    const std::size_t slash = buffer.rfind('/');
    return slash == std::string::npos ? buffer : buffer.substr(slash + 1);
}

}  // namespace

std::string ApplicationName() {
    std::string name = ExecutableFileName();
    const std::size_t dot = name.rfind('.');
    // The dot must not be the first character, so ".hidden" stays whole. "kelvex.bin" becomes
    // "kelvex", and "a.b.c" becomes "a.b".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace kelvex
