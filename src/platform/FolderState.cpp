/*
 * Maps Windows file attributes to the folder state they mean.
 */
#include "platform/FolderState.h"

namespace kelvex {

FolderState FolderStateOfAttributes(std::uint32_t attributes) {
    // Tested first, so a directory that is also a reparse point counts as Link.
    if ((attributes & kReparsePointAttribute) != 0) return FolderState::Link;
    if ((attributes & kDirectoryAttribute) == 0) return FolderState::NotAFolder;
    return FolderState::Usable;
}

}  // namespace kelvex
