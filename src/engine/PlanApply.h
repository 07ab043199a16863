#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/DirectoryGuard.h"
#include "engine/PlannedAction.h"
#include "engine/RunProgress.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// Carries out a confirmed preview, in its order, below the directory the run opened: each
// action only while its entry is still the file the preview saw (same device, inode and
// change time; a file replaced, written or touched since is not). Every removal that is
// skipped is named to the run as a file that stayed.
class PlanApply {
public:
    PlanApply(RunMonitor& run, const DirectoryGuard& guard, bool toTrash);

    // Applies `plan` below `top`; with `skipped`, names there every action left undone.
    void Run(IDirectory& top, const Plan& plan, Plan* skipped);

private:
    // One action: Failure::None, or why it was skipped.
    Failure Apply(IDirectory& directory, const PlannedAction& action);

    RunMonitor& m_run;
    const DirectoryGuard& m_guard;
    const bool m_toTrash;
    // The identities our own renames gave, by directory and new name.
    std::vector<std::pair<std::string, FileIdentity>> m_renamed;
};

}  // namespace kelvex
