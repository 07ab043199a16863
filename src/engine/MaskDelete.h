#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DirectoryActions.h"
#include "engine/DirectorySnapshot.h"
#include "engine/RunProgress.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// One pass of the delete by masks: in each listed directory, removes the files its mask
// matches. Directories and links to them are never removed. A file an earlier mask matched
// was tried on that mask's pass: it is gone or already said to have stayed, so it is left
// alone.
class MaskDelete {
public:
    // Pass number `pass` of a delete by `masks`, acting as `mode` says. In the one directory
    // of a run that does not recurse, the first pass also counts what every mask will take:
    // the run then knows its total.
    MaskDelete(std::span<const std::string> masks, std::size_t pass, bool recursive,
               const ActionMode& mode, RunMonitor& run);

    // Deletes in `directory`, at `path` below the run's top, listed in `snapshot`, and
    // names its subdirectories.
    void Run(IDirectory& directory, const std::string& path, const DirectorySnapshot& snapshot,
             std::vector<std::string>& subdirectories) const;

private:
    std::string_view m_mask;
    std::span<const std::string> m_earlierMasks;
    std::span<const std::string> m_countedMasks;
    ActionMode m_mode;
    RunMonitor& m_run;
};

}  // namespace kelvex
