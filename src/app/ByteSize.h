#pragma once

#include <cstdint>
#include <string>

namespace kelvex {

// A size for people, in units of 1024 with one decimal: "0 bytes", "1 byte", "1023 bytes",
// "1.0 KiB", "1.5 MiB", up to "16.0 EiB". A size that would round to "1024.0" of a unit is
// shown in the next one ("1.0 MiB").
std::string FormatByteSize(std::uint64_t bytes);

}  // namespace kelvex
