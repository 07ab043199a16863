#pragma once

// POSIX only.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvex {

// The name under which `entry` is tried in the trash at attempt 1, 2, ...: the name itself,
// then numbered, then with a random part, so that any number of equal names find room.
// A name longer than `room` bytes keeps a prefix that fits, a random part and its ending
// after the first dot that leaves a short ending (".prt.12"); never cut inside a UTF-8
// character.
std::string StoredTrashName(std::string_view entry, int attempt, std::size_t room);

}  // namespace kelvex
