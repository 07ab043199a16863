#include "platform/files/NetworkFileSystem.h"

#include <sys/vfs.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/files/Mounts.h"

namespace kelvex {
namespace {

// File-system magic numbers as statfs reports them (linux/magic.h and the CIFS client).
constexpr unsigned long kNfsMagic = 0x6969;
constexpr unsigned long kSmbMagic = 0x517b;
constexpr unsigned long kCifsMagic = 0xff534d42;
constexpr unsigned long kSmb2Magic = 0xfe534d42;
constexpr unsigned long kFuseMagic = 0x65735546;

// FUSE hides the real type from statfs; the mount table names it ("fuse.sshfs").
bool IsOnNetworkFuseMount(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) return false;
    const std::string_view real = resolved.get();
    const std::vector<MountPoint> mounts = ReadMountTable();
    // The innermost mount holding the path; of two on the same folder, the later one.
    const MountPoint* innermost = nullptr;
    for (const MountPoint& mount : mounts) {
        const std::string_view folder = mount.directory;
        const bool holds =
            folder == "/" || real == folder ||
            (real.starts_with(folder) && real.size() > folder.size() && real[folder.size()] == '/');
        if (holds && (innermost == nullptr || folder.size() >= innermost->directory.size())) {
            innermost = &mount;
        }
    }
    return innermost != nullptr && IsNetworkFileSystemType(innermost->fileSystemType);
}

}  // namespace

bool IsOnNetworkFileSystem(const std::string& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0) return false;
    // f_type is a signed word on some targets: compare its low 32 bits.
    switch (static_cast<unsigned long>(info.f_type) & 0xffffffffUL) {
        case kNfsMagic:
        case kSmbMagic:
        case kCifsMagic:
        case kSmb2Magic:
            return true;
        case kFuseMagic:
            return IsOnNetworkFuseMount(path);
        default:
            return false;
    }
}

}  // namespace kelvex
