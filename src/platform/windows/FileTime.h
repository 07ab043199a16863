#pragma once

// Windows only.

#include <windows.h>

#include <ctime>

namespace kelvex {

// A file time of the system (100-nanosecond steps since 1601, UTC) in whole seconds since
// 1970, the fraction dropped towards the past.
std::time_t FileTimeToTime(const FILETIME& time);

}  // namespace kelvex
