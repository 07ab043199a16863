#pragma once

#include <string_view>

namespace kelvex {

// How the purge reads a directory entry's name: "bracket.prt.7" has the title "bracket.prt",
// the suffix "7" and the version number 7. A suffix without leading digits ("bak") gives
// number 0: the entry is unnumbered. A name without a dot is its own title.
struct VersionName {
    std::string_view title;
    std::string_view suffix;
    int number = 0;
};

// The views point into `name`.
VersionName SplitVersionName(std::string_view name);

// An entry the purge looks at: its title holds a dot (base.ext.suffix), or its name ends
// in one of the model types "prt", "asm", "drw", "lay", "frm", "sec" (letter case counts).
bool IsPurgeCandidate(std::string_view name);

}  // namespace kelvex
