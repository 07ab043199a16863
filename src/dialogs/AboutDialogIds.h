#pragma once

namespace kelvex {

// The controls of the about panel, by their template ids.
struct AboutDialogIds {
    static constexpr int kIntroId = 1088;
    static constexpr int kLinkId = 1042;
    static constexpr int kDisclaimerId = 1040;
    static constexpr int kOkId = 1024;
};

}  // namespace kelvex
