/*
 * Carries out a run's removals and renames for one folder, either on disk or, with a plan, by
 * recording them and touching nothing. Remove marks the entry gone and adds one to the caller's
 * counter, which is held by reference, in both modes, so later decisions in a preview match a real
 * run. In a preview a renamed file still lies on disk under its old name. Record therefore carries
 * its facts over to the new name for any later action on it.
 */
#include "engine/FolderActions.h"

#include "engine/CPurgeEngine.h"

namespace kelvex {
namespace {

// What the system accepts as a new name inside a folder: what a preview must refuse too.
bool IsPlainName(std::string_view name) {
    constexpr std::size_t kLongestName = 255;
    // Refuses empty names, "." and "..", and any name holding a slash or a NUL byte; "a/b" is
    // refused while "a.b" passes.
    return !name.empty() && name != "." && name != ".." && name.size() <= kLongestName &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

FolderActions::FolderActions(IDirectory& directory, std::string folder, bool trailOnly,
                             Plan* plan, int& removedCount, std::string_view mask)
    : m_directory(directory),
      m_folder(std::move(folder)),
      m_trailOnly(trailOnly),
      m_plan(plan),
      m_removedCount(removedCount),
      m_mask(mask) {}

bool FolderActions::Remove(const DirectorySnapshot::Entry& entry, ActionReason reason) {
    // A non-trail name is refused before the entry is touched, and any reason given for a trail
    // name becomes TrailFile.
    if (m_trailOnly) {
        if (!IsTrailFileName(entry.name)) return false;
        reason = ActionReason::TrailFile;
    }
    if (m_plan != nullptr) {
        Record(entry, {}, reason);
    } else if (!m_directory.Remove(entry.name)) {
        return false;
    }
    entry.gone = true;
    ++m_removedCount;
    return true;
}

bool FolderActions::Rename(const DirectorySnapshot::Entry& entry, const std::string& newName,
                           ActionReason reason) {
    // A real rename returns the directory's answer and leaves the snapshot to the caller.
    if (m_plan == nullptr) return m_directory.RenameNoReplace(entry.name, newName);
    // A preview refuses what the system would refuse, so a plan never holds a rename a real run
    // could not make.
    if (!IsPlainName(newName)) return false;
    Record(entry, newName, reason);
    return true;
}

void FolderActions::Record(const DirectorySnapshot::Entry& entry, std::string newName,
                           ActionReason reason) {
    PlannedAction action{m_folder, entry.name, std::move(newName), reason,
                         std::string(reason == ActionReason::MaskMatch ? m_mask : ""), {}};
    std::optional<EntryFacts> facts = m_directory.Facts(entry.name);
    // Searched from the newest, so the latest rename into this name gives the facts.
    for (auto it = m_renamedFacts.rbegin(); it != m_renamedFacts.rend(); ++it) {
        if (it->first == entry.name) {
            facts = it->second;
            break;
        }
    }
    if (facts) {
        action.facts = *facts;
        // A renamed entry is known by its new name only in the snapshot: its time must come
        // along, as the real rename takes it along on disk.
        if (!entry.lastWriteTime) entry.lastWriteTime = facts->lastWriteTime;
        // Stored under the new name, because only the old name is on disk for the directory to
        // answer about.
        if (action.IsRename()) m_renamedFacts.emplace_back(action.newName, *facts);
    }
    m_plan->push_back(std::move(action));
}

bool IsTrailFileName(std::string_view name) {
    return CPurgeEngine::MatchesWildcard("trail.txt.*", name);
}

}  // namespace kelvex
