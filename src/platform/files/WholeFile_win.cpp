/*
 * Windows reading and atomic saving of whole files. WriteFileAtomically widens the path with
 * SystemPath and follows a reparse point with ResolveTarget. It then clears temporaries that
 * killed saves left behind and creates a new uniquely named one beside the target with
 * CreateTemporaryBeside. WriteAll fills it, it is flushed and closed, and MoveFileExW puts it over
 * the target. The WriteFault is asked before each step, and any failure after the temporary exists
 * deletes it.
 */
#include "platform/files/WholeFile.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "platform/windows/FileTime.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WinHandle.h"

namespace kelvex {
namespace {

// Age in seconds after which a leftover temporary counts as abandoned, whatever became of its
// writer.
constexpr std::time_t kStaleAfterSeconds = 60;

// True when the id names no process, or names one that has already exited; a denied open counts as
// alive, so a running save's file is kept.
bool IsProcessGone(DWORD id) {
    const WinHandle process(::OpenProcess(SYNCHRONIZE, FALSE, id));
    if (!process.IsOpen()) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
}

// Sets the last error as a refusing system would, so the caller sees an ordinary failure.
bool Injected(const WriteFault& fault, WriteStep step) {
    if (!fault || !fault(step)) return false;
    ::SetLastError(ERROR_WRITE_FAULT);
    return true;
}

// Where the bytes must go: the file a link names, so that a linked settings file stays linked.
std::wstring ResolveTarget(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // Opening the name without asking for the reparse point itself follows it to the file it
    // names. No access right is requested because only the final name is queried.
    const WinHandle file(
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) return path;
    // Room for the longest path the system allows. When the buffer is too small the call returns
    // the size it needs, so a result at or past the size is refused.
    std::wstring resolved(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(
        file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= resolved.size()) return path;
    resolved.resize(length);
    return resolved;
}

// "dir\.name.tmp-<pid>-<n>" beside "dir\name". CREATE_NEW makes a clash with any other file
// fail, and then another name is tried.
WinHandle CreateTemporaryBeside(const std::wstring& target, std::wstring& temporaryPath) {
    // With no backslash, npos + 1 wraps to 0: the folder is empty and the name is the whole
    // target.
    const std::size_t slash = target.rfind(L'\\');
    const std::wstring folder = target.substr(0, slash + 1);
    const std::wstring name = target.substr(slash + 1);
    auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<unsigned long long>(::GetCurrentProcessId()) << 32;
    for (int attempt = 0; attempt < 32; ++attempt) {
        // One linear congruential step per attempt; seed >> 40 keeps 24 bits, so the suffix is
        // below 16777216.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        temporaryPath = folder + L"." + name + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) +
                        L"-" + std::to_wstring(seed >> 40);
        WinHandle file(::CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        // Any error other than a name clash ends the tries with an empty handle, and so do 32
        // clashes in a row.
        if (file.IsOpen() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return WinHandle();
}

bool WriteAll(HANDLE file, std::string_view contents, const WriteFault& fault) {
    while (!contents.empty()) {
        if (Injected(fault, WriteStep::Write)) return false;
        // WriteFile takes a DWORD count, so each call writes at most 1 MiB. A short write leaves
        // the rest for the next pass.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(file, contents.data(), chunk, &written, nullptr)) return false;
        contents.remove_prefix(written);
    }
    return true;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder, std::string_view name) {
    const std::optional<std::wstring> path = SystemPath(folder);
    const std::optional<std::wstring> pattern = Widen(TemporaryPrefix(name) + "*");
    if (!path || !pattern) return;
    // Adds a trailing backslash when it is missing, so that found names can be appended directly.
    const std::wstring base = path->ends_with(L'\\') ? *path : *path + L'\\';
    WIN32_FIND_DATAW data{};
    const HANDLE find = ::FindFirstFileExW((base + *pattern).c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    const std::string prefix = TemporaryPrefix(name);
    const std::time_t now = std::time(nullptr);
    do {
        // The system's pattern ignores letter case; ours does not.
        const std::optional<std::string> entry = Narrow(data.cFileName);
        if (!entry || !entry->starts_with(prefix)) continue;
        const std::optional<long> writer =
            TemporaryWriter(std::string_view(*entry).substr(prefix.size()));
        if (!writer) continue;  // not a name we make
        // Only plain files are deleted: a folder or link whose name matches is left alone.
        if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0) {
            continue;
        }
        // A save in progress renames its file within moments; one that is older, or whose
        // writer is gone, was left by a save that never finished.
        const auto pid = static_cast<DWORD>(*writer);
        // A name without a pid yields 0, so only its age can mark it stale, and this process's own
        // files are likewise judged by age alone.
        const bool old = now - FileTimeToTime(data.ftLastWriteTime) > kStaleAfterSeconds;
        const bool writerGone = pid > 0 && pid != ::GetCurrentProcessId() && IsProcessGone(pid);
        if (old || writerGone) ::DeleteFileW((base + data.cFileName).c_str());
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return std::nullopt;
    const WinHandle file(::CreateFileW(full->c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Anything that is not a disk file, such as a pipe or a device, is refused.
    if (!file.IsOpen() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
    std::string contents;
    char buffer[16384];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) return std::nullopt;
        // A successful read of zero bytes marks the end, so an empty file gives an empty string.
        if (count == 0) return contents;
        contents.append(buffer, count);
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         const WriteFault& fault) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return false;
    const std::wstring target = ResolveTarget(*full);
    const DWORD old = ::GetFileAttributesW(target.c_str());
    // A folder at the target cannot be replaced; a missing target simply gets a new file.
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;

    const std::size_t slash = target.rfind(L'\\');
    if (const std::optional<std::string> folder = Narrow(target.substr(0, slash + 1)),
        name = Narrow(target.substr(slash + 1));
        folder && name) {
        // Runs only when both parts narrow, and the save goes on either way. It runs before the
        // Open fault is asked, so an injected Open failure still clears old temporaries.
        RemoveStaleTemporaries(*folder, *name);
    }

    if (Injected(fault, WriteStep::Open)) return false;
    std::wstring temporaryPath;
    bool written = false;
    {
        // The block ends this handle before the move, because the temporary was opened with no
        // sharing.
        const WinHandle file = CreateTemporaryBeside(target, temporaryPath);
        if (!file.IsOpen()) return false;
        // Short-circuiting keeps the steps in order: a failed write skips both the Flush fault and
        // the flush.
        written = WriteAll(file.Get(), contents, fault) && !Injected(fault, WriteStep::Flush) &&
                  ::FlushFileBuffers(file.Get());
    }
    if (written) {
        // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on the disk.
        written = !Injected(fault, WriteStep::Rename) &&
                  ::MoveFileExW(temporaryPath.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!written) {
        ::DeleteFileW(temporaryPath.c_str());
        return false;
    }
    return true;
}

}  // namespace kelvex
