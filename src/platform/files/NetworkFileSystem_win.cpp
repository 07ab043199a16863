#include "platform/files/NetworkFileSystem.h"

#include <windows.h>

#include <cwchar>

#include "platform/windows/WideText.h"

namespace kelvex {

bool IsOnNetworkFileSystem(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return false;
    if (full->starts_with(L"\\\\?\\UNC\\")) return true;
    std::wstring volume(full->size() + 1, L'\0');
    if (!::GetVolumePathNameW(full->c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
        return false;
    }
    // A drive's volume comes back as "\\?\N:\"; the drive type is asked of "N:\", the form
    // every system answers (Wine calls the long form a fixed drive whatever it is).
    volume.resize(std::wcslen(volume.c_str()));
    if (volume.size() == 7 && volume.starts_with(L"\\\\?\\") && volume[5] == L':')
        volume.erase(0, 4);
    return ::GetDriveTypeW(volume.c_str()) == DRIVE_REMOTE;
}

}  // namespace kelvex
