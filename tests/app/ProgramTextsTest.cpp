#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ConsoleOutcome.h"
#include "app/ProgramTexts.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(ProgramTexts, ReportsAndCaption) {
    EXPECT_EQ(ReportCaption(), "Morvik Purge Tool 3.1");
    EXPECT_EQ(PurgeResultText(2), "Purge command completed successfully.\nResult: purged 2 files.");
    EXPECT_EQ(DeleteResultText(0),
              "Delete command completed successfully.\nResult: deleted 0 files.");
    EXPECT_EQ(TrailResultText(8),
              "TrailPurge command completed successfully.\nResult: purged 8 trailfiles.");
    EXPECT_EQ(DirectoryNotFoundText("/a%sb"), "Directory not found or not a directory:\n/a%sb");
}

TEST(ProgramTexts, UsageTextLayout) {
    const std::string& usage = UsageText();
    EXPECT_TRUE(usage.starts_with("Usage:\n\r\n\tKelvex\t\tDisplay Graphical User Interface\n"));
    EXPECT_TRUE(usage.ends_with("\tpurge all trail.txt.* files except for last version\n"));
    EXPECT_NE(usage.find("\n\tKelvex purge /N:1 /D:2 \"D:\\My Documents\"\n"), std::string::npos);
    EXPECT_NE(usage.find("\n\tKelvex purge /N:3 /D:0 /R /G c:\\work\n"), std::string::npos);
    // 33 lines joined by line feeds, the first followed by "\n\r\n", and a final line feed.
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 34);
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\r'), 1);
}

TEST(ConsoleOutcome, TellsEachOutcomeOnTheRightStreamWithItsStatus) {
    testing::TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2"});
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {{"/?"}, UsageText(), "", kExitSuccess},
        {{}, "", UsageText(), kExitUsage},
        {{"purge", tree.Root()}, "", UsageText(), kExitUsage},
        {{"purge", "/N:1", "/D:0", tree.Root()}, "", "", kExitSuccess},
        {{"purge", "/N:1", "/D:0", "/G", tree.Root()}, PurgeResultText(0) + "\n", "",
         kExitSuccess},
        {{"delete", "/E:bom", "/G", tree.Root()}, DeleteResultText(0) + "\n", "", kExitSuccess},
        {{"trail", "/N:1", "/G", tree.Root()}, TrailResultText(0) + "\n", "", kExitSuccess},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ReportToConsole(CPurgeApp(c.arguments), out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(ConsoleOutcome, SaysWhenPartOfTheTreeCouldNotBeRead) {
    testing::TempTree tree;
    tree.Files({"a.prt.1", "a.prt.2", "sub/b.prt.1", "sub/b.prt.2"});
    testing::FaultInjectingFileSystem fileSystem;
    fileSystem.brokenListing = {"sub"};
    const CPurgeApp app({"purge", "/N:1", "/D:0", "/R", "/G", tree.Root()}, fileSystem);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ReportToConsole(app, out, err), kExitSuccess);
    EXPECT_EQ(out.str(), PurgeResultText(1) + "\n");
    EXPECT_EQ(err.str(), UnreadDirectoriesText() + "\n");
}

}  // namespace
}  // namespace kelvex
