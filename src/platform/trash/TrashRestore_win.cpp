/*
 * Puts an entry of a Recycle Bin folder back where its record says it came from. RestoreFromTrash
 * checks the bin folder and the "$R" name, reads the matching "$I" record with ReadRecord, takes
 * the original path out with PathInRecord, then makes any missing folders on the way and moves the
 * entry there without replacing anything. Folders made on the way are removed again, newest first,
 * on every failure after they were made. The record is deleted only after the move worked, and a
 * failed deletion is reported through recordLeft, not as a failure.
 */
#include "platform/trash/TrashRestore.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/windows/WideText.h"
#include "platform/windows/WinHandle.h"

namespace kelvex {
namespace {

// A Recycle Bin record ("$I" beside the entry's "$R" name): a version (1 or 2), the size
// and the deletion time (8 bytes each), then the original path in UTF-16: 260 characters
// in version 1, a character count (4 bytes) and the path ended by a NUL in version 2.
constexpr std::size_t kHeader = 24;
// ReadRecord asks for one byte more than this, so a longer file shows up as got > kLongestRecord
// and is refused.
constexpr std::size_t kLongestRecord = 1 << 17;

RestoreResult Refused(RestoreFailure failure, std::string path = {}) {
    return RestoreResult{failure, Failure::None, std::move(path), false};
}

RestoreResult SystemFailure(DWORD error, std::string path) {
    return RestoreResult{RestoreFailure::Failed, FailureOfWindowsError(error), std::move(path),
                         false};
}

// Builds the number from the highest byte down: bytes 02 01 at size 2 give 0x01, then 0x0102 =
// 258. Callers check beforehand that the bytes exist.
std::uint64_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The original path a record holds; nothing for any other bytes.
std::optional<std::wstring> PathInRecord(const std::string& record) {
    if (record.size() < kHeader) return std::nullopt;
    const std::uint64_t version = LittleEndian(record, 0, 8);
    std::size_t start = kHeader;
    std::size_t characters = 260;
    if (version == 2) {
        if (record.size() < kHeader + 4) return std::nullopt;
        characters = static_cast<std::size_t>(LittleEndian(record, kHeader, 4));
        start += 4;
    } else if (version != 1) {
        return std::nullopt;
    }
    // A count of zero is refused, and the bytes must hold every character at two bytes each: count
    // 10 in version 2 needs 28 + 20 = 48 bytes.
    if (characters == 0 || record.size() < start + characters * 2) return std::nullopt;
    std::wstring path(characters, L'\0');
    for (std::size_t i = 0; i < characters; ++i) {
        path[i] = static_cast<wchar_t>(LittleEndian(record, start + 2 * i, 2));
    }
    // The path ends at its first NUL, so the NULs after a shorter path in the fixed 260 characters
    // are dropped.
    path.resize(path.find(L'\0') == std::wstring::npos ? characters : path.find(L'\0'));
    // Only a drive path such as C:\a or one starting with two backslashes is taken; "C:a" or "a\b"
    // gives nothing.
    const bool absolute = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    if (!absolute && !path.starts_with(L"\\\\")) return std::nullopt;
    return path;
}

// Opens the record itself even when it is a reparse point and reads it in one ReadFile call;
// `error` is the open's error, and ERROR_SUCCESS once the open worked, even when the read then
// fails.
std::optional<std::string> ReadRecord(const std::wstring& path, DWORD& error) {
    const WinHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen()) {
        error = ::GetLastError();
        return std::nullopt;
    }
    error = ERROR_SUCCESS;
    std::string bytes(kLongestRecord + 1, '\0');
    DWORD got = 0;
    if (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
        got > kLongestRecord) {
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

bool Exists(const std::wstring& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

RestoreResult RestoreFromTrash(const std::string& trash, std::string_view storedName,
                               const std::optional<std::string>& expectedPath) {
    const std::optional<std::wstring> folder = SystemPath(trash);
    // A trash path that SystemPath cannot turn gets the same refusal as a missing folder.
    const DWORD attributes = folder ? AttributesOf(*folder) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return Refused(RestoreFailure::TrashRefused);
    }
    const std::optional<std::wstring> name = Widen(storedName);
    // The name must be "$R" and at least one more character, with no separator or colon; its
    // record swaps "$R" for "$I", so "$RAB1.txt" pairs with "$IAB1.txt".
    if (!name || name->size() < 3 || !name->starts_with(L"$R") ||
        name->find_first_of(L"\\/:") != std::wstring::npos) {
        return Refused(RestoreFailure::GoneFromTrash);
    }
    const std::wstring entry = *folder + L"\\" + *name;
    const std::wstring recordPath = *folder + L"\\$I" + name->substr(2);

    DWORD error = ERROR_SUCCESS;
    const std::optional<std::string> record = ReadRecord(recordPath, error);
    if (!record) {
        // Only a missing file or folder counts as a missing record; any other open error gives
        // RecordUnreadable.
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return Refused(missing ? RestoreFailure::RecordMissing : RestoreFailure::RecordUnreadable);
    }
    const std::optional<std::wstring> original = PathInRecord(*record);
    const std::optional<std::string> shown = original ? Narrow(*original) : std::nullopt;
    if (!shown) return Refused(RestoreFailure::RecordUnreadable);
    // The expected path must match the record's UTF-8 text exactly, letter case included.
    if (expectedPath && *expectedPath != *shown) return Refused(RestoreFailure::NotThePath, *shown);
    // The entry is checked only after the record is read, so even this refusal can name the path.
    if (!Exists(entry)) return Refused(RestoreFailure::GoneFromTrash, *shown);
    const std::optional<std::wstring> target = SystemPath(*shown);
    if (!target) return Refused(RestoreFailure::RecordUnreadable, *shown);

    // The folders on the way, made again where they are missing; never through a junction.
    std::vector<std::wstring> made;
    // Removes the folders made here, newest first, so each child goes before its parent.
    const auto unmake = [&] {
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::RemoveDirectoryW(it->c_str());
    };
    const std::size_t last = target->find_last_of(L'\\');
    // Each backslash from index 7 up to the last one ends a folder to check, never the entry's own
    // name: for \\?\C:\a\b\f.txt the steps are \\?\C:\a and \\?\C:\a\b.
    for (std::size_t slash = target->find(L'\\', 7); slash != std::wstring::npos && slash <= last;
         slash = target->find(L'\\', slash + 1)) {
        const std::wstring step = target->substr(0, slash);
        const DWORD stepAttributes = AttributesOf(step);
        // A step whose attributes cannot be read, for any reason, is created.
        if (stepAttributes == INVALID_FILE_ATTRIBUTES) {
            if (!::CreateDirectoryW(step.c_str(), nullptr)) {
                const DWORD failed = ::GetLastError();
                unmake();
                return SystemFailure(failed, *shown);
            }
            made.push_back(step);
        } else if ((stepAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            unmake();
            return Refused(RestoreFailure::FolderIsLink, *shown);
        } else if ((stepAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            unmake();
            return Refused(RestoreFailure::PathTaken, *shown);
        }
    }
    // Without MOVEFILE_REPLACE_EXISTING nothing is replaced, and without
    // MOVEFILE_COPY_ALLOWED nothing is copied.
    if (!::MoveFileExW(entry.c_str(), target->c_str(), 0)) {
        // The error is read before unmake, whose RemoveDirectoryW calls could change it.
        const DWORD failed = ::GetLastError();
        unmake();
        // Both codes for an existing target mean PathTaken.
        if (failed == ERROR_ALREADY_EXISTS || failed == ERROR_FILE_EXISTS) {
            return Refused(RestoreFailure::PathTaken, *shown);
        }
        if (failed == ERROR_NOT_SAME_DEVICE)
            return Refused(RestoreFailure::OtherFileSystem, *shown);
        return SystemFailure(failed, *shown);
    }
    // From here the made folders stay, since the entry now sits in them.
    RestoreResult result{RestoreFailure::None, Failure::None, *shown, false};
    result.recordLeft = !::DeleteFileW(recordPath.c_str());
    return result;
}

}  // namespace kelvex
