#pragma once

namespace kelvex {

// How many more files and folders this process may hold open at once.
int FreeDescriptors();

}  // namespace kelvex
