#include "dialogs/CaselessText.h"

namespace kelvex {

namespace {

// The Latin-1 letters take two bytes in UTF-8: 0xC3 and a second byte, whose upper- and
// lower-case forms lie 0x20 apart (0x80-0x9E and 0xA0-0xBE; × and ÷ have no case).
constexpr unsigned char kLatinLead = 0xC3;
constexpr unsigned char kCaseDistance = 0x20;

bool IsLatinUpper(unsigned char second) {
    return second >= 0x80 && second <= 0x9E && second != 0x97;
}
bool IsLatinLower(unsigned char second) {
    return second >= 0xA0 && second <= 0xBE && second != 0xB7;
}

// Changes the letter at `at` (the first byte of a character) to the given case; returns the
// character's length in bytes as far as it matters here.
std::size_t SetCase(std::string& text, std::size_t at, bool upper) {
    auto& byte = reinterpret_cast<unsigned char&>(text[at]);
    if (byte >= 'A' && byte <= 'Z' && !upper) byte += kCaseDistance;
    if (byte >= 'a' && byte <= 'z' && upper) byte -= kCaseDistance;
    if (byte != kLatinLead || at + 1 >= text.size()) return 1;
    auto& second = reinterpret_cast<unsigned char&>(text[at + 1]);
    if (!upper && IsLatinUpper(second)) second += kCaseDistance;
    if (upper && IsLatinLower(second)) second -= kCaseDistance;
    return 2;
}

}  // namespace

std::string ToLowerCase(std::string_view text) {
    std::string lower(text);
    for (std::size_t at = 0; at < lower.size();) at += SetCase(lower, at, false);
    return lower;
}

std::string WithFirstCharacterUpper(std::string_view text) {
    std::string result(text);
    if (!result.empty()) SetCase(result, 0, true);
    return result;
}

int CompareCaseless(std::string_view a, std::string_view b) {
    return ToLowerCase(a).compare(ToLowerCase(b));
}

}  // namespace kelvex
