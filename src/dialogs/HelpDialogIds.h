#pragma once

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// The controls of the help window, by their template ids.
struct HelpDialogIds {
    static constexpr int kOkId = kIdOk;
    static constexpr int kUsageTextId = 1088;
};

}  // namespace kelvex
