#pragma once

// POSIX only.

namespace kelvex {

// Moves the entry `from` of the open folder `fromFolder` to `to` in the open folder
// `toFolder`, never replacing what is there (EEXIST then). Where the file system does not
// know RENAME_NOREPLACE, a hard link, which cannot replace either, and the old name's removal
// (files only). 0, or the errno of the step that failed, with nothing moved.
int MoveNoReplace(int fromFolder, const char* from, int toFolder, const char* to);

}  // namespace kelvex
