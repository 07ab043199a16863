#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DirectorySnapshot.h"
#include "engine/PlannedAction.h"
#include "platform/FileSystem.h"

namespace kelvex {

// Carries out a run's decisions about one open folder: at once in a real run, or, with a
// plan, by recording them there and touching nothing. Both ways keep the snapshot as the
// run leaves it, so every later decision is the same.
class FolderActions {
public:
    // `folder` is the folder's path relative to the run's top, for the plan; `mask` the
    // delete's mask, if any. Removals are counted in `removedCount`.
    FolderActions(IDirectory& directory, std::string folder, bool trailOnly, Plan* plan,
                  int& removedCount, std::string_view mask = {});

    // True when the entry is gone (or would be).
    bool Remove(const DirectorySnapshot::Entry& entry, ActionReason reason);

    // Renames within the folder, never replacing an entry; true when done (or when it would be).
    bool Rename(const DirectorySnapshot::Entry& entry, const std::string& newName,
                ActionReason reason);

private:
    void Record(const DirectorySnapshot::Entry& entry, std::string newName, ActionReason reason);

    // In a preview, what was renamed lives on disk under its old name: its facts go along.
    std::vector<std::pair<std::string, EntryFacts>> m_renamedFacts;

    IDirectory& m_directory;
    std::string m_folder;
    bool m_trailOnly;
    Plan* m_plan;
    int& m_removedCount;
    std::string_view m_mask;
};

// True for a name the trail purge may remove: "trail.txt.*".
bool IsTrailFileName(std::string_view name);

}  // namespace kelvex
