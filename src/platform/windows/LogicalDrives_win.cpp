#include "platform/windows/LogicalDrives.h"

#include <windows.h>

namespace kelvex {

std::vector<RootFolder> ListLogicalDrives() {
    std::vector<RootFolder> drives;
    const DWORD present = ::GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if ((present & (1u << letter)) == 0) continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + letter), L':', L'\\', L'\0'};
        // The folder picker's images are numbered as the system numbers its drive types.
        const UINT type = ::GetDriveTypeW(root);
        if (type < DRIVE_REMOVABLE || type > DRIVE_RAMDISK) continue;
        drives.push_back(RootFolder{std::string{static_cast<char>('A' + letter), ':', '\\'},
                                    static_cast<DriveType>(type)});
    }
    return drives;
}

}  // namespace kelvex
