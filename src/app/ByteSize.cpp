/*
 * Turns a byte count into text: exact bytes below 1024, otherwise one decimal of the largest unit
 * of 1024 that keeps the rounded value below "1024.0", stopping at EiB.
 */
#include "app/ByteSize.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace kelvex {

std::string FormatByteSize(std::uint64_t bytes) {
    // Only exactly 1 takes the singular; 0 reads "0 bytes".
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static constexpr std::array kUnits{"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    // Starts in KiB. For example, 1536 bytes gives 1.5, which prints "1.5 KiB" on the first pass.
    double size = static_cast<double>(bytes) / 1024;
    for (std::size_t unit = 0;; ++unit) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%.1f", size);
        // Decided on the rounded text itself: 1023.96 KiB reads "1024.0", which is the
        // next unit.
        const bool full = size >= 1024 || std::string_view(text.data()) == "1024.0";
        // EiB is the last unit. The largest 64-bit value is just under 16 EiB, so the loop always
        // returns by then.
        if (!full || unit + 1 == kUnits.size())
            return std::string(text.data()) + " " + kUnits[unit];
        size /= 1024;
    }
}

}  // namespace kelvex
