#include "platform/RecycleBin.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdint>

#include "platform/FinalPath.h"
#include "platform/WinHandle.h"

namespace kelvex {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// Only the rights to read and set attributes: they take no part in sharing, so the shell's
// own opening of the file is never refused because of this handle.
WinHandle OpenEntry(const std::wstring& path) {
    return WinHandle(::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool SetAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic{};  // times left at zero stay as they are
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Says yes to every move into the Recycle Bin and no to every other deletion: the shell
// deletes for good, without asking when told not to ask, what it cannot recycle (a drive
// without a bin, a network share, a file too big for the bin).
class RecycleOnlySink final : public IFileOperationProgressSink {
public:
    bool recycled = false;

    HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem*) override {
        return (flags & TSF_DELETE_RECYCLE_IF_POSSIBLE) != 0 ? S_OK : E_ABORT;
    }
    HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem*, HRESULT result,
                                             IShellItem* inRecycleBin) override {
        // The item now in the Recycle Bin; none when the file was deleted for good.
        recycled = SUCCEEDED(result) && inRecycleBin != nullptr;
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

enum class ShellAnswer : std::uint8_t { Recycled, NotRecycled, NotImplemented };

// The shell's file operation with the sink that lets only a recycling deletion happen.
ShellAnswer RecycleWithFileOperation(const std::wstring& path) {
    const ComApartment apartment;
    ComPtr<IFileOperation> operation;
    if (FAILED(::CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_IFileOperation,
                                  operation.Out()))) {
        return ShellAnswer::NotRecycled;
    }
    const HRESULT flagged = operation->SetOperationFlags(
        FOF_ALLOWUNDO | FOFX_RECYCLEONDELETE | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR |
        FOF_SILENT | FOF_NOERRORUI | FOFX_EARLYFAILURE | FOF_NO_CONNECTED_ELEMENTS);
    // A shell that has the interface but not its work (Wine) takes the older call.
    if (flagged == E_NOTIMPL) return ShellAnswer::NotImplemented;
    ComPtr<IShellItem> item;
    RecycleOnlySink sink;
    DWORD cookie = 0;
    if (FAILED(flagged) ||
        FAILED(::SHCreateItemFromParsingName(path.c_str(), nullptr, IID_IShellItem, item.Out())) ||
        FAILED(operation->Advise(&sink, &cookie))) {
        return ShellAnswer::NotRecycled;
    }
    BOOL aborted = FALSE;
    const bool done = SUCCEEDED(operation->DeleteItem(item.Get(), nullptr)) &&
                      SUCCEEDED(operation->PerformOperations()) &&
                      SUCCEEDED(operation->GetAnyOperationsAborted(&aborted)) && !aborted;
    operation->Unadvise(cookie);
    return done && sink.recycled ? ShellAnswer::Recycled : ShellAnswer::NotRecycled;
}

// The older call. It cannot be told to leave alone what it cannot recycle, so the caller
// makes the file read-only first: a deletion then fails, while a move into the bin does not.
bool RecycleWithOlderCall(const std::wstring& path) {
    std::wstring from = path;
    from.push_back(L'\0');  // a list of names, ended by an empty one
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags =
        FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_NO_CONNECTED_ELEMENTS;
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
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
    std::optional<std::wstring> folderPath = FinalPath(folder);
    if (!folderPath) return FailureOfWindowsError(::GetLastError());
    if (!folderPath->ends_with(L'\\')) *folderPath += L'\\';
    const std::wstring longPath = *folderPath + std::wstring(name);

    // The file itself, never what a link points to, and never a folder.
    const WinHandle entry = OpenEntry(longPath);
    BY_HANDLE_FILE_INFORMATION before{};
    if (!entry.IsOpen() || !::GetFileInformationByHandle(entry.Get(), &before)) {
        return FailureOfWindowsError(::GetLastError());
    }
    if ((before.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
        0) {
        return Failure::NotAFile;
    }
    const std::optional<std::wstring> shellPath = ShellPathOf(*folderPath, name);
    if (!shellPath) {
        return folderPath->size() + name.size() >= MAX_PATH + kLongPrefix.size()
                   ? Failure::NameTooLong
                   : Failure::NameNotTaken;
    }

    // Read-only while the shell works on it: a shell that deletes for good what it cannot
    // recycle (Wine's older call does, without asking) then fails to; a move is not hindered.
    const DWORD attributes = before.dwFileAttributes;
    const bool guarded = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    if (guarded && !SetAttributes(entry.Get(), attributes | FILE_ATTRIBUTE_READONLY)) {
        return FailureOfWindowsError(::GetLastError());
    }
    ShellAnswer answer = RecycleWithFileOperation(*shellPath);
    if (answer == ShellAnswer::NotImplemented) {
        answer =
            RecycleWithOlderCall(*shellPath) ? ShellAnswer::Recycled : ShellAnswer::NotRecycled;
    }
    // The handle follows the file wherever it went.
    if (guarded) SetAttributes(entry.Get(), attributes);

    // A file the shell deleted may still show under its name until the last handle to it
    // is closed: it did not stay, and it is not in the bin.
    FILE_STANDARD_INFO standard{};
    if (::GetFileInformationByHandleEx(entry.Get(), FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending) {
        return Failure::Other;
    }
    // Whatever the shell said, the folder tells whether the file is still there.
    const WinHandle now = OpenEntry(longPath);
    BY_HANDLE_FILE_INFORMATION after{};
    if (now.IsOpen() && ::GetFileInformationByHandle(now.Get(), &after) &&
        SameFile(before, after)) {
        return Failure::NoTrash;
    }
    return answer == ShellAnswer::Recycled ? Failure::None : Failure::Other;
}

}  // namespace kelvex
