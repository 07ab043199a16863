#pragma once

#include <windows.h>

#include <string_view>

namespace kelvex {

// True when the program has somewhere to write its texts: the console of the command prompt
// that started it (attached here), or a file or pipe its parent gave it as standard output.
// Explorer gives neither; then the program speaks through windows.
bool HasConsoleOrRedirectedOutput();

// Writes UTF-8 text to standard output or standard error (STD_OUTPUT_HANDLE,
// STD_ERROR_HANDLE): as UTF-16 to a console, as the bytes themselves to a file or pipe.
void WriteStandard(DWORD which, std::string_view text);

}  // namespace kelvex
