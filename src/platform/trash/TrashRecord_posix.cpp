/*
 * Builds and writes the text of a .trashinfo record. TrashRecordText joins the header, the
 * percent-escaped path and a local timestamp into newline-ended lines. WriteWholeText pushes a
 * string to a descriptor until every byte is written, leaving errno to say why when it stops
 * early.
 */
#include "platform/trash/TrashRecord.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace kelvex {
namespace {

std::string Escaped(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and -_.~/!*'() are kept. Every other byte, including each byte of a
        // multibyte UTF-8 character, becomes %XX with upper-case digits: a space gives %20 and "é"
        // gives %C3%A9.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') ||
                          std::string_view("-_.~/!*'()").find(c) != std::string_view::npos;
        if (keep) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        }
    }
    return escaped;
}

std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    // Writes 19 characters of the form YYYY-MM-DDThh:mm:ss, in local time with no zone, well
    // within the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

std::string TrashRecordText(std::string_view path) {
    return "[Trash Info]\nPath=" + Escaped(path) + "\nDeletionDate=" + LocalTimeNow() + "\n";
}

bool WriteWholeText(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than asked, so the loop resumes from `done` until all bytes
        // are written.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted call wrote nothing, so it is simply retried.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = ENOSPC;  // a regular file that takes nothing more has no room
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace kelvex
