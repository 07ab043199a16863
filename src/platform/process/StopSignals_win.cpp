#include <windows.h>

#include <atomic>

#include "platform/process/StopSignals.h"
#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

constexpr int kInterruptStatus = 130;
constexpr int kTerminateStatus = 143;
// Windows ends the program some five seconds after a close request; the run stops between
// two files long before, unless a file system hangs.
constexpr DWORD kCloseWaitMilliseconds = 4500;

StopHandler stopHandler = nullptr;
std::atomic<bool> stopTaken{false};
HANDLE doneEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD event) {
    const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    // The second request ends the program the system's way.
    if (stopHandler == nullptr || stopTaken.exchange(true)) return FALSE;
    stopHandler(interrupt ? kInterruptStatus : kTerminateStatus);
    // After a close, log-off or shut-down the program ends as soon as this returns: wait
    // for the run to stop and its result to be written.
    if (!interrupt && doneEvent != nullptr)
        ::WaitForSingleObject(doneEvent, kCloseWaitMilliseconds);
    return TRUE;
}

HANDLE StandardError() { return ::GetStdHandle(STD_ERROR_HANDLE); }

}  // namespace

void CatchStopSignals(StopHandler onStop) {
    stopHandler = onStop;
    doneEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void StopSignalsDone() {
    if (doneEvent != nullptr) ::SetEvent(doneEvent);
}

void IgnoreBrokenPipe() {}  // a closed pipe is a failed write on Windows already

bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(StandardError(), &mode) != 0;
}

int StandardErrorColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(StandardError(), &info)) return 80;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? columns : 80;
}

void WriteToStandardError(std::string_view text) {
    const std::wstring wide = WidenForDisplay(text);
    DWORD written = 0;
    ::WriteConsoleW(StandardError(), wide.data(), static_cast<DWORD>(wide.size()), &written,
                    nullptr);
}

}  // namespace kelvex
