/*
 * Gives the same read and atomic-write contract through Win32. Paths go through SystemPath first.
 * Writes go to a temporary file beside the real target, which is then moved over the target with
 * write-through. The WriteFault hook can fail the open, each write, the flush and the move,
 * reporting ERROR_WRITE_FAULT. Unlike the POSIX code, old attributes are read only to refuse
 * directories.
 */
#include "platform/WholeFile.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "platform/WideText.h"
#include "platform/WinHandle.h"

namespace kelvex {
namespace {

bool Injected(const WriteFault& fault, WriteStep step) {
    if (!fault || !fault(step)) return false;
    ::SetLastError(ERROR_WRITE_FAULT);
    return true;
}

// Where the bytes must go: the file a link names, so that a linked settings file stays linked.
std::wstring ResolveTarget(const std::wstring& path) {
    // A reparse-point attribute is the only case that is resolved; other files and missing paths
    // are used as given.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // Access 0 with backup semantics opens the entry only to ask for its final path, directories
    // included.
    const WinHandle file(::CreateFileW(path.c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) return path;
    std::wstring resolved(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(
        file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
    // A result as long as the 32768-character buffer means it did not fit, so the unresolved path
    // is used.
    if (length == 0 || length >= resolved.size()) return path;
    resolved.resize(length);
    return resolved;
}

// "dir\.name.tmp-<n>" beside "dir\name". CREATE_NEW makes a clash with any other file
// fail, and then another name is tried.
WinHandle CreateTemporaryBeside(const std::wstring& target, std::wstring& temporaryPath) {
    // With no backslash, npos + 1 wraps to 0: folder is empty and name is the whole target.
    const std::size_t slash = target.rfind(L'\\');
    const std::wstring folder = target.substr(0, slash + 1);
    const std::wstring name = target.substr(slash + 1);
    auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<unsigned long long>(::GetCurrentProcessId()) << 32;
    for (int attempt = 0; attempt < 32; ++attempt) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        temporaryPath = folder + L"." + name + L".tmp-" + std::to_wstring(seed >> 40);
        // Share mode 0 keeps any other opener out while the temporary file is being written.
        WinHandle file(::CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        // Any error other than an existing file ends the search and returns the failed handle.
        if (file.IsOpen() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return WinHandle();
}

bool WriteAll(HANDLE file, std::string_view contents, const WriteFault& fault) {
    while (!contents.empty()) {
        if (Injected(fault, WriteStep::Write)) return false;
        // Each call writes at most 1 MiB so the size fits a DWORD; 3 MiB takes three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(file, contents.data(), chunk, &written, nullptr)) return false;
        contents.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return std::nullopt;
    const WinHandle file(::CreateFileW(full->c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Pipes, consoles and other non-disk handles are refused.
    if (!file.IsOpen() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
    std::string contents;
    char buffer[16384];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) return std::nullopt;
        // A successful read of zero bytes marks the end of the file.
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
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;

    if (Injected(fault, WriteStep::Open)) return false;
    std::wstring temporaryPath;
    bool written = false;
    {
        const WinHandle file = CreateTemporaryBeside(target, temporaryPath);
        if (!file.IsOpen()) return false;
        written = WriteAll(file.Get(), contents, fault) && !Injected(fault, WriteStep::Flush) &&
                  ::FlushFileBuffers(file.Get());
    }
    if (written) {
        written = !Injected(fault, WriteStep::Rename) &&
                  ::MoveFileExW(temporaryPath.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    // The temporary file is deleted after any failure past its creation.
    if (!written) {
        ::DeleteFileW(temporaryPath.c_str());
        return false;
    }
    return true;
}

}  // namespace kelvex
