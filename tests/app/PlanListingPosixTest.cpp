// POSIX shell quoting of the paths a listing prints; names holding line breaks exist on POSIX only.
// The listing of /L: one line per action whatever the names hold, then the summary.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CPurgeApp.h"
#include "app/PlanListing.h"
#include "support/TempTree.h"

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

TEST(PlanListing, ListsEveryActionAndRemovesNothing) {
    testing::TempTree tree;
    tree.File("a.prt.1", "12345");
    tree.File("a.prt.2");
    tree.File("x\ny.prt.1", "123");
    tree.File("x\ny.prt.2");
    tree.File("sub/b.prt.1", "1");
    tree.File("sub/b.prt.2");
    tree.File("sub/b.prt");
    const auto before = tree.Entries();

    const CPurgeApp app({"purge", "/N:1", "/D:0", "/R", "/L", tree.Root()});
    std::ostringstream out;
    WritePlanListing(app.plan, tree.Root(), out);
    EXPECT_EQ(out.str(), "remove " + tree.Root() +
                             "/a.prt.1  (older version)\n"
                             "remove $'" +
                             tree.Root() +
                             "/x\\ny.prt.1'  (older version)\n"
                             "remove " +
                             tree.Root() +
                             "/sub/b.prt  (unnumbered file of a numbered group)\n"
                             "remove " +
                             tree.Root() +
                             "/sub/b.prt.1  (older version)\n"
                             "4 files, 9 bytes, in 2 folders; nothing was removed.\n");
    EXPECT_EQ(app.purgedCount, 4);
    EXPECT_EQ(tree.Entries(), before);
}

TEST(PlanListing, NamesRenamesAndMasks) {
    Plan plan;
    plan.push_back({"", "a.prt.7", "a.prt.1", ActionReason::SurvivorRenamed, {}, {}});
    plan.push_back({"d", "b.bom", {}, ActionReason::MaskMatch, "*.bom", {{}, 10, 0}});
    plan.push_back({"d", "trail.txt.1", {}, ActionReason::TrailFile, {}, {{}, 5, 0}});
    std::ostringstream out;
    WritePlanListing(plan, "/w/", out);
    EXPECT_EQ(out.str(),
              "rename /w/a.prt.7 -> a.prt.1\n"
              "remove /w/d/b.bom  (matches '*.bom')\n"
              "remove /w/d/trail.txt.1  (older trail file)\n"
              "2 files, 15 bytes, in 2 folders; nothing was removed.\n");
}

}  // namespace
}  // namespace kelvex
