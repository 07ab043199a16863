#pragma once

// POSIX only.

#include <string_view>

#include "platform/files/FileSystem.h"

namespace kelvex {

// Moves the entry `name` of the open folder `directoryFd` into the freedesktop.org trash of
// the entry's own file system, with the .trashinfo record that lets a file manager put it
// back: the home trash ($XDG_DATA_HOME/Trash) for the home file system, else the
// top-directory trash ($topdir/.Trash/$uid when .Trash is a real folder with the sticky
// bit, else $topdir/.Trash-$uid). Everything happens on descriptors: the entry leaves the
// folder that is open, whatever happened to its path. Never copies, never deletes.
Failure MoveToTrashAt(int directoryFd, std::string_view name);

}  // namespace kelvex
