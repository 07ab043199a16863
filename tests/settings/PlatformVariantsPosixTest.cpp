#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/PlatformVariants.h"
#include "support/AccountHome.h"
#include "support/ScopedVariable.h"

namespace kelvex {
namespace {

// Without HOME the home folder is the account's in the password database, as a login would
// set HOME; an account without an entry has none, and the field starts empty.
TEST(PlatformVariants, WithoutHomeTheLinuxBuildStartsInTheAccountsHomeIfItHasOne) {
    const std::optional<std::string> kNoEntry;
    for (const std::optional<std::string>& account :
         {std::optional<std::string>("/home/anna"), kNoEntry}) {
        for (const char* value : {static_cast<const char*>(nullptr), ""}) {
            SCOPED_TRACE(value == nullptr ? "HOME unset" : "HOME empty");
            const std::optional<std::string> folder = testing::InAccountWithHome(account, [value] {
                const testing::ScopedVariable home("HOME", value);
                return DefaultWorkingDirectory(TargetPlatform::Linux);
            });
            if (!folder) GTEST_SKIP() << "no mount namespace for a password database of its own";
            EXPECT_EQ(*folder, account.value_or(""));
        }
    }
}

}  // namespace
}  // namespace kelvex
