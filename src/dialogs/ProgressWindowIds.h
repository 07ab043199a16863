#pragma once

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// The controls of the progress window, by their template ids.
struct ProgressWindowIds {
    static constexpr int kFiguresId = 1201;
    static constexpr int kFolderId = 1202;
    static constexpr int kBarId = 1203;
    static constexpr int kCancelId = kIdCancel;
};

}  // namespace kelvex
