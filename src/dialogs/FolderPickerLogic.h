#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Mounts.h"

namespace kelvex {

// What the folder picker decides: the folders its tree offers, in which order and under
// which text, the folders it opens along the initial path, and the path it returns. The
// window keeps the tree and asks these for each level it fills.

// One folder of the tree.
struct FolderNode {
    std::string name;  // as the system spells it (a root: its whole path)
    std::string shown;
    int image = 0;          // index into the picker's image strip
    int selectedImage = 0;  // the same when selected
};

// The text shown for a name: unchanged when it holds a lower-case letter a-z, else in lower
// case with the first letter in upper case ("PROGRAM FILES" -> "Program files").
std::string PrettifyName(std::string_view name);

// The root folders (ListRootFolders on POSIX, ListLogicalDrives on Windows), each with the
// image of its drive type, in tree order. A root is named by its path without the final
// separator ("C:" for "C:\"), except the root folder "/" itself.
std::vector<FolderNode> RootFolderNodes(std::vector<RootFolder> roots);
// The folders in the folder `path`, hidden ones included, in tree order; none when it cannot
// be read.
std::vector<FolderNode> SubfolderNodes(const std::string& path);

// The names to follow down the tree to open it at `path`, one for each level: the pieces
// between separators (kPathSeparators), the root of an absolute path named by the separator
// ("/home/ann" gives "/", "home", "ann"; "C:\Work" gives "C:", "Work").
std::vector<std::string> InitialPathSteps(const std::string& path);
// Which of the `names` of one level a step means: the same name, else the first that differs
// only in letter case.
std::optional<std::size_t> FindFolder(const std::vector<std::string>& names, std::string_view step);

// The path the picker returns for a folder, from the names on the way down to it: each
// followed by one separator (kPathSeparator), "C:\Work\" or "/home/ann/".
std::string FolderPath(const std::vector<std::string>& namesFromRoot);

}  // namespace kelvex
