#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DirectorySnapshot.h"
#include "engine/GrowingArray.h"
#include "engine/PlannedAction.h"
#include "engine/RunProgress.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// How a run acts on what it decides.
struct ActionMode {
    bool trailOnly = false;  // removes trail files only
    Plan* plan = nullptr;    // records instead of acting
    bool toTrash = false;    // moves to the trash instead of deleting
};

// Carries out a run's decisions about one open directory, or, with a plan, records them there
// and touches nothing. Both ways keep the snapshot as the run leaves it, so every later
// decision is the same. Once the run is asked to stop, every further action is refused:
// what was done stays done, and nothing is done half.
//
// A real run's deletions wait until the directory's next rename or its end, and then go in the
// order in which the files lie on disk: a local file system then updates its tables block
// after block instead of all over them (on ext4 a large directory's removals take a tenth
// less time). A rename waits for every deletion decided before it, as it may take a
// removed file's name.
class DirectoryActions {
public:
    // `path` is the directory's path relative to the run's top, for the plan; `mask` the
    // delete's mask, if any. At most `removals` entries are removed between two renames (at
    // most the directory's entries): the room for them is taken here, before the first change.
    DirectoryActions(IDirectory& directory, std::string path, const ActionMode& mode,
                     RunMonitor& run, std::size_t removals, std::string_view mask = {});

    // True when the entry is gone, or is decided to go. A deletion that then fails is not
    // counted: the entry stays as the directory holds it, and the run's leftovers name it.
    bool Remove(const DirectorySnapshot::Entry& entry, ActionReason reason);

    // Carries out the deletions decided so far; every run calls it once it is done deciding.
    void CarryOutDeletions();

    // True once the run is asked to stop: the caller may leave out what is left to decide.
    bool Stopping() { return m_run.Stopping(); }

    // Renames within the directory, never replacing an entry; true when done (or when it would be).
    bool Rename(const DirectorySnapshot::Entry& entry, const std::string& newName,
                ActionReason reason);

private:
    // Adds the action to the plan; the facts it recorded of the entry.
    const EntryFacts& Record(const DirectorySnapshot::Entry& entry, std::string newName,
                             ActionReason reason);

    // In a preview, what was renamed lives on disk under its old name: its facts go along.
    std::vector<std::pair<std::string, EntryFacts>> m_renamedFacts;

    // Moves the entry to the trash; true when it is there.
    bool MoveToTrash(const DirectorySnapshot::Entry& entry);

    IDirectory& m_directory;
    std::string m_path;
    const ActionMode& m_mode;
    RunMonitor& m_run;
    std::string_view m_mask;
    GrowingArray<const DirectorySnapshot::Entry*> m_deletions;  // decided, not yet carried out
};

// True for a name the trail purge may remove: "trail.txt.*".
bool IsTrailFileName(std::string_view name);

}  // namespace kelvex
