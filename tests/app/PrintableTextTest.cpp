// What the terminal lines show of a text that may hold anything an argument or a name holds:
// every character that could break the line or steer the terminal, and every byte that is
// not UTF-8, escaped as GNU ls escapes it; all else as it is.
#include <gtest/gtest.h>

#include <string>

#include "app/PrintableText.h"
#include "app/TerminalConventions.h"

namespace kelvex {
namespace {

TEST(Printable, EscapesWhatCouldBreakTheLineOrSteerTheTerminal) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"/work/My Parts/a.prt.1", "/work/My Parts/a.prt.1"},
        {"Größe 部品 it's \\n", "Größe 部品 it's \\n"},
        {"/N:\n1", "/N:\\n1"},
        {"a\tb\rc\a\b\f\v", "a\\tb\\rc\\a\\b\\f\\v"},
        {"\x1b[2J", "\\033[2J"},
        {"\x01\x7f", "\\001\\177"},
        {"a\u009b31m", "a\\302\\23331m"},  // a C1 control: some terminals' CSI
        {"\xc2\x80\xc2\x9f", "\\302\\200\\302\\237"},
        {"a\u2028b\u2029", "a\\342\\200\\250b\\342\\200\\251"},
        {"bad\xff\xfe", "bad\\377\\376"},
        {"cut\xe2\x80", "cut\\342\\200"},
        {"\xc0\xaf", "\\300\\257"},  // an overlong '/'
        {"\xed\xa0\x80", "\\355\\240\\200"},
        {"\xf4\x90\x80\x80", "\\364\\220\\200\\200"},  // beyond U+10FFFF
        {"\u00a0\U0001F600", "\u00a0\U0001F600"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
        EXPECT_TRUE(IsPrintableText(Printable(c.text))) << c.shown;
        EXPECT_EQ(IsPrintableText(c.text), c.text == c.shown) << c.shown;
    }
}

TEST(Printable, TheReasonLineIsOneLineWhateverTheArgument) {
    EXPECT_EQ(RejectionLine("'a\nb\xc2\x9b\xff' is not a switch"),
              "kelvex: 'a\\nb\\302\\233\\377' is not a switch\n");
}

}  // namespace
}  // namespace kelvex
