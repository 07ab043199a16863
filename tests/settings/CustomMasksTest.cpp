/*
 * StoredCustomMasks reads count masks from the custom section under the keys mask0, mask1 and
 * onward. A gap in the keys gives an empty string. Reading stops after the last stored key even
 * when count is larger, and with no count nothing is read.
 */
#include "settings/CustomMasks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvex {
namespace {

TEST(CustomMasks, ReadsTheMasksUpToTheCountAndNoFurtherThanTheLastStoredKey) {
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Entries entries;
        std::vector<std::string> masks;
    };
    // Keys that only look like an index, mask01 or mask-1, do not match. So a count of 2147483647
    // with only those keys yields no masks at all.
    const Case cases[] = {
        {{}, {}},
        {{{"mask0", "*.bak"}}, {}},  // no count
        {{{"count", "2"}, {"mask0", "*.bak"}, {"mask1", "*.tmp"}}, {"*.bak", "*.tmp"}},
        {{{"count", "3"}, {"mask0", "a.*"}, {"mask2", "c.*"}}, {"a.*", "", "c.*"}},
        {{{"count", "1"}, {"mask0", "a.*"}, {"mask1", "b.*"}}, {"a.*"}},  // old keys stay
        {{{"count", "2147483647"}, {"mask0", "a.*"}}, {"a.*"}},           // a damaged count
        {{{"count", "2147483647"}, {"mask01", "a.*"}, {"mask-1", "b.*"}}, {}},
    };
    for (const Case& c : cases) {
        CConfigFile config = CConfigFile::AtPath("");
        for (const auto& [key, value] : c.entries) config.SetValue("custom", key, value);
        EXPECT_EQ(StoredCustomMasks(config), c.masks) << c.entries.size();
    }
    EXPECT_EQ(CustomMaskKey(12), "mask12");
}

}  // namespace
}  // namespace kelvex
