/*
 * Maps attribute bits to a folder state, checking the reparse point first, so a linked directory
 * reads as Link.
 */
#include "platform/files/DirectoryState.h"

namespace kelvex {

DirectoryState DirectoryStateOfAttributes(std::uint32_t attributes) {
    if ((attributes & kReparsePointAttribute) != 0) return DirectoryState::Link;
    if ((attributes & kDirectoryAttribute) == 0) return DirectoryState::NotADirectory;
    return DirectoryState::Usable;
}

}  // namespace kelvex
