#pragma once

// POSIX only.

#include <sys/types.h>

#include "platform/files/Failure.h"
#include "platform/trash/TrashCan.h"

namespace kelvex {

// The home trash ($XDG_DATA_HOME/Trash, by default $HOME/.local/share/Trash) when it is,
// or would be made, on `device`: then `onDevice` is set and the answer says whether `can`
// is usable. Its missing folders are made (mode 0700) from the root down on descriptors;
// the folders the user named may be links, the trash and its files/ and info/ may not be,
// and they must be the user's own (Failure::TrashRefused otherwise).
Failure FindHomeTrash(dev_t device, TrashCan& can, bool& onDevice);

}  // namespace kelvex
