#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvex {

// The valid UTF-8 sequence at the start of a text: its length (0 when there is none) and
// the code it carries.
struct Utf8Sequence {
    std::size_t length = 0;
    unsigned int code = 0;
};

Utf8Sequence DecodeUtf8(std::string_view text);

// Codes that steer a terminal or end a line: C0 and C1 controls (U+009B starts a control
// sequence on some terminals), DEL, and the Unicode line and paragraph separators.
bool IsLineOrControlCode(unsigned int code);

// True when `text` is valid UTF-8 without any of those codes: shown as it is, it can
// neither break a line nor steer a terminal.
bool IsPrintableText(std::string_view text);

// `text` with each character that is not printable, and each byte that is not UTF-8, written
// as bash reads it inside $'...' and as GNU ls shows names: \n, \t and the other letter
// escapes where one exists, else the octal escape of each byte ("\302\233" for U+009B).
// Characters of `backslashed` get a backslash before them.
std::string EscapedNonPrintable(std::string_view text, std::string_view backslashed = {});

}  // namespace kelvex
