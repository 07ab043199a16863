#pragma once

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// The controls of the native preview window, by their ids in its own template.
struct PreviewWindowIds {
    static constexpr int kListId = 1000;
    static constexpr int kSummaryId = 1001;
    static constexpr int kConfirmId = 1002;  // absent in a listing
    static constexpr int kCloseId = kIdCancel;
};

}  // namespace kelvex
