/*
 * Converts between the program's UTF-8 text and the UTF-16 that the system's wide calls take, and
 * builds the long form of a path. Widen, Narrow and WidenForDisplay each convert in two passes: a
 * first call measures the result, and a second fills a buffer of exactly that size. SystemPath
 * builds on Widen, lets GetFullPathNameW complete the path, and then puts the long prefix in
 * front.
 */
#include "platform/windows/WideText.h"

#include <windows.h>

#include <climits>

namespace kelvex {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// With MB_ERR_INVALID_CHARS, invalid UTF-8 makes the measuring call return 0, so the result is
// nothing. With flags 0, bad bytes become U+FFFD instead. Empty text is answered before any call,
// since a zero length makes the call fail. The INT_MAX check is there because the call takes its
// lengths as int.
std::optional<std::wstring> Convert(std::string_view text, DWORD flags) {
    if (text.empty()) return std::wstring();
    if (text.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, flags, text.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::optional<std::wstring> Widen(std::string_view text) {
    // A NUL inside the text would end the name early at the system call, so such text is refused.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    return Convert(text, MB_ERR_INVALID_CHARS);
}

std::optional<std::string> Narrow(std::wstring_view text) {
    if (text.empty()) return std::string();
    if (text.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(text.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size,
                                             nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, narrow.data(), length,
                          nullptr, nullptr);
    return narrow;
}

// Only a text longer than INT_MAX still fails here, and it is shown as an empty string.
std::wstring WidenForDisplay(std::string_view text) { return Convert(text, 0).value_or(L""); }

std::optional<std::wstring> SystemPath(std::string_view path) {
    std::optional<std::wstring> wide = Widen(path);
    if (!wide || wide->empty()) return std::nullopt;
    for (wchar_t& c : *wide) {
        if (c == L'/') c = L'\\';
    }
    // A path already in the long form skips GetFullPathNameW, so any "." or ".." in it is kept
    // literally.
    if (wide->starts_with(kLongPrefix)) return wide;
    // GetFullPathNameW also resolves "." and ".." and joins a relative path to the current
    // directory; the long form would take them literally.
    DWORD size = MAX_PATH;
    std::wstring full;
    // When the buffer is too small, GetFullPathNameW returns the size it needs, counting the
    // terminator. On success it returns the length without it. For example, with a size of 260 and
    // a 300-character path, it returns 301; the next pass has size 301 and gets 300.
    for (;;) {
        full.resize(size);
        const DWORD length = ::GetFullPathNameW(wide->c_str(), size, full.data(), nullptr);
        if (length == 0) return std::nullopt;
        if (length < size) {
            full.resize(length);
            break;
        }
        size = length;
    }
    // A "\\.\" device path, or a full path that is already long, is returned unchanged.
    if (full.starts_with(L"\\\\.\\") || full.starts_with(kLongPrefix)) return full;  // a device
    // "\\server\share\a" loses its two leading backslashes and becomes "\\?\UNC\server\share\a".
    if (full.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
    // "C:\a\b" becomes "\\?\C:\a\b".
    return std::wstring(kLongPrefix) + full;
}

}  // namespace kelvex
