#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DirectorySnapshot.h"
#include "engine/PlannedAction.h"
#include "engine/RunProgress.h"
#include "platform/FileSystem.h"

namespace kelvex {

// How a run acts on what it decides.
struct ActionMode {
    bool trailOnly = false;  // removes trail files only
    Plan* plan = nullptr;    // records instead of acting
    bool toTrash = false;    // moves to the trash instead of deleting
};

// Carries out a run's decisions about one open folder: at once in a real run, or, with a
// plan, by recording them there and touching nothing. Both ways keep the snapshot as the
// run leaves it, so every later decision is the same. Once the run is asked to stop, every
// further action is refused: what was done stays done, and nothing is done half.
class FolderActions {
public:
    // `folder` is the folder's path relative to the run's top, for the plan; `mask` the
    // delete's mask, if any.
    FolderActions(IDirectory& directory, std::string folder, const ActionMode& mode,
                  RunMonitor& run, std::string_view mask = {});

    // True when the entry is gone (or would be).
    bool Remove(const DirectorySnapshot::Entry& entry, ActionReason reason);

    // True once the run is asked to stop: the caller may leave out what is left to decide.
    bool Stopping() { return m_run.Stopping(); }

    // Renames within the folder, never replacing an entry; true when done (or when it would be).
    bool Rename(const DirectorySnapshot::Entry& entry, const std::string& newName,
                ActionReason reason);

private:
    // Adds the action to the plan; the facts it recorded of the entry.
    const EntryFacts& Record(const DirectorySnapshot::Entry& entry, std::string newName,
                             ActionReason reason);

    // In a preview, what was renamed lives on disk under its old name: its facts go along.
    std::vector<std::pair<std::string, EntryFacts>> m_renamedFacts;

    // Deletes the entry, or moves it to the trash; true when it is gone.
    bool Discard(const DirectorySnapshot::Entry& entry);

    IDirectory& m_directory;
    std::string m_folder;
    const ActionMode& m_mode;
    RunMonitor& m_run;
    std::string_view m_mask;
};

// True for a name the trail purge may remove: "trail.txt.*".
bool IsTrailFileName(std::string_view name);

}  // namespace kelvex
