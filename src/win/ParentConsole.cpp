#include "win/ParentConsole.h"

#include <climits>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

bool IsUsable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool HasConsoleOrRedirectedOutput() {
    // A program of the graphical subsystem gets no console of its own; the prompt's is
    // borrowed, so that Ctrl-C, Ctrl-Break and closing it reach the program, also when its
    // output goes to a file. The standard handles the parent gave stay.
    const HANDLE given[] = {::GetStdHandle(STD_OUTPUT_HANDLE), ::GetStdHandle(STD_ERROR_HANDLE)};
    const bool attached = ::AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    if (IsUsable(given[0])) {
        ::SetStdHandle(STD_OUTPUT_HANDLE, given[0]);
        ::SetStdHandle(STD_ERROR_HANDLE, given[1]);
        return true;
    }
    if (!attached) return false;
    const HANDLE output =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output);
    if (!IsUsable(::GetStdHandle(STD_ERROR_HANDLE))) ::SetStdHandle(STD_ERROR_HANDLE, output);
    return IsUsable(output);
}

void WriteStandard(DWORD which, std::string_view text) {
    const HANDLE handle = ::GetStdHandle(which);
    if (!IsUsable(handle) || text.empty() || text.size() > INT_MAX / 2) return;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = WidenForDisplay(text);
        DWORD written = 0;
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (!::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

}  // namespace kelvex
