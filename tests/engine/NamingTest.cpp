/*
 * Checks the name rules that runs rest on. MatchesWildcard compares a pattern with a whole name,
 * letter case included, where * takes any run of characters, even none, and ? takes exactly one.
 * SplitVersionName cuts off a title and a suffix and reads a number from the start of the suffix.
 * IsPurgeCandidate picks which names a purge looks at, as the cases below show.
 */
#include <gtest/gtest.h>

#include "engine/VersionName.h"
#include "engine/WildcardMatch.h"

namespace kelvex {
namespace {

// "trail.txt.*" matches "trail.txt." because * may take nothing, but never "trail.txt". "*." needs
// a final dot. "*a*b" fails on "xaxxbx" because the match must reach the name's end. An empty
// pattern matches only an empty name.
TEST(MatchesWildcard, MatchesWholeNamesWithLetterCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"trail.txt.*", "trail.txt.3", true},   {"trail.txt.*", "trail.txt.", true},
        {"trail.txt.*", "trail.txt", false},    {"trail.txt.*", "Trail.txt.3", false},
        {"*.txt", "notes.txt", true},           {"*.txt", "notes.txt.3", false},
        {"*.txt", "NOTES.TXT", false},          {"*.", "a", false},
        {"*.", "a.", true},                     {"a?c", "abc", true},
        {"a?c", "ac", false},                   {"*a*b", "xaxxb", true},
        {"*a*b", "xaxxbx", false},              {"**", "", true},
        {"", "", true},                         {"", "a", false},
        {"a*b*c", "abbbcbc", true},             {"*.bom", ".bom", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    }
}

// The number comes from the suffix's start: "3b" gives 3, "bak" 0, "-2" -2, " 4" 4. A name with no
// dot is all title, and "dot." gives an empty suffix.
TEST(VersionName, SplitsTitleSuffixAndNumber) {
    struct Case {
        const char* name;
        const char* title;
        const char* suffix;
        int number;
    };
    const Case cases[] = {
        {"bracket.prt.3", "bracket.prt", "3", 3}, {"bracket.prt.03", "bracket.prt", "03", 3},
        {"a.prt.3b", "a.prt", "3b", 3},           {"a.prt.bak", "a.prt", "bak", 0},
        {"a.prt.0", "a.prt", "0", 0},             {"plain", "plain", "", 0},
        {"a.prt.-2", "a.prt", "-2", -2},          {"a.prt. 4", "a.prt", " 4", 4},
        {"dot.", "dot", "", 0},
    };
    for (const Case& c : cases) {
        const VersionName version = SplitVersionName(c.name);
        EXPECT_EQ(version.title, c.title) << c.name;
        EXPECT_EQ(version.suffix, c.suffix) << c.name;
        EXPECT_EQ(version.number, c.number) << c.name;
    }
}

// The lowercase model types pass, and so does "noteprt" with no dot at all, while "model.PRT" and
// "notes.3" do not.
TEST(VersionName, CandidatesHaveTwoDotsOrAModelType) {
    for (const char* name : {"a.prt.1", "drawing.drw", "a.asm", "x.lay", "x.frm", "x.sec",
                             "noteprt", "a.b.c"}) {
        EXPECT_TRUE(IsPurgeCandidate(name)) << name;
    }
    for (const char* name : {"readme.txt", "notes.3", "model.PRT", "plain", "pr"}) {
        EXPECT_FALSE(IsPurgeCandidate(name)) << name;
    }
}

}  // namespace
}  // namespace kelvex
