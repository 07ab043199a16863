/*
 * Subtracts the ticks from 1601 to 1970, then divides by ten million.
 */
#include "platform/windows/FileTime.h"

#include <cstdint>

namespace kelvex {

std::time_t FileTimeToTime(const FILETIME& time) {
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
    const std::int64_t ticks =
        static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    const std::int64_t since1970 = ticks - kTicksFrom1601To1970;
    std::int64_t seconds = since1970 / kTicksPerSecond;
    // Division truncates towards zero: -5 ticks gives 0 with remainder -5, and this step makes it
    // -1.
    if (since1970 % kTicksPerSecond < 0) --seconds;
    return static_cast<std::time_t>(seconds);
}

}  // namespace kelvex
