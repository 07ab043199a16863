#include "platform/process/DescriptorRoom.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>

namespace kelvex {
namespace {

// The descriptors open now, the one that counts them included; a guess where the system
// does not show them.
int OpenDescriptors() {
    DIR* listing = ::opendir("/proc/self/fd");
    if (listing == nullptr) return 64;
    int count = 0;
    while (::readdir(listing) != nullptr) ++count;
    ::closedir(listing);
    return std::max(count - 2, 0);  // "." and ".."
}

}  // namespace

int FreeDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    const rlim_t most = std::min<rlim_t>(limit.rlim_cur, INT_MAX / 2);
    return std::max(static_cast<int>(most) - OpenDescriptors(), 0);
}

}  // namespace kelvex
