/*
 * Matches a whole name against a pattern in one pass. On a mismatch it goes back only to the last
 * '*', never further.
 */
#include "engine/WildcardMatch.h"

#include <cstddef>

namespace kelvex {

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starPattern = std::string_view::npos;  // just after the last '*' seen
    std::size_t starName = 0;                          // where that '*' began to match
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; starName keeps where its match began so it can be
            // widened later.
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // The last star takes one more character and the pattern resumes just after it. For
            // "a*c" against "abc", the star takes "b", then 'c' matches.
            p = starPattern;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace kelvex
