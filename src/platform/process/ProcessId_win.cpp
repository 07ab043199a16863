/*
 * Reports the process id from GetCurrentProcessId, already an unsigned long.
 */
#include "platform/process/ProcessId.h"

#include <windows.h>

namespace kelvex {

unsigned long CurrentProcessId() { return ::GetCurrentProcessId(); }

}  // namespace kelvex
