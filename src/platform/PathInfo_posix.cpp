/*
 * Tells whether a path names a directory, following links.
 */
#include "platform/PathInfo.h"

#include <sys/stat.h>

namespace kelvex {

bool IsDirectoryPath(const std::string& path) {
    // An embedded NUL would cut the C string short and test another path, so such a path counts as
    // none.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace kelvex
