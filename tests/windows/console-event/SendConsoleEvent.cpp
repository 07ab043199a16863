// Starts a program on this program's console, waits, then sends Ctrl-C or Ctrl-Break to the
// console as a user at it would, and ends with the program's exit status. The program gets
// this program's standard handles.
//   send-console-event break|interrupt MILLISECONDS PROGRAM [ARGUMENTS...]
// Every program on the console gets the event; this one takes no notice of it. (Wine refuses
// an event for one process group alone, Windows' other way.)
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// One argument as the runtime splits it again: in quotes, with the quotes inside escaped.
std::wstring Quoted(const wchar_t* argument) {
    std::wstring quoted = L"\"";
    for (const wchar_t* c = argument; *c != L'\0'; ++c) {
        if (*c == L'"') quoted += L'\\';
        quoted += *c;
    }
    return quoted + L"\"";
}

BOOL WINAPI TakeNoNotice(DWORD) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fputs(
            "usage: send-console-event break|interrupt MILLISECONDS PROGRAM [ARGUMENTS...]\n",
            stderr);
        return 2;
    }
    const DWORD event = std::wcscmp(argv[1], L"break") == 0 ? CTRL_BREAK_EVENT : CTRL_C_EVENT;
    const DWORD wait = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    std::wstring commandLine;
    for (int i = 3; i < argc; ++i) commandLine += (i > 3 ? L" " : L"") + Quoted(argv[i]);

    HANDLE handles[] = {::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE),
                        ::GetStdHandle(STD_ERROR_HANDLE)};
    for (HANDLE handle : handles) {
        ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = handles[0];
    startup.hStdOutput = handles[1];
    startup.hStdError = handles[2];
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "could not start the program: error %lu\n", ::GetLastError());
        return 2;
    }
    ::SetConsoleCtrlHandler(TakeNoNotice, TRUE);
    ::Sleep(wait);
    const BOOL sent = ::GenerateConsoleCtrlEvent(event, 0);
    if (!sent) std::fprintf(stderr, "could not send the event: error %lu\n", ::GetLastError());
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The status is also told, for a caller that cannot read it (Wine's start /wait cmd /c).
    std::fprintf(stderr, "exit status %lu\n", status);
    return sent ? static_cast<int>(status) : 2;
}
