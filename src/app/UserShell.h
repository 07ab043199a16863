#pragma once

namespace kelvex {

// The shell a user of this system pastes a path into: the listing of a preview writes its
// paths so that this shell reads them back as the same names.
enum class UserShell { Posix, PowerShell };

#ifdef _WIN32
inline constexpr UserShell kUserShell = UserShell::PowerShell;
#else
inline constexpr UserShell kUserShell = UserShell::Posix;
#endif

}  // namespace kelvex
