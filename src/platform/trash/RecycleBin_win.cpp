#include "platform/trash/RecycleBin.h"

#include <shellapi.h>
#include <sherrors.h>
#include <shobjidl.h>

#include <algorithm>

#include "platform/windows/FinalPath.h"
#include "platform/windows/OpenInFolder.h"
#include "platform/windows/WinHandle.h"

namespace kelvex {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool IsFile(const WinHandle& handle, const BY_HANDLE_FILE_INFORMATION& known) {
    BY_HANDLE_FILE_INFORMATION info{};
    return handle.IsOpen() && ::GetFileInformationByHandle(handle.Get(), &info) &&
           SameFile(info, known);
}

// What `path` names when read by the system's plain-path rules, as the shell reads it.
WinHandle OpenAsTheShellReads(const std::wstring& path) {
    return WinHandle(
        ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// None when the shell, reading `shellPath` its own way, reaches the very file the walk holds.
// Else why not: a folder on the way reads as another (the plain path drops a final dot or
// blank of its name, and Wine's final path of the folder has dropped it already), or the
// file's own name does.
Failure MisreadByTheShell(const std::wstring& shellPath, std::size_t nameLength, HANDLE folder,
                          const BY_HANDLE_FILE_INFORMATION& file) {
    if (IsFile(OpenAsTheShellReads(shellPath), file)) return Failure::None;
    BY_HANDLE_FILE_INFORMATION held{};
    const bool folderReached =
        ::GetFileInformationByHandle(folder, &held) &&
        IsFile(OpenAsTheShellReads(shellPath.substr(0, shellPath.size() - nameLength)), held);
    return folderReached ? Failure::NameNotTaken : Failure::FolderNotTaken;
}

bool SetAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic{};  // times left at zero stay as they are
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// What the shell did: moved the file into the Recycle Bin, or not, and then why not in its
// own words, should the file still be in its folder.
struct ShellAnswer {
    bool recycled = false;
    Failure ifStayed = Failure::NoTrash;
};

// Why a file the shell left in place stayed, from the shell's own error. A deletion for good
// that our sink refused, or that the read-only mark made fail ("access denied"), says what
// any other error says: the file found no Recycle Bin. A file another program holds open is
// the exception.
Failure ReasonItStayed(HRESULT error) {
    if (error == HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) ||
        error == HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION) ||
        error == COPYENGINE_E_SHARING_VIOLATION_SRC) {
        return Failure::InUse;
    }
    return Failure::NoTrash;
}

// Says yes to every move into the Recycle Bin and no to every other deletion: the shell
// deletes for good, without asking when told not to ask, what it cannot recycle (a drive
// without a bin, a network share, a file too big for the bin).
class RecycleOnlySink final : public IFileOperationProgressSink {
public:
    bool recycled = false;
    HRESULT itemResult = S_OK;  // says more than the operation's own

    HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem*) override {
        return (flags & TSF_DELETE_RECYCLE_IF_POSSIBLE) != 0 ? S_OK : E_ABORT;
    }
    HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem*, HRESULT result,
                                             IShellItem* inRecycleBin) override {
        // The item now in the Recycle Bin; none when the file was deleted for good.
        recycled = SUCCEEDED(result) && inRecycleBin != nullptr;
        itemResult = result;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IFileOperationProgressSink) {
            *object = static_cast<IFileOperationProgressSink*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack for the whole operation.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // Nothing else of the operation is ours to judge.
    HRESULT STDMETHODCALLTYPE StartOperations() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE FinishOperations(HRESULT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PreRenameItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostRenameItem(DWORD, IShellItem*, LPCWSTR, HRESULT,
                                             IShellItem*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PreMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PostMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT,
                                           IShellItem*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PreCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PostCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT,
                                           IShellItem*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PreNewItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostNewItem(DWORD, IShellItem*, LPCWSTR, LPCWSTR, DWORD, HRESULT,
                                          IShellItem*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateProgress(UINT, UINT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResetTimer() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PauseTimer() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResumeTimer() override { return S_OK; }
};

// A COM interface pointer, released when it goes out of scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (m_pointer != nullptr) m_pointer->Release();
    }
    Interface* operator->() const { return m_pointer; }
    Interface* Get() const { return m_pointer; }
    void** Out() { return reinterpret_cast<void**>(&m_pointer); }

private:
    Interface* m_pointer = nullptr;
};

class ComApartment {
public:
    ComApartment()
        : m_ours(SUCCEEDED(
              ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (m_ours) ::CoUninitialize();
    }

private:
    bool m_ours;  // a thread already in another apartment keeps it
};

// The shell's file operation with the sink that lets only a recycling deletion happen.
// Nothing when the shell has the interface but not its work (Wine).
std::optional<ShellAnswer> RecycleWithFileOperation(const std::wstring& path) {
    const ComApartment apartment;
    ComPtr<IFileOperation> operation;
    HRESULT result = ::CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL,
                                        IID_IFileOperation, operation.Out());
    if (FAILED(result)) return ShellAnswer{false, ReasonItStayed(result)};
    result = operation->SetOperationFlags(
        FOF_ALLOWUNDO | FOFX_RECYCLEONDELETE | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR |
        FOF_SILENT | FOF_NOERRORUI | FOFX_EARLYFAILURE | FOF_NO_CONNECTED_ELEMENTS);
    if (result == E_NOTIMPL) return std::nullopt;
    ComPtr<IShellItem> item;
    RecycleOnlySink sink;
    DWORD cookie = 0;
    if (SUCCEEDED(result)) {
        result = ::SHCreateItemFromParsingName(path.c_str(), nullptr, IID_IShellItem, item.Out());
    }
    if (SUCCEEDED(result)) result = operation->Advise(&sink, &cookie);
    if (FAILED(result)) return ShellAnswer{false, ReasonItStayed(result)};
    result = operation->DeleteItem(item.Get(), nullptr);
    if (SUCCEEDED(result)) result = operation->PerformOperations();
    BOOL aborted = FALSE;
    if (SUCCEEDED(result) && SUCCEEDED(operation->GetAnyOperationsAborted(&aborted)) && aborted) {
        result = E_ABORT;
    }
    operation->Unadvise(cookie);
    if (FAILED(sink.itemResult)) result = sink.itemResult;
    return ShellAnswer{SUCCEEDED(result) && sink.recycled, ReasonItStayed(result)};
}

// The older call. It cannot be told to leave alone what it cannot recycle.
ShellAnswer RecycleWithOlderCall(const std::wstring& path) {
    std::wstring from = path;
    from.push_back(L'\0');  // a list of names, ended by an empty one
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags =
        FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_NO_CONNECTED_ELEMENTS;
    const int error = ::SHFileOperationW(&operation);
    if (error != 0) return ShellAnswer{false, ReasonItStayed(HRESULT_FROM_WIN32(error))};
    return ShellAnswer{operation.fAnyOperationsAborted == FALSE, Failure::NoTrash};
}

// The older call, on a file guarded while the shell works against what it would do other
// than recycling. Read-only: a deletion for good, which Wine makes without asking of what it
// cannot recycle, fails; a move does not. Read by nobody else: Wine reaches its one Recycle
// Bin, in the home folder, from another file system by a copy and then a deletion of the
// original; the read-only mark fails the deletion but not the copy, which would stay in the
// bin without its record. A copy must read the file, so none is made; a move reads nothing.
ShellAnswer RecycleGuarded(HANDLE folder, std::wstring_view name, HANDLE entry, DWORD attributes,
                           const std::wstring& shellPath) {
    const WinHandle unread =
        OpenInFolder(folder, name, FILE_READ_DATA, FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!unread.IsOpen()) return ShellAnswer{false, FailureOfWindowsError(::GetLastError())};
    const bool guarded = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    if (guarded && !SetAttributes(entry, attributes | FILE_ATTRIBUTE_READONLY)) {
        return ShellAnswer{false, FailureOfWindowsError(::GetLastError())};
    }
    const ShellAnswer answer = RecycleWithOlderCall(shellPath);
    // The handle follows the file wherever it went.
    if (guarded) SetAttributes(entry, attributes);
    return answer;
}

}  // namespace

std::optional<std::wstring> ShellPathOf(std::wstring_view folder, std::wstring_view name) {
    std::wstring path;
    std::size_t firstPart = 0;  // where the parts to check begin
    if (folder.starts_with(kLongUncPrefix)) {
        path = L"\\\\";
        path += folder.substr(kLongUncPrefix.size());
        firstPart = 2;
    } else if (folder.starts_with(kLongPrefix) && folder.size() > kLongPrefix.size() + 1 &&
               folder[kLongPrefix.size() + 1] == L':') {
        path = folder.substr(kLongPrefix.size());
    } else {
        return std::nullopt;
    }
    if (!path.ends_with(L'\\')) path += L'\\';
    path += name;
    if (path.size() >= MAX_PATH || path.find_first_of(L"*?\"<>|") != std::wstring::npos) {
        return std::nullopt;
    }
    for (std::size_t start = firstPart; start <= path.size();) {
        const std::size_t end = std::min(path.find(L'\\', start), path.size());
        const std::wstring_view part(path.data() + start, end - start);
        if (part.empty() || part.ends_with(L'.') || part.ends_with(L' ')) return std::nullopt;
        start = end + 1;
    }
    return path;
}

Failure MoveToRecycleBin(HANDLE folder, std::wstring_view name) {
    // The file itself, never what a link points to, and never a folder. Only the rights to
    // read and set attributes: they take no part in sharing, so the shell's own opening of
    // the file is never refused because of this handle.
    const WinHandle entry =
        OpenInFolder(folder, name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll);
    BY_HANDLE_FILE_INFORMATION before{};
    if (!entry.IsOpen() || !::GetFileInformationByHandle(entry.Get(), &before)) {
        return FailureOfWindowsError(::GetLastError());
    }
    if ((before.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
        0) {
        return Failure::NotAFile;
    }
    // A folder whose own path cannot be told cannot be named to the shell either.
    std::optional<std::wstring> folderPath = FinalPath(folder);
    if (!folderPath) return Failure::FolderNotTaken;
    if (!folderPath->ends_with(L'\\')) *folderPath += L'\\';
    const std::optional<std::wstring> shellPath = ShellPathOf(*folderPath, name);
    if (!shellPath) {
        if (folderPath->size() + name.size() >= MAX_PATH + kLongPrefix.size()) {
            return Failure::PathTooLongForTrash;
        }
        return name.ends_with(L'.') || name.ends_with(L' ') ? Failure::NameNotTaken
                                                            : Failure::FolderNotTaken;
    }
    const Failure misread = MisreadByTheShell(*shellPath, name.size(), folder, before);
    if (misread != Failure::None) return misread;

    std::optional<ShellAnswer> answer = RecycleWithFileOperation(*shellPath);
    if (!answer) {
        answer = RecycleGuarded(folder, name, entry.Get(), before.dwFileAttributes, *shellPath);
    }

    // A file the shell deleted may still show under its name until the last handle to it
    // is closed: it did not stay, and it is not in the bin.
    FILE_STANDARD_INFO standard{};
    if (::GetFileInformationByHandleEx(entry.Get(), FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending) {
        return Failure::Other;
    }
    // Whatever the shell said, the folder tells whether the file is still there.
    if (IsFile(OpenInFolder(folder, name, FILE_READ_ATTRIBUTES, kShareAll), before)) {
        return answer->ifStayed;
    }
    return answer->recycled ? Failure::None : Failure::Other;
}

}  // namespace kelvex
