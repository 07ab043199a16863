// Base64 as RFC 4648 writes it, and a reader that takes back only what the writer wrote.
#include <gtest/gtest.h>

#include <string>

#include "app/journal/Base64.h"

namespace kelvex {
namespace {

// Each case is checked in both directions. The last two cases cover a NUL, a newline and high
// bytes, and the two alphabet characters that are not letters or digits, + and /.
TEST(Base64, WritesTheVectorsOfTheRfc) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe\x80\n", 5), "AP/+gAo="},
        {"\xfb\xff", "+/8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64(c.bytes), c.text) << c.text;
        EXPECT_EQ(FromBase64(c.text), c.bytes) << c.text;
    }
}

// Dropping 0, 37, 74 … 222 leading bytes leaves tails of 256, 219, 182, 145, 108, 71 and 34 bytes.
// Their remainders mod 3 of 1, 0 and 2 give two, no and one padding signs. The loop ends at 259.
TEST(Base64, EveryByteComesBack) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        EXPECT_EQ(FromBase64(Base64(bytes.substr(length))), bytes.substr(length)) << length;
    }
}

// Refused: missing or short padding, a length not a multiple of four, padding before or inside
// data, whitespace, - and _, and Zh== and Zm9=, whose last character holds bits the padding drops.
TEST(Base64, RefusesWhatItWouldNotHaveWritten) {
    for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "Zg==Zg==", "Zm9v\nYmFy", "Zm9v YmFy",
                             "Zh==", "Zm9=", "Zm-v", "Zm_v", "=Zg=", "Zg=a", "Zm9vY"}) {
        EXPECT_FALSE(FromBase64(text)) << text;
    }
}

}  // namespace
}  // namespace kelvex
