#pragma once

namespace kelvex {

// The id the system gave this process.
unsigned long CurrentProcessId();

}  // namespace kelvex
