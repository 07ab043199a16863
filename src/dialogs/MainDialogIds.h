#pragma once

namespace kelvex {

// The controls of the main window that code addresses, by their template ids.
struct MainDialogIds {
    static constexpr int kPurgeId = 1002;
    static constexpr int kDeleteId = 1003;
    static constexpr int kChangeSettingsId = 1005;
    static constexpr int kWorkDirId = 1007;
    static constexpr int kBrowseId = 1009;
    static constexpr int kHelpId = 1046;
    static constexpr int kAboutId = 1048;
    static constexpr int kSummaryId = 1062;
    static constexpr int kWebsiteId = 1065;
    static constexpr int kExitId = 1075;
};

}  // namespace kelvex
