#pragma once

#include <string>

#include <gtest/gtest.h>

namespace kelvex::testing {

// One state of the settings dialog's numbers and rename mark, and the controls rules V, D
// and R show for it. The same table drives the dialog logic and the Qt dialog.
struct RenameCase {
    const char* versions;
    const char* days;
    const char* rename;
    bool renameShown;
    bool valueShown;
    bool skipDaysShown;
};

inline auto RenameCases() {
    return ::testing::Values(RenameCase{"1", "0", "1", true, true, true},
                             RenameCase{"1", "0", "0", true, false, true},
                             RenameCase{"2", "0", "1", false, false, true},
                             RenameCase{"1", "5", "1", false, false, false},
                             RenameCase{"10", "3", "0", false, false, false},
                             RenameCase{"99", "99", "1", false, false, false});
}

inline std::string RenameCaseName(const ::testing::TestParamInfo<RenameCase>& test) {
    const RenameCase& state = test.param;
    return std::string("Versions") + state.versions + "Days" + state.days + "Rename" + state.rename;
}

}  // namespace kelvex::testing
