/*
 * Works out whether a drive's disk must seek, and how many processors the process may use.
 * MediumOfFolder maps the folder to its volume and accepts only a plain drive letter on a fixed
 * drive. It then opens that drive's device without access rights and asks the storage driver
 * whether it has a seek penalty. Any refusal along the way gives Unknown.
 */
#include "platform/files/StorageMedium.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cwchar>

#include "platform/windows/WinHandle.h"

namespace kelvex {

StorageMedium MediumOfFolder(const std::wstring& path) {
    // The volume path is never longer than the path it comes from, so its length plus the
    // terminator is room enough.
    std::wstring volume(path.size() + 1, L'\0');
    if (!::GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
        return StorageMedium::Unknown;
    }
    // Drops the unused zeros so that the size checks below see the real length.
    volume.resize(std::wcslen(volume.c_str()));
    // Only a drive's own disk is asked: "\\?\C:\" becomes the device "\\.\C:".
    if (volume.size() != 7 || !volume.starts_with(L"\\\\?\\") || volume[5] != L':') {
        return StorageMedium::Unknown;
    }
    // substr(4) of "\\?\C:\" is "C:\"; removable, network and RAM drives all give Unknown here.
    if (::GetDriveTypeW(volume.substr(4).c_str()) != DRIVE_FIXED) return StorageMedium::Unknown;
    // No access right is needed to ask the driver about its device.
    const WinHandle device(::CreateFileW((L"\\\\.\\" + volume.substr(4, 2)).c_str(), 0,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    if (!device.IsOpen()) return StorageMedium::Unknown;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceSeekPenaltyProperty;
    query.QueryType = PropertyStandardQuery;
    DEVICE_SEEK_PENALTY_DESCRIPTOR answer{};
    DWORD size = 0;
    if (!::DeviceIoControl(device.Get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query,
                           &answer, sizeof answer, &size, nullptr) ||
        size < sizeof answer) {
        return StorageMedium::Unknown;
    }
    // A seek penalty means a spinning disk, and its absence means solid-state storage.
    return answer.IncursSeekPenalty ? StorageMedium::Rotational : StorageMedium::Solid;
}

int UsableProcessors() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // A failed query or an empty mask still gives 1, as the header promises.
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) {
        return 1;
    }
    int count = 0;
    // Each pass clears the lowest set bit, so a mask of 0b1011 takes three passes and counts 3.
    for (; process != 0; process &= process - 1) ++count;
    return std::max(count, 1);
}

}  // namespace kelvex
