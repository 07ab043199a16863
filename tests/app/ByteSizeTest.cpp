#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "app/ByteSize.h"

namespace kelvex {
namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * 1024;
constexpr std::uint64_t kGiB = kMiB * 1024;
constexpr std::uint64_t kEiB = kGiB * 1024 * 1024 * 1024;

// At each unit's edge: what rounds to "1024.0" of a unit is one of the next.
TEST(ByteSize, ReadsAsPeopleWriteItAtEveryEdge) {
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {1023, "1023 bytes"},
        {kKiB, "1.0 KiB"},
        {1536, "1.5 KiB"},
        {1048524, "1023.9 KiB"},  // 1023.949 KiB
        {1048525, "1.0 MiB"},     // 1023.950 KiB would read "1024.0 KiB"
        {1048535, "1.0 MiB"},     // 1023.96 KiB
        {kMiB - 1, "1.0 MiB"},
        {kMiB, "1.0 MiB"},
        {1073689395, "1023.9 MiB"},
        {1073689396, "1.0 GiB"},
        {kGiB - 1, "1.0 GiB"},
        {5 * kGiB, "5.0 GiB"},
        {kGiB * 1024 - 1, "1.0 TiB"},
        {kEiB - 1, "1.0 EiB"},
        {kEiB, "1.0 EiB"},
        {std::numeric_limits<std::uint64_t>::max(), "16.0 EiB"},
    };
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(FormatByteSize(bytes), text) << bytes;
}

}  // namespace
}  // namespace kelvex
