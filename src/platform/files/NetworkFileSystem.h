#pragma once

#include <string>

namespace kelvex {

// True when the path (followed through links) lies on a file system of another machine: NFS,
// SMB/CIFS, or a FUSE mount of one of the network types of ListRootFolders. False when the
// path cannot be examined.
bool IsOnNetworkFileSystem(const std::string& path);

}  // namespace kelvex
