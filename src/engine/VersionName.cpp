/*
 * Splits an entry's name at its last dot into title, suffix and number. The purge uses that split,
 * or a model-type ending, to pick the names it looks at.
 */
#include "engine/VersionName.h"

#include <array>

#include "platform/text/Atoi.h"

namespace kelvex {

VersionName SplitVersionName(std::string_view name) {
    const std::size_t lastDot = name.rfind('.');
    // "bracket" has no dot: the whole name is the title, the suffix is empty and the number is 0.
    if (lastDot == std::string_view::npos) return VersionName{name, {}, 0};
    const std::string_view suffix = name.substr(lastDot + 1);
    // "bracket.prt.7" splits at its last dot into the title "bracket.prt" and the suffix "7". The
    // number is read from the suffix alone.
    return VersionName{name.substr(0, lastDot), suffix, ReadIntLikeAtoi(suffix)};
}

bool IsPurgeCandidate(std::string_view name) {
    // A dot left in the title means the name had at least two, as in "bracket.prt.7".
    if (SplitVersionName(name).title.find('.') != std::string_view::npos) return true;
    static constexpr std::array<std::string_view, 6> kModelTypes = {"prt", "asm", "drw",
                                                                    "lay", "frm", "sec"};
    for (const std::string_view type : kModelTypes) {
        // Only the last letters are compared, with no dot required, so any name ending in one of
        // these three letters counts.
        if (name.ends_with(type)) return true;
    }
    return false;
}

}  // namespace kelvex
