/*
 * Recognises folder names in which deleted files are kept, comparing ASCII letters without regard
 * to case. The name is checked first against four fixed names, then as the per-user prefix
 * followed only by digits.
 */
#include "platform/trash/TrashFolders.h"

#include <algorithm>
#include <array>

namespace kelvex {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Folds only ASCII A–Z, so every other byte, including those of UTF-8 characters, must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool IsTrashFolderName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kNames{".Trash", "$RECYCLE.BIN", "RECYCLER",
                                                            "System Volume Information"};
    if (std::any_of(kNames.begin(), kNames.end(),
                    [&](std::string_view each) { return EqualsIgnoringCase(name, each); })) {
        return true;
    }
    constexpr std::string_view kPerUser = ".Trash-";
    // At least one byte must follow the prefix: ".Trash-" alone is false, ".TRASH-1000" true and
    // ".Trash-10a" false.
    if (name.size() <= kPerUser.size() ||
        !EqualsIgnoringCase(name.substr(0, kPerUser.size()), kPerUser)) {
        return false;
    }
    const std::string_view digits = name.substr(kPerUser.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kelvex
