#pragma once

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// The controls of the preview window, by their template ids.
struct PreviewWindowIds {
    static constexpr int kListId = 1000;
    static constexpr int kSummaryId = 1001;
    static constexpr int kConfirmId = 1002;  // absent in a listing
    static constexpr int kCloseId = kIdCancel;
};

}  // namespace kelvex
