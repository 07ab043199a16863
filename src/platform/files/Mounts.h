#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvex {

// One line of the kernel's mount table: where a file system is mounted and its type.
struct MountPoint {
    std::string directory;
    std::string fileSystemType;
};

// The mount table in the format of /proc/self/mounts, in its order. The octal escapes the
// kernel writes for blanks, tabs, new lines and backslashes in a mount point are decoded.
// Lines with fewer than three fields are passed over.
std::vector<MountPoint> ParseMountTable(std::string_view text);

// The mount table of this process; empty when it cannot be read.
std::vector<MountPoint> ReadMountTable();

// What kind of medium a file system lives on, numbered as the folder picker's images are.
enum class DriveType : std::uint8_t {
    Removable = 2,
    Fixed = 3,
    Network = 4,
    CdRom = 5,
    RamDisk = 6,
};

// True for the types of file systems that live on another machine.
bool IsNetworkFileSystemType(std::string_view fileSystemType);

// A place from which the user may start browsing.
struct RootFolder {
    std::string path;
    DriveType type = DriveType::Fixed;
};

// The places to start browsing from: "/" first, then every file system mounted below /media,
// /run/media or /mnt, each mount point once (the mount made last wins), in table order.
// Types: network for nfs, nfs4, cifs, smb3 and fuse.sshfs; CD-ROM for iso9660 and udf; RAM
// disk for ramfs; removable for the rest below /media and /run/media; fixed otherwise.
std::vector<RootFolder> ListRootFolders(const std::vector<MountPoint>& mounts);

}  // namespace kelvex
