#pragma once

#include <string>
#include <vector>

#include "settings/CConfigFile.h"

namespace kelvex {

// The masks the window mode's Delete button removes with these settings: for every side-file
// extension's switch set to "yes", in the order of the settings table, its fixed masks
// ("*.bom" and its numbered copies "*.bom.*"; only "*.txt.*" for txt, only "*.out" for out),
// then the user's own masks.
std::vector<std::string> DeleteMasks(const CConfigFile& config);

}  // namespace kelvex
