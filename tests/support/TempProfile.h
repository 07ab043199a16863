#pragma once

#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex::testing {

// A temporary folder the settings take for the account's own while it lives: USERPROFILE
// (where Windows looks) and HOME (where Linux looks) both name it.
class TempProfile : public TempTree {
private:
    ScopedVariable m_profileVariable{"USERPROFILE", Root().c_str()};
    ScopedVariable m_homeVariable{"HOME", Root().c_str()};
};

}  // namespace kelvex::testing
