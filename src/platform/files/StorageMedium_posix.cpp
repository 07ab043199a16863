#include "platform/files/StorageMedium.h"

#include <sched.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

namespace kelvex {
namespace {

// statfs types of file systems kept in memory (linux/magic.h).
constexpr unsigned long kTmpfsMagic = 0x01021994;
constexpr unsigned long kRamfsMagic = 0x858458f6;

// The first word of a small sysfs file; empty when it cannot be read.
std::string FirstWord(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

}  // namespace

StorageMedium MediumOfBlockDevice(const std::string& sysfs, unsigned major, unsigned minor) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path link =
        fs::path(sysfs) / "dev/block" / (std::to_string(major) + ':' + std::to_string(minor));
    fs::path disk = fs::canonical(link, error);
    if (error) return StorageMedium::Unknown;
    // A partition lies in its disk's folder and has no queue of its own.
    if (fs::exists(disk / "partition", error)) disk = disk.parent_path();
    const std::string rotational = FirstWord(disk / "queue/rotational");
    if (rotational == "0") return StorageMedium::Solid;
    if (rotational != "1") return StorageMedium::Unknown;
    const std::string bus = fs::canonical(disk / "device/subsystem", error).filename().string();
    const bool paravirtual = !error && (bus == "virtio" || bus == "xen");
    const std::string discards = FirstWord(disk / "queue/discard_max_bytes");
    if (paravirtual && !discards.empty() && discards != "0") return StorageMedium::Solid;
    return StorageMedium::Rotational;
}

StorageMedium MediumOfFolder(int fd) {
    struct statfs system {};
    if (::fstatfs(fd, &system) == 0) {
        // f_type is a signed word on some targets: compare its low 32 bits.
        const unsigned long type = static_cast<unsigned long>(system.f_type) & 0xffffffffUL;
        if (type == kTmpfsMagic || type == kRamfsMagic) return StorageMedium::Solid;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return StorageMedium::Unknown;
    // Major 0: no block device of its own (a share, FUSE, an overlay, a pool of disks).
    if (major(info.st_dev) == 0) return StorageMedium::Unknown;
    return MediumOfBlockDevice("/sys", major(info.st_dev), minor(info.st_dev));
}

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace kelvex
