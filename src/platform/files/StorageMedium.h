#pragma once

#include <cstdint>
#include <string>

namespace kelvex {

// What holds a folder's files, as far as the system tells. The walk works on several
// folders at once only where that pays: memory and solid-state disks answer requests side
// by side, a spinning disk would seek between them.
enum class StorageMedium : std::uint8_t {
    Unknown,     // not told, a file system of another machine, or a layer over other ones
    Solid,       // solid-state or memory
    Rotational,  // a spinning disk
};

#ifdef _WIN32
// The medium of the volume holding the folder at `path` (a long path, "\\?\C:\..."): the
// disk's seek penalty as the storage driver reports it.
StorageMedium MediumOfFolder(const std::wstring& path);
#else
// The medium of the file system holding the open folder `fd`.
StorageMedium MediumOfFolder(int fd);

// The medium of block device MAJOR:MINOR as `sysfs` (normally "/sys") describes it: a
// partition answers for its disk. A paravirtual disk (virtio, Xen) says "rotational"
// whatever stands behind it; one that accepts discards is backed by thin-provisioned or
// solid-state storage, which a spinning disk is not.
StorageMedium MediumOfBlockDevice(const std::string& sysfs, unsigned major, unsigned minor);
#endif

// Processors this process may run on; at least 1.
int UsableProcessors();

}  // namespace kelvex
