// The listing of /L: one line per action whatever the names hold, then the summary, with
// paths as the user's shell reads them back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/PlanListing.h"

namespace kelvex {
namespace {

TEST(ShellQuoted, ReadsBackAsTheSameBytesInOneLine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"/work/a.prt.1", "/work/a.prt.1"},
        {"/my parts/a.prt.1", "'/my parts/a.prt.1'"},
        {"it's", "'it'\\''s'"},
        {"-n.prt.1", "'-n.prt.1'"},
        {"*.bom", "'*.bom'"},
        {"Größe.prt.3", "'Größe.prt.3'"},
        {"a\nb", "$'a\\nb'"},
        {"a\tb\rc", "$'a\\tb\\rc'"},
        {"\x1b[2Jx", "$'\\x1b[2Jx'"},
        {"bad\xff", "$'bad\\xff'"},
        {"\xc3", "$'\\xc3'"},                    // a sequence cut short
        {"\xed\xa0\x80", "$'\\xed\\xa0\\x80'"},  // a surrogate is not UTF-8
        {"ä\n'\\", "$'ä\\n\\'\\\\'"},
        {"", "''"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellQuoted(c.text), c.quoted) << c.text;
        EXPECT_EQ(ShellQuoted(c.text).find('\n'), std::string::npos);
    }
}

TEST(PowerShellQuoted, ReadsBackAsTheSameNameInOneLine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"C:\\work\\a.prt.1", "C:\\work\\a.prt.1"},
        {"C:\\My Parts\\a.prt.1", "'C:\\My Parts\\a.prt.1'"},
        {"it's", "'it''s'"},
        {"it\u2019s", "'it\u2019\u2019s'"},  // a typographic quote ends a quoted text too
        {"-n.prt.1", "'-n.prt.1'"},
        {"$env:x", "'$env:x'"},
        {"a;b&c|d", "'a;b&c|d'"},
        {"*.bom", "'*.bom'"},
        {"Größe.prt.3", "'Größe.prt.3'"},
        {"部品.prt.2", "'部品.prt.2'"},
        {"a\nb", "\"a`nb\""},
        {"a\tb\rc", "\"a`tb`rc\""},
        {"\x1b[2Jx", "\"`u{1b}[2Jx\""},
        {"a\xc2\x9bz", "\"a`u{9b}z\""},            // a C1 control: a terminal's CSI
        {"a\u2028b", "\"a`u{2028}b\""},            // a line separator
        {"\xed\xa0\x80x", "\"`u{d800}x\""},        // an unpaired surrogate
        {"bad\xff", "\"bad`u{fffd}\""},            // a byte that is no character
        {"\n\"$`\u201c", "\"`n`\"`$```\u201c\""},  // what a double-quoted text must escape
        {"", "''"},
    };
    for (const Case& c : cases) {
        const std::string quoted = PowerShellQuoted(c.text);
        EXPECT_EQ(quoted, c.quoted) << c.text;
        EXPECT_EQ(quoted.find_first_of("\n\r\x1b"), std::string::npos) << c.text;
    }
}

TEST(PlanListing, NamesRenamesAndMasks) {
    Plan plan;
    plan.push_back({"", "a.prt.7", "a.prt.1", ActionReason::SurvivorRenamed, {}, {}});
    plan.push_back({"d", "b.bom", {}, ActionReason::MaskMatch, "*.bom", {{}, 10, 0}});
    plan.push_back({"d", "trail.txt.1", {}, ActionReason::TrailFile, {}, {{}, 5, 0}});
    std::ostringstream out;
    WritePlanListing(plan, "/w/", out, UserShell::Posix);
    EXPECT_EQ(out.str(),
              "rename /w/a.prt.7 -> a.prt.1\n"
              "remove /w/d/b.bom  (matches '*.bom')\n"
              "remove /w/d/trail.txt.1  (older trail file)\n"
              "2 files, 15 bytes, in 2 folders; nothing was removed.\n");
}

TEST(PlanListing, WindowsPathsWithBackslashes) {
    Plan plan;
    plan.push_back({"", "a.prt.7", "a.prt.1", ActionReason::SurvivorRenamed, {}, {}});
    plan.push_back({"d/e f", "b.bom", {}, ActionReason::MaskMatch, "*.bom", {{}, 10, 0}});
    plan.push_back({"d", "x\ny.prt.1", {}, ActionReason::OlderVersion, {}, {{}, 5, 0}});
    for (const char* top : {"C:\\w", "C:\\w\\", "C:/w"}) {
        std::ostringstream out;
        WritePlanListing(plan, top, out, UserShell::PowerShell);
        EXPECT_EQ(out.str(),
                  "rename C:\\w\\a.prt.7 -> a.prt.1\n"
                  "remove 'C:\\w\\d\\e f\\b.bom'  (matches '*.bom')\n"
                  "remove \"C:\\w\\d\\x`ny.prt.1\"  (older version)\n"
                  "2 files, 15 bytes, in 3 folders; nothing was removed.\n")
            << top;
    }
}

}  // namespace
}  // namespace kelvex
