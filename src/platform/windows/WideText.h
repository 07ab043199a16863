#pragma once

// Windows only: the program keeps text as UTF-8; the system's wide calls take UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace kelvex {

// UTF-8 to UTF-16 for a system call; nothing when the text is not valid UTF-8 or holds a
// NUL, so that no other name than the one meant can ever reach the system.
std::optional<std::wstring> Widen(std::string_view text);

// UTF-16 from the system to UTF-8; nothing when it holds an unpaired surrogate, which has
// no UTF-8 form.
std::optional<std::string> Narrow(std::wstring_view text);

// The same for texts only shown to the user: what cannot be converted becomes U+FFFD.
std::wstring WidenForDisplay(std::string_view text);

// The full path in the system's own long form: "\\?\C:\a\b" or "\\?\UNC\server\share\a",
// with '/' read as '\', so that paths beyond 260 characters, and names ending in a dot or
// a blank, mean what they say. A relative path is taken from the current directory.
// Nothing when the text is not valid UTF-8 or the system cannot complete it.
std::optional<std::wstring> SystemPath(std::string_view path);

}  // namespace kelvex
