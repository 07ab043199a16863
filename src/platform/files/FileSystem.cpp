/*
 * Default bodies for IDirectory's optional methods: listing through List with disk order 0, a
 * child open whose every failure is Other, and no medium or identity.
 */
#include "platform/files/FileSystem.h"

namespace kelvex {

bool IDirectory::ListInto(IListingSink& sink) {
    std::vector<DirEntry> entries;
    if (!List(entries)) return false;
    for (const DirEntry& entry : entries) sink.Add(entry.name, entry.kind, 0);
    return true;
}

std::unique_ptr<IDirectory> IDirectory::TryOpenChild(std::string_view name, Failure& why) {
    std::unique_ptr<IDirectory> child = OpenChild(name);
    why = child != nullptr ? Failure::None : Failure::Other;
    return child;
}

StorageMedium IDirectory::Medium() { return StorageMedium::Unknown; }

std::optional<FileIdentity> IDirectory::Identity() { return std::nullopt; }

}  // namespace kelvex
