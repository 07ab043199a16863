/*
 * Implements PrivateFolder and PrivateFile on Windows handles and long-form paths. Open makes the
 * base and its parents with CreateDirectoryW, then makes and opens each own folder with
 * HoldFolder, keeping every such handle open without delete sharing. Files are then reached by
 * joining a checked name to the stored long path in Handle::PathOf, opened with
 * FILE_FLAG_OPEN_REPARSE_POINT so that a link is seen as itself and refused. Errors come from
 * GetLastError through PrivateFailureOfError.
 */
#include "platform/files/PrivateFolder.h"

#include <windows.h>

#include "platform/windows/WideText.h"
#include "platform/windows/WinHandle.h"

namespace kelvex {
namespace {

// Others may read and write in the folders we hold, but never rename or remove them: the
// paths we build from them stay theirs.
constexpr DWORD kHeldSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// CREATE_NEW fails with ERROR_FILE_EXISTS and CreateDirectoryW with ERROR_ALREADY_EXISTS; both
// mean Exists.
PrivateFailure PrivateFailureOfError(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return PrivateFailure::Exists;
        case ERROR_DIRECTORY:
            return PrivateFailure::NotAFolder;
        case ERROR_CANT_ACCESS_FILE:  // a link Windows will not open as the link
            return PrivateFailure::Link;
        default:
            return PrivateFailureOf(FailureOfWindowsError(error));
    }
}

PrivateFailure LastFailure() { return PrivateFailureOfError(::GetLastError()); }

// A name of one step below a folder, as Windows takes it whole.
bool IsPlainName(std::string_view name) {
    // Windows drops a trailing dot or blank from a name, so "a." would reach "a". The
    // ten-character view holds the reserved characters and NUL, which the literal alone would cut
    // off.
    return !name.empty() && name != "." && name != ".." && !name.ends_with('.') &&
           !name.ends_with(' ') &&
           name.find_first_of(std::string_view("\\/:*?\"<>|\0", 10)) == std::string_view::npos;
}

bool IsAbsolute(std::string_view path) {
    // A drive letter with a separator, as "C:\x", or a leading double backslash for UNC and
    // long-form paths; "C:x" has no separator at index 2 and is refused.
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return drive || path.starts_with("\\\\");
}

// The entry at `path` itself, a link as the link.
WinHandle OpenEntry(const std::wstring& path, DWORD access, DWORD sharing) {
    // FILE_FLAG_BACKUP_SEMANTICS allows opening a folder, and FILE_FLAG_OPEN_REPARSE_POINT opens a
    // link itself rather than its target.
    return WinHandle(::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                   nullptr));
}

// Makes the folder at `path` when it is missing, then holds it: not a link, a folder.
PrivateFailure HoldFolder(const std::wstring& path, WinHandle& held) {
    // A file of that name also gives ERROR_ALREADY_EXISTS, so the attribute tests below tell a
    // folder from anything else.
    if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return LastFailure();
    }
    held = OpenEntry(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, kHeldSharing);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!held.IsOpen() || !::GetFileInformationByHandle(held.Get(), &info)) return LastFailure();
    // The reparse test comes first because a link to a folder carries the directory attribute as
    // well.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return PrivateFailure::Link;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return PrivateFailure::NotAFolder;
    return PrivateFailure::None;
}

}  // namespace

struct PrivateFile::Handle {
    WinHandle file;
};

struct PrivateFolder::Handle {
    std::vector<WinHandle> held;  // every folder of ours, so that none is swapped meanwhile
    std::wstring path;            // the long form of the last

    // Nothing for a name IsPlainName rejects or Widen cannot convert; otherwise the held path, a
    // backslash and the name.
    std::optional<std::wstring> PathOf(std::string_view name) const {
        const std::optional<std::wstring> wide = IsPlainName(name) ? Widen(name) : std::nullopt;
        return wide ? std::optional(path + L"\\" + *wide) : std::nullopt;
    }
};

PrivateFile::PrivateFile() = default;
PrivateFile::PrivateFile(PrivateFile&&) noexcept = default;
PrivateFile& PrivateFile::operator=(PrivateFile&&) noexcept = default;
PrivateFile::~PrivateFile() = default;

bool PrivateFile::IsOpen() const { return m_handle && m_handle->file.IsOpen(); }

PrivateFailure PrivateFile::Append(std::string_view text) {
    if (!IsOpen()) return PrivateFailure::Other;
    while (!text.empty()) {
        // WriteFile takes a DWORD count, so the text goes in pieces of at most 1 << 20 = 1048576
        // bytes, and a short write loops on the rest.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(m_handle->file.Get(), text.data(), chunk, &written, nullptr)) {
            return LastFailure();
        }
        // A write of zero bytes for a non-empty request is taken as no room left.
        if (written == 0) return PrivateFailure::DiskFull;
        text.remove_prefix(written);
    }
    return PrivateFailure::None;
}

PrivateFailure PrivateFile::Sync() {
    if (!IsOpen()) return PrivateFailure::Other;
    return ::FlushFileBuffers(m_handle->file.Get()) ? PrivateFailure::None : LastFailure();
}

PrivateFailure PrivateFile::Close() {
    // Windows reports a write error at the write or at FlushFileBuffers, not at the close.
    m_handle.reset();
    return PrivateFailure::None;
}

PrivateFolder::PrivateFolder() = default;
PrivateFolder::PrivateFolder(PrivateFolder&&) noexcept = default;
PrivateFolder& PrivateFolder::operator=(PrivateFolder&&) noexcept = default;
PrivateFolder::~PrivateFolder() = default;

PrivateFailure PrivateFolder::Open(const std::string& base, const std::vector<std::string>& own,
                                   PrivateFolder& folder) {
    // Never the current directory, nor a folder found from it.
    const std::optional<std::wstring> wideBase = IsAbsolute(base) ? SystemPath(base) : std::nullopt;
    // A relative base, or one SystemPath cannot convert, has no place to start from.
    if (!wideBase) return PrivateFailure::NoPlace;
    // The base and its missing parents: CreateDirectoryW makes one step at a time.
    std::wstring path = *wideBase;
    while (path.size() > 4 && path.back() == L'\\') path.pop_back();
    // Searching from index 7 passes over a "\\?\N:\" root. Each parent on the way is made with its
    // failure ignored; the CreateDirectoryW of the whole path below decides.
    for (std::size_t slash = path.find(L'\\', 7); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1)) {
        ::CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    }
    if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return LastFailure();
    }
    // The handle is built locally and moved into folder only at the end, so a failure leaves
    // folder as it was and closes the handles already held.
    auto handle = std::make_unique<Handle>();
    std::string shown = base;
    for (const std::string& name : own) {
        const std::optional<std::wstring> wide = IsPlainName(name) ? Widen(name) : std::nullopt;
        if (!wide) return PrivateFailure::Other;
        // path grows one own name per pass, so each HoldFolder works one level below the folder
        // held before it.
        path += L"\\" + *wide;
        WinHandle held;
        if (const PrivateFailure failure = HoldFolder(path, held);
            failure != PrivateFailure::None) {
            return failure;
        }
        handle->held.push_back(std::move(held));
        // shown keeps base as the caller wrote it, adding a backslash only when base does not
        // already end in a separator.
        if (!shown.ends_with('\\') && !shown.ends_with('/')) shown += '\\';
        shown += name;
    }
    // Only the long path is kept for PathOf; the base itself is made but not held.
    handle->path = path;
    folder.m_handle = std::move(handle);
    folder.m_path = std::move(shown);
    return PrivateFailure::None;
}

const std::string& PrivateFolder::Path() const { return m_path; }

PrivateFailure PrivateFolder::Create(std::string_view name, PrivateFile& file) {
    // PathOf refuses a name that is not plain, so the file stays directly in the last held folder.
    const std::optional<std::wstring> path = m_handle ? m_handle->PathOf(name) : std::nullopt;
    if (!path) return PrivateFailure::Other;
    // CREATE_NEW makes a file that is there already, a link among them, a failure.
    WinHandle made(::CreateFileW(path->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!made.IsOpen()) return LastFailure();
    file.m_handle = std::make_unique<PrivateFile::Handle>(PrivateFile::Handle{std::move(made)});
    return PrivateFailure::None;
}

std::optional<std::vector<std::string>> PrivateFolder::FileNames() const {
    if (!m_handle) return std::nullopt;
    WIN32_FIND_DATAW found{};
    // FindExInfoBasic leaves out the short 8.3 names.
    HANDLE search = ::FindFirstFileExW((m_handle->path + L"\\*").c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::string> names;
    do {
        constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        // continue in a do-while goes on to the FindNextFileW test, so skipped entries still
        // advance; folders, "." and "..", and links of any kind are left out.
        if ((found.dwFileAttributes & kNotAFile) != 0) continue;
        // A name Narrow cannot convert is left out of the list.
        if (std::optional<std::string> name = Narrow(found.cFileName)) {
            names.push_back(std::move(*name));
        }
    } while (::FindNextFileW(search, &found));
    // The loop's end is a normal one only when the last error is ERROR_NO_MORE_FILES; any other
    // error gives nothing rather than a partial list.
    const bool whole = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    return whole ? std::optional(std::move(names)) : std::nullopt;
}

PrivateFailure PrivateFolder::Remove(std::string_view name) {
    const std::optional<std::wstring> path = m_handle ? m_handle->PathOf(name) : std::nullopt;
    if (!path) return PrivateFailure::Other;
    // DeleteFileW removes a link itself, not its target, and fails on a folder.
    return ::DeleteFileW(path->c_str()) ? PrivateFailure::None : LastFailure();
}

std::optional<std::string> PrivateFolder::Read(std::string_view name) const {
    const std::optional<std::wstring> path = m_handle ? m_handle->PathOf(name) : std::nullopt;
    if (!path) return std::nullopt;
    // The entry is opened as itself, so a link shows its reparse attribute below and is refused
    // instead of its target being read.
    const WinHandle file = OpenEntry(*path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    BY_HANDLE_FILE_INFORMATION info{};
    constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (!file.IsOpen() || !::GetFileInformationByHandle(file.Get(), &info) ||
        (info.dwFileAttributes & kNotAFile) != 0) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        // Reads 64 KiB at a time until ReadFile reports 0 bytes, the end of the file; a failed
        // read drops what was read.
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, got);
    }
}

}  // namespace kelvex
