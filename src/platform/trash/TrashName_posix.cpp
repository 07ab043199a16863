#include "platform/trash/TrashName.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace kelvex {
namespace {

// Tries with a number before those with a random part: the numbered names are the ones a
// user expects, the random ones keep many equal names from probing every number.
constexpr int kNumberedAttempts = 9;
constexpr std::size_t kLongestEnding = 32;

std::string RandomPart() {
    static constexpr char kHex[] = "0123456789abcdef";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t bits = generator();
    std::string part(8, '0');
    for (char& digit : part) {
        digit = kHex[bits & 0xf];
        bits >>= 4;
    }
    return part;
}

// The ending kept when a name is cut: from the first dot that leaves at most
// kLongestEnding bytes, not the leading dot of a hidden name.
std::string_view EndingOf(std::string_view entry) {
    const std::size_t from = entry.size() > kLongestEnding ? entry.size() - kLongestEnding : 1;
    const std::size_t dot = entry.find('.', from);
    return dot == std::string_view::npos ? std::string_view() : entry.substr(dot);
}

}  // namespace

std::string StoredTrashName(std::string_view entry, int attempt, std::size_t room) {
    std::string tail;
    if (attempt > kNumberedAttempts) {
        tail = "." + RandomPart();
    } else if (attempt > 1) {
        tail = "." + std::to_string(attempt);
    }
    if (entry.size() + tail.size() <= room) return std::string(entry) + tail;

    // Too long for its record's name: a prefix, a random part and the ending.
    const std::string marker = "~" + RandomPart();
    if (room <= marker.size()) return marker.substr(1, room);
    std::string_view ending = EndingOf(entry);
    if (ending.size() + marker.size() >= room) ending = {};
    std::size_t keep = room - marker.size() - ending.size();
    keep = std::min(keep, entry.size() - ending.size());
    // Back to the start of a UTF-8 character (continuation bytes are 10xxxxxx).
    for (int step = 0;
         step < 3 && keep > 0 && (static_cast<unsigned char>(entry[keep]) & 0xc0) == 0x80; ++step) {
        --keep;
    }
    return std::string(entry.substr(0, keep)) + marker + std::string(ending);
}

}  // namespace kelvex
