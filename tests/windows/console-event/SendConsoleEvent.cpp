// Starts a program on a console, waits, then sends it a console control event as a user at
// the console would, and ends with the program's exit status. The program writes to this
// program's standard output and error (files, in the tests); the console is this program's,
// or a new one where it has none.
//   send-console-event break|interrupt MILLISECONDS PROGRAM [ARGUMENTS...]
// "break" starts the program in a process group of its own and sends Ctrl-Break to that group
// alone; "interrupt" sends Ctrl-C to every program on the console, which this one ignores.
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fputs(
            "usage: send-console-event break|interrupt MILLISECONDS PROGRAM [ARGUMENTS...]\n",
            stderr);
        return 2;
    }
    const bool ownGroup = std::wcscmp(argv[1], L"break") == 0;
    const DWORD wait = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    std::wstring commandLine;
    for (int i = 3; i < argc; ++i) commandLine += (i > 3 ? L" " : L"") + Quoted(argv[i]);

    // A new console would take the place of the standard handles: they are kept for the
    // program.
    HANDLE handles[] = {::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE),
                        ::GetStdHandle(STD_ERROR_HANDLE)};
    for (HANDLE handle : handles)
        ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    ::AllocConsole();  // fails, harmlessly, when there is one
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = handles[0];
    startup.hStdOutput = handles[1];
    startup.hStdError = handles[2];
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                          ownGroup ? CREATE_NEW_PROCESS_GROUP : 0, nullptr, nullptr, &startup,
                          &process)) {
        std::fprintf(stderr, "could not start the program: error %lu\n", ::GetLastError());
        return 2;
    }
    ::Sleep(wait);
    if (!ownGroup) ::SetConsoleCtrlHandler(nullptr, TRUE);  // Ctrl-C reaches this program too
    const BOOL sent = ownGroup ? ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process.dwProcessId)
                               : ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    if (!sent) std::fprintf(stderr, "could not send the event: error %lu\n", ::GetLastError());
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return sent ? static_cast<int>(status) : 2;
}
