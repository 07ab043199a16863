#pragma once

#include <string_view>

namespace kelvex {

// How the system separates the folders of a path: '/' everywhere, and on Windows '\' as
// well, which is also the one the program writes there.
// On POSIX systems every absolute path begins with the '/' that also begins a switch.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
inline constexpr char kPathSeparator = '\\';
inline constexpr bool kSwitchesLookLikePaths = false;
#else
inline constexpr std::string_view kPathSeparators = "/";
inline constexpr char kPathSeparator = '/';
inline constexpr bool kSwitchesLookLikePaths = true;
#endif

}  // namespace kelvex
