/*
 * DeleteMasks is checked against a store reset by ResetToDefaults. Each chosen extension in the
 * delete section adds its fixed masks in table order, not in the order the keys were set, and the
 * user's own custom masks follow. For example, setting out before bom still gives bom's masks
 * first, and txt adds only *.txt.*. In this table, the values "Yes" and "1" add nothing.
 */
#include "settings/DeleteMasks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/SettingsStartup.h"

namespace kelvex {
namespace {

TEST(DeleteMasks, FixedMasksOfTheChosenExtensionsInTableOrderThenTheUsersOwn) {
    using Settings =
        std::vector<std::pair<std::string, std::string>>;  // key in "delete" or "custom/key"
    struct Case {
        Settings settings;
        std::vector<std::string> masks;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"out", "yes"}, {"bom", "yes"}}, {"*.bom", "*.bom.*", "*.out"}},
        {{{"txt", "yes"}}, {"*.txt.*"}},
        {{{"crc", "yes"}, {"log", "Yes"}, {"pls", "1"}}, {"*.crc", "*.crc.*"}},
        {{{"inf", "yes"},
          {"custom/count", "2"},
          {"custom/mask0", "*.tmp"},
          {"custom/mask1", "old_*"}},
         {"*.inf", "*.inf.*", "*.tmp", "old_*"}},
    };
    for (const Case& c : cases) {
        CConfigFile config = CConfigFile::AtPath("");
        ResetToDefaults(config);
        for (const auto& [key, value] : c.settings) {
            // A "custom/" key has its seven-character prefix stripped and is stored in the custom
            // section; every other key goes to the delete section.
            if (key.starts_with("custom/")) {
                config.SetValue("custom", key.substr(7), value);
            } else {
                config.SetValue("delete", key, value);
            }
        }
        EXPECT_EQ(DeleteMasks(config), c.masks) << c.settings.size();
    }
}

}  // namespace
}  // namespace kelvex
