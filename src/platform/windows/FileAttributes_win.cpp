/*
 * Tests the reparse bit before the directory bit, so a junction marked as a directory becomes
 * LinkToDirectory.
 */
#include "platform/windows/FileAttributes.h"

namespace kelvex {

EntryKind KindOfAttributes(DWORD attributes) {
    const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return directory ? EntryKind::LinkToDirectory : EntryKind::Link;
    }
    return directory ? EntryKind::Directory : EntryKind::File;
}

}  // namespace kelvex
