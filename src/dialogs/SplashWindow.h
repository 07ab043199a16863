#pragma once

#include <chrono>

namespace kelvex {

// The splash picture shown after a command closes by itself after this long, or at the first
// left click on it.
inline constexpr std::chrono::milliseconds kSplashShowsFor{3000};

}  // namespace kelvex
