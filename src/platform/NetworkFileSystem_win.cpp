/*
 * Tells whether a path lies on a network drive, either from its long UNC form or from the drive
 * type of the volume holding it.
 */
#include "platform/NetworkFileSystem.h"

#include <windows.h>

#include "platform/WideText.h"

namespace kelvex {

bool IsOnNetworkFileSystem(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    // A path with no system form counts as local.
    if (!full) return false;
    if (full->starts_with(L"\\\\?\\UNC\\")) return true;
    std::wstring volume(full->size() + 1, L'\0');
    // A volume that cannot be found also counts as local.
    if (!::GetVolumePathNameW(full->c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
        return false;
    }
    return ::GetDriveTypeW(volume.c_str()) == DRIVE_REMOTE;
}

}  // namespace kelvex
