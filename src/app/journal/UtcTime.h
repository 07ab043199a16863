#pragma once

#include <chrono>
#include <string>

namespace kelvex {

// "2025-01-31T12:03:04.120Z": the time in UTC as ISO 8601 writes it, to the millisecond.
std::string IsoUtcTime(std::chrono::system_clock::time_point time);

// "20250131T120304.120Z": the same in ISO 8601's basic form, which every file system takes
// in a name and which sorts as the times do.
std::string CompactUtcTime(std::chrono::system_clock::time_point time);

}  // namespace kelvex
