#include "engine/DirectoryActions.h"

#include <algorithm>

#include "engine/WildcardMatch.h"

namespace kelvex {
namespace {

// What the system accepts as a new name inside a directory: what a preview must refuse too.
bool IsPlainName(std::string_view name) {
    constexpr std::size_t kLongestName = 255;
    return !name.empty() && name != "." && name != ".." && name.size() <= kLongestName &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

DirectoryActions::DirectoryActions(IDirectory& directory, std::string path, const ActionMode& mode,
                                   RunMonitor& run, std::size_t removals, std::string_view mask)
    : m_directory(directory), m_path(std::move(path)), m_mode(mode), m_run(run), m_mask(mask) {
    if (m_mode.plan == nullptr && !m_mode.toTrash) m_deletions.reserve(removals);
}

bool DirectoryActions::Remove(const DirectorySnapshot::Entry& entry, ActionReason reason) {
    if (m_run.Stopping()) return false;
    if (m_mode.trailOnly) {
        if (!IsTrailFileName(entry.Name())) return false;
        reason = ActionReason::TrailFile;
    }
    if (m_mode.plan != nullptr) {
        m_run.Removed(Record(entry, {}, reason).size);
    } else if (!m_mode.toTrash) {
        m_deletions.push_back(&entry);
    } else if (MoveToTrash(entry)) {
        m_run.Removed(std::nullopt);
    } else {
        return false;
    }
    entry.gone = true;
    return true;
}

void DirectoryActions::CarryOutDeletions() {
    // By place on disk; as decided where the listing told no places.
    const auto byPlace = [](const DirectorySnapshot::Entry* a, const DirectorySnapshot::Entry* b) {
        return a->diskOrder < b->diskOrder;
    };
    const auto placed = [](const DirectorySnapshot::Entry* entry) { return entry->diskOrder != 0; };
    if (std::any_of(m_deletions.begin(), m_deletions.end(), placed)) {
        std::sort(m_deletions.begin(), m_deletions.end(), byPlace);
    }
    for (const DirectorySnapshot::Entry* entry : m_deletions) {
        if (m_run.Stopping()) break;
        if (const Failure failure = m_directory.Remove(entry->Name()); failure == Failure::None) {
            m_run.Removed(std::nullopt);
        } else {
            m_run.FileStayed(m_path, entry->Name(), failure);
        }
    }
    m_deletions.clear();
}

bool DirectoryActions::MoveToTrash(const DirectorySnapshot::Entry& entry) {
    const Failure failure = m_directory.MoveToTrash(entry.Name());
    if (failure == Failure::None) return true;
    // Never deleted instead: it stays, and is said to have stayed. The file is marked so
    // that no later rule of this directory tries it, or counts it, again.
    entry.gone = true;
    m_run.FileStayed(m_path, entry.Name(), failure);
    return false;
}

bool DirectoryActions::Rename(const DirectorySnapshot::Entry& entry, const std::string& newName,
                              ActionReason reason) {
    if (m_run.Stopping()) return false;
    if (m_mode.plan == nullptr) {
        CarryOutDeletions();
        return !m_run.Stopping() && m_directory.RenameNoReplace(entry.Name(), newName);
    }
    if (!IsPlainName(newName)) return false;
    Record(entry, newName, reason);
    return true;
}

const EntryFacts& DirectoryActions::Record(const DirectorySnapshot::Entry& entry,
                                           std::string newName, ActionReason reason) {
    PlannedAction action{m_path,
                         std::string(entry.Name()),
                         std::move(newName),
                         reason,
                         std::string(reason == ActionReason::MaskMatch ? m_mask : ""),
                         {}};
    std::optional<EntryFacts> facts = m_directory.Facts(entry.Name());
    for (auto it = m_renamedFacts.rbegin(); it != m_renamedFacts.rend(); ++it) {
        if (it->first == entry.Name()) {
            facts = it->second;
            break;
        }
    }
    if (facts) {
        action.facts = *facts;
        // A renamed entry is known by its new name only in the snapshot: its time must come
        // along, as the real rename takes it along on disk.
        if (entry.lastWriteTime == DirectorySnapshot::kTimeUnknown) {
            entry.lastWriteTime = facts->lastWriteTime;
        }
        if (action.IsRename()) m_renamedFacts.emplace_back(action.newName, *facts);
    }
    m_mode.plan->push_back(std::move(action));
    return m_mode.plan->back().facts;
}

bool IsTrailFileName(std::string_view name) { return MatchesWildcard("trail.txt.*", name); }

}  // namespace kelvex
