/*
 * Runs one pass of a delete by masks over a directory snapshot. Run sorts each listed entry into
 * one of three groups: a subdirectory to hand back, a file this pass removes, or neither. It then
 * passes the matches to DirectoryActions, which removes them in snapshot order and finishes with
 * CarryOutDeletions.
 */
#include "engine/MaskDelete.h"

#include <algorithm>
#include <optional>

#include "engine/WildcardMatch.h"

namespace kelvex {
namespace {

bool MatchesAny(std::span<const std::string> masks, std::string_view name) {
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& mask) { return MatchesWildcard(mask, name); });
}

}  // namespace

// The pass must index into masks. Only pass 0 of a non-recursive run counts across every mask; any
// other pass gets an empty span and sets no total. With {"*.tmp","*.log"} and pass 1, m_mask is
// "*.log" and the earlier mask is "*.tmp".
MaskDelete::MaskDelete(std::span<const std::string> masks, std::size_t pass, bool recursive,
                       const ActionMode& mode, RunMonitor& run)
    : m_mask(masks[pass]),
      m_earlierMasks(masks.first(pass)),
      m_countedMasks(!recursive && pass == 0 ? masks : masks.first(0)),
      m_mode(mode),
      m_run(run) {}

void MaskDelete::Run(IDirectory& directory, const std::string& path,
                     const DirectorySnapshot& snapshot,
                     std::vector<std::string>& subdirectories) const {
    // Everything this directory needs is in memory before its first removal.
    std::vector<const DirectorySnapshot::Entry*> matches;
    int total = 0;
    for (const DirectorySnapshot::Entry& entry : snapshot.Listed()) {
        // Uses any_of, so a file that matches two masks is counted once, the same as it is removed
        // once.
        if (entry.kind != EntryKind::Directory && entry.kind != EntryKind::LinkToDirectory &&
            MatchesAny(m_countedMasks, entry.Name())) {
            ++total;
        }
        if (entry.kind == EntryKind::Directory) {
            subdirectories.emplace_back(entry.Name());
        } else if (entry.kind != EntryKind::LinkToDirectory &&
                   MatchesWildcard(m_mask, entry.Name()) &&
                   !MatchesAny(m_earlierMasks, entry.Name())) {
            // Holds a pointer into the snapshot, so the snapshot must outlive the removals below.
            matches.push_back(&entry);
        }
    }
    if (!m_countedMasks.empty()) m_run.SetTotals(total, std::nullopt);
    DirectoryActions actions(directory, path, m_mode, m_run, matches.size(), m_mask);
    for (const DirectorySnapshot::Entry* entry : matches) {
        // A failed removal alone does not end the loop; it ends only when a stop was also
        // requested, and the deletions gathered so far are still carried out.
        if (!actions.Remove(*entry, ActionReason::MaskMatch) && actions.Stopping()) break;
    }
    actions.CarryOutDeletions();
}

}  // namespace kelvex
