#pragma once

#include <string_view>

namespace kelvex {

// How the system separates the folders of a path: '/' everywhere, and on Windows '\' as
// well, which is also the one the program writes there.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr std::string_view kPathSeparators = "/";
inline constexpr char kPathSeparator = '/';
#endif

}  // namespace kelvex
