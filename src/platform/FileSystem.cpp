/*
 * Gives directories a default listing into a sink, built on their plain List.
 */
#include "platform/FileSystem.h"

namespace kelvex {

bool IDirectory::ListInto(IListingSink& sink) {
    std::vector<DirEntry> entries;
    // A failed listing adds nothing to the sink.
    if (!List(entries)) return false;
    for (const DirEntry& entry : entries) sink.Add(entry.name, entry.kind, 0);
    return true;
}

}  // namespace kelvex
