#pragma once

#include <gtest/gtest.h>

#include <string>

#include "settings/CConfigFile.h"

namespace kelvex::testing {

// Names the cases of a test over the steps of a settings save: "Open", "Write", ...
inline std::string WriteStepName(const ::testing::TestParamInfo<WriteStep>& step) {
    switch (step.param) {
        case WriteStep::Open:
            return "Open";
        case WriteStep::Write:
            return "Write";
        case WriteStep::Flush:
            return "Flush";
        case WriteStep::Rename:
            return "Rename";
    }
    return "Unknown";
}

}  // namespace kelvex::testing
