#include "platform/process/DescriptorRoom.h"

namespace kelvex {

// Handles are limited only by memory there: room for a wide walk's folders.
int FreeDescriptors() { return 4096; }

}  // namespace kelvex
