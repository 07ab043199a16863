#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"

namespace kelvex {

// Why a run removes or renames an entry.
enum class ActionReason : std::uint8_t {
    OlderVersion,       // beyond the versions kept and outside the days kept
    UnnumberedMember,   // the bare title or a non-numeric suffix of a numbered group
    TrailFile,          // an older trail file
    MaskMatch,          // matches a mask of the delete
    SurvivorRenamed,    // the one version kept, given its fixed last extension or its bare title
    UnnumberedRenamed,  // an unnumbered file given the fixed last extension
};

// One step a run would take, as a preview records it.
struct PlannedAction {
    std::string directory;  // relative to the directory the run opened; empty for that directory
    std::string name;
    std::string newName;  // for a rename; empty for a removal
    ActionReason reason = ActionReason::OlderVersion;
    std::string mask;  // for MaskMatch: the mask that matched
    EntryFacts facts;  // the entry as it was when the preview saw it

    bool IsRename() const { return !newName.empty(); }
};

// A preview of a whole run, in the order the run would act.
using Plan = std::vector<PlannedAction>;

}  // namespace kelvex
