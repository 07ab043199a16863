#pragma once

#include <cstdio>
#include <cstdlib>

namespace kelvex::fuzz {

// Stops the fuzzer at the first broken rule, naming where it was checked.
inline void Check(bool condition, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}

}  // namespace kelvex::fuzz
