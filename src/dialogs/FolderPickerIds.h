#pragma once

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// The controls of the folder picker, by their template ids.
struct FolderPickerIds {
    static constexpr int kPathLabelId = 1016;
    static constexpr int kTreeId = 1001;
    static constexpr int kOkId = kIdOk;
    static constexpr int kCancelId = kIdCancel;
};

}  // namespace kelvex
