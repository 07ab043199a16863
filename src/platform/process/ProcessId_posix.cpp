/*
 * Reports the process id from getpid, widened to unsigned long.
 */
#include "platform/process/ProcessId.h"

#include <unistd.h>

namespace kelvex {

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

}  // namespace kelvex
