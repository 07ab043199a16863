#pragma once

// POSIX only.

#include <string>
#include <string_view>

namespace kelvex {

// A .trashinfo record for an entry that was at `path` and is deleted now: the path with
// every byte but the unreserved ones and '/' written %XX, the local time.
std::string TrashRecordText(std::string_view path);

// Writes the whole text to `fd`; false with errno set when it could not.
bool WriteWholeText(int fd, const std::string& text);

}  // namespace kelvex
