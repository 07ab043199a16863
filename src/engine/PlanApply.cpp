#include "engine/PlanApply.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kelvex {
namespace {

// The directory at `path` below `top`, reached one name at a time without following a link;
// null, and why in `why`, when that is impossible. The empty directory is the top itself,
// which the caller holds. A directory on the way that the guard keeps runs out of has become
// a trash or protected since the preview, which never goes there.
std::unique_ptr<IDirectory> OpenBelow(IDirectory& top, std::string_view path,
                                      const DirectoryGuard& guard, Failure& why) {
    std::unique_ptr<IDirectory> open;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        open = guard.ByName(name) ? nullptr : (open ? *open : top).TryOpenChild(name, why);
        if (open && guard.Inside(*open)) open.reset();
        if (!open) {
            if (why == Failure::None) why = Failure::ChangedSincePreview;
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return open;
}

}  // namespace

PlanApply::PlanApply(RunMonitor& run, const DirectoryGuard& guard, bool toTrash)
    : m_run(run), m_guard(guard), m_toTrash(toTrash) {}

void PlanApply::Run(IDirectory& top, const Plan& plan, Plan* skipped) {
    int files = 0;
    std::uint64_t bytes = 0;
    for (const PlannedAction& action : plan) {
        if (action.IsRename()) continue;
        ++files;
        bytes += action.facts.size;
    }
    m_run.SetTotals(files, bytes);
    // Protected, or become the trash, since the preview: nothing in it is touched.
    const bool topGuarded = m_guard.Inside(top).has_value();
    const std::string* openPath = nullptr;
    std::unique_ptr<IDirectory> held;
    Failure unopened = Failure::None;
    for (const PlannedAction& action : plan) {
        if (m_run.Stopping()) break;
        if (openPath == nullptr || *openPath != action.directory) {
            unopened = Failure::None;
            held = OpenBelow(top, action.directory, m_guard, unopened);
            openPath = &action.directory;
            m_run.EnterDirectory(action.directory);
        }
        IDirectory* directory = action.directory.empty() ? &top : held.get();
        const Failure failure = topGuarded             ? Failure::ChangedSincePreview
                                : directory != nullptr ? Apply(*directory, action)
                                                       : unopened;
        if (failure == Failure::None) continue;
        if (skipped != nullptr) skipped->push_back(action);
        // A rename left undone removes nothing: the file is still there, by its old name.
        if (!action.IsRename()) m_run.FileStayed(action.directory, action.name, failure);
    }
}

Failure PlanApply::Apply(IDirectory& directory, const PlannedAction& action) {
    // A file the preview saw under the name our own rename gave it has changed its change
    // time by that rename: it must be the file the rename left there.
    const std::string key = action.directory + '/' + action.name;
    FileIdentity expected = action.facts.identity;
    for (auto it = m_renamed.rbegin(); it != m_renamed.rend(); ++it) {
        if (it->first == key) {
            expected = it->second;
            break;
        }
    }
    const std::optional<EntryFacts> now = directory.Facts(action.name);
    if (!now) return Failure::Gone;
    // An identity the platform could not tell is never taken for a match.
    if (expected == FileIdentity{} || now->identity != expected) {
        return Failure::ChangedSincePreview;
    }
    if (!action.IsRename()) {
        const Failure failure =
            m_toTrash ? directory.MoveToTrash(action.name) : directory.Remove(action.name);
        if (failure == Failure::None) m_run.Removed(now->size);
        return failure;
    }
    if (!directory.RenameNoReplace(action.name, action.newName)) return Failure::Other;
    if (const std::optional<EntryFacts> after = directory.Facts(action.newName)) {
        m_renamed.emplace_back(action.directory + '/' + action.newName, after->identity);
    }
    return Failure::None;
}

}  // namespace kelvex
