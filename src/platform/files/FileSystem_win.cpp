#include "platform/files/FileSystem.h"

#include <windows.h>

#include "platform/trash/RecycleBin.h"
#include "platform/windows/FileAttributes.h"
#include "platform/windows/FileTime.h"
#include "platform/windows/FinalPath.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WinHandle.h"

namespace kelvex {
namespace {

// A name that stays inside the directory it is used in: no separator, no drive or stream
// colon, not "." or "..".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:") == std::string_view::npos;
}

// Opens a directory and holds it open without sharing the right to delete: while the
// handle lives, nobody can rename, remove or replace that folder (nor, on NTFS, any folder
// above it), so the path it was opened by keeps naming it. With `itself`, a reparse point
// is opened as itself and refused, never followed.
WinHandle PinDirectory(const std::wstring& path, bool itself) {
    WinHandle handle(::CreateFileW(
        path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (itself ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle.IsOpen() || !::GetFileInformationByHandle(handle.Get(), &info) ||
        KindOfAttributes(info.dwFileAttributes) != EntryKind::Directory) {
        return WinHandle();
    }
    return handle;
}

class WindowsDirectory final : public IDirectory {
public:
    WindowsDirectory(WinHandle pin, std::wstring path)
        : m_pin(std::move(pin)), m_path(std::move(path)) {
        if (!m_path.ends_with(L'\\')) m_path += L'\\';
    }

    bool List(std::vector<DirEntry>& entries) override {
        entries.clear();
        WIN32_FIND_DATAW data{};
        const HANDLE find =
            ::FindFirstFileExW((m_path + L'*').c_str(), FindExInfoBasic, &data,
                               FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
        bool complete = true;
        do {
            const std::wstring_view wide(data.cFileName);
            if (wide == L"." || wide == L"..") continue;
            // A name with no UTF-8 form could not be named again: it is left alone.
            std::optional<std::string> name = Narrow(wide);
            if (name)
                entries.push_back(
                    DirEntry{std::move(*name), KindOfAttributes(data.dwFileAttributes)});
        } while (::FindNextFileW(find, &data));
        complete = ::GetLastError() == ERROR_NO_MORE_FILES;
        ::FindClose(find);
        if (!complete) entries.clear();
        return complete;
    }

    std::unique_ptr<IDirectory> OpenChild(std::string_view name) override {
        Failure why = Failure::None;
        return TryOpenChild(name, why);
    }

    std::unique_ptr<IDirectory> TryOpenChild(std::string_view name, Failure& why) override {
        const std::optional<std::wstring> path = PathOf(name);
        if (!path) {
            why = Failure::NameTooLong;
            return nullptr;
        }
        ::SetLastError(ERROR_SUCCESS);
        WinHandle pin = PinDirectory(*path, true);
        if (!pin.IsOpen()) {
            // A reparse point or a file in the folder's place leaves no error of the system.
            why = FailureOfWindowsError(::GetLastError());
            if (why == Failure::None) why = Failure::Other;
            return nullptr;
        }
        why = Failure::None;
        return std::make_unique<WindowsDirectory>(std::move(pin), *path);
    }

    std::optional<std::time_t> LastWriteTime(std::string_view name) override {
        const std::optional<std::wstring> path = PathOf(name);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!path || !::GetFileAttributesExW(path->c_str(), GetFileExInfoStandard, &data)) {
            return std::nullopt;
        }
        return FileTimeToTime(data.ftLastWriteTime);
    }

    std::optional<EntryFacts> Facts(std::string_view name) override {
        const std::optional<std::wstring> path = PathOf(name);
        if (!path) return std::nullopt;
        const WinHandle entry(::CreateFileW(
            path->c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        FILE_BASIC_INFO times{};
        if (!entry.IsOpen() || !::GetFileInformationByHandle(entry.Get(), &info) ||
            !::GetFileInformationByHandleEx(entry.Get(), FileBasicInfo, &times, sizeof times)) {
            return std::nullopt;
        }
        // The volume and file index name the file; its change time moves with every write,
        // rename or change of attributes, in 100-nanosecond steps.
        const auto change = times.ChangeTime.QuadPart;
        const FileIdentity identity{info.dwVolumeSerialNumber,
                                    (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                                    change / 10'000'000, (change % 10'000'000) * 100};
        return EntryFacts{identity, (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                          FileTimeToTime(info.ftLastWriteTime)};
    }

    Failure Remove(std::string_view name) override {
        const std::optional<std::wstring> path = PathOf(name);
        if (!path) return Failure::Other;  // not a name of this folder's
        const DWORD attributes = ::GetFileAttributesW(path->c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return FailureOfWindowsError(::GetLastError());
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Failure::NotAFile;
        // A read-only file is made normal first; that also clears hidden, system and archive.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            ::SetFileAttributesW(path->c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        return ::DeleteFileW(path->c_str()) != 0 ? Failure::None
                                                 : FailureOfWindowsError(::GetLastError());
    }

    Failure MoveToTrash(std::string_view name) override {
        const std::optional<std::wstring> wide = IsPlainName(name) ? Widen(name) : std::nullopt;
        if (!wide) return Failure::Other;  // not a name of this folder's
        return MoveToRecycleBin(m_pin.Get(), *wide);
    }

    bool RenameNoReplace(std::string_view from, std::string_view to) override {
        const std::optional<std::wstring> source = PathOf(from);
        const std::optional<std::wstring> target = PathOf(to);
        // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
        return source && target && ::MoveFileExW(source->c_str(), target->c_str(), 0) != 0;
    }

    StorageMedium Medium() override { return MediumOfFolder(m_path); }

    std::optional<FileIdentity> Identity() override {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(m_pin.Get(), &info)) return std::nullopt;
        return FileIdentity{info.dwVolumeSerialNumber,
                            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    }

private:
    std::optional<std::wstring> PathOf(std::string_view name) const {
        if (!IsPlainName(name)) return std::nullopt;
        const std::optional<std::wstring> wide = Widen(name);
        if (!wide) return std::nullopt;
        return m_path + *wide;
    }

    WinHandle m_pin;
    std::wstring m_path;  // long form, ending in '\'
};

class WindowsFileSystem final : public IFileSystem {
public:
    std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) override {
        const std::optional<std::wstring> full = SystemPath(path);
        if (!full) return nullptr;
        WinHandle pin = PinDirectory(*full, false);
        if (!pin.IsOpen()) return nullptr;
        // The folder's own path, not one through a junction that could be pointed elsewhere.
        std::wstring final = FinalPath(pin.Get()).value_or(*full);
        return std::make_unique<WindowsDirectory>(std::move(pin), std::move(final));
    }
};

}  // namespace

IFileSystem& SystemFileSystem() {
    static WindowsFileSystem system;
    return system;
}

}  // namespace kelvex
