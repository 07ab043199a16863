/*
 * Turns the text of /proc/self/mounts into MountPoint records and picks from them the folders a
 * user may start browsing from. Each line is split on blanks and tabs, the mount point's octal
 * escapes are decoded and the type is kept as written. ListRootFolders keeps "/" plus every mount
 * strictly below /media, /run/media or /mnt, and ClassifyMount gives each a DriveType from its
 * file system type first and its folder second.
 */
#include "platform/files/Mounts.h"

#include <algorithm>
#include <array>

#include "platform/files/WholeFile.h"

namespace kelvex {
namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes " ", "\t", "\n" and "\\" in a mount point as a backslash and three octal
// digits.
std::string DecodeMountField(std::string_view field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is an escape; any other backslash is
        // copied as is. For "a\040b" the digits give 0*64 + 4*8 + 0 = 32, a blank, and i then
        // skips the three digits.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            decoded += static_cast<char>(value);
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t begin = line.find_first_not_of(" \t", start);
        if (begin == std::string_view::npos) break;
        // find_first_of gives npos for the last field; the min turns that into the line's end.
        const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
        fields.push_back(line.substr(begin, end - begin));
        start = end;
    }
    return fields;
}

bool IsStrictlyBelow(std::string_view path, std::string_view folder) {
    // The size test asks for at least one character after the slash, so "/media" and "/media/" are
    // not below "/media", and the slash test rejects "/mediax/a".
    return path.size() > folder.size() + 1 && path.starts_with(folder) &&
           path[folder.size()] == '/';
}

bool IsOnRemovableMediaFolder(std::string_view path) {
    return IsStrictlyBelow(path, "/media") || IsStrictlyBelow(path, "/run/media");
}

DriveType ClassifyMount(const MountPoint& mount) {
    const std::string_view type = mount.fileSystemType;
    // The type is tested before the folder, so a network or disc file system below /media is
    // reported as such, not as removable.
    if (IsNetworkFileSystemType(type)) return DriveType::Network;
    if (type == "iso9660" || type == "udf") return DriveType::CdRom;
    if (type == "ramfs") return DriveType::RamDisk;
    if (IsOnRemovableMediaFolder(mount.directory)) return DriveType::Removable;
    return DriveType::Fixed;
}

}  // namespace

std::vector<MountPoint> ParseMountTable(std::string_view text) {
    std::vector<MountPoint> mounts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::vector<std::string_view> fields = SplitFields(text.substr(0, end));
        if (fields.size() >= 3) {
            // Field 1 is the mount point and field 2 the type; field 0, the device, is not kept.
            mounts.push_back(MountPoint{DecodeMountField(fields[1]), std::string(fields[2])});
        }
        // When the last line has no new line, end is the text's size and the min keeps end + 1
        // from passing it, which empties the text and ends the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return mounts;
}

std::vector<MountPoint> ReadMountTable() {
    const std::optional<std::string> text = ReadWholeFile("/proc/self/mounts");
    return text ? ParseMountTable(*text) : std::vector<MountPoint>{};
}

bool IsNetworkFileSystemType(std::string_view fileSystemType) {
    constexpr std::array<std::string_view, 5> kNetworkTypes{"nfs", "nfs4", "cifs", "smb3",
                                                            "fuse.sshfs"};
    return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), fileSystemType) !=
           kNetworkTypes.end();
}

std::vector<RootFolder> ListRootFolders(const std::vector<MountPoint>& mounts) {
    std::vector<RootFolder> roots{RootFolder{"/", DriveType::Fixed}};
    for (const MountPoint& mount : mounts) {
        if (!IsOnRemovableMediaFolder(mount.directory) &&
            !IsStrictlyBelow(mount.directory, "/mnt")) {
            continue;
        }
        // A later entry for a folder already listed overwrites its type, so the mount made last
        // wins. A mount on "/" itself never reaches here, so "/" stays fixed.
        const auto same = std::find_if(roots.begin(), roots.end(), [&](const RootFolder& root) {
            return root.path == mount.directory;
        });
        if (same != roots.end()) {
            same->type = ClassifyMount(mount);
        } else {
            roots.push_back(RootFolder{mount.directory, ClassifyMount(mount)});
        }
    }
    return roots;
}

}  // namespace kelvex
