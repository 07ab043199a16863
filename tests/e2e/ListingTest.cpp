// kelvex ... /L on the terminal: every action on a line of its own, then the summary, and
// nothing removed, whatever the names hold.
#include <gtest/gtest.h>

#include <string>

#include "e2e/ProgramRun.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

TEST(Listing, HostileNamesStayOnTheirLinesAndNothingIsRemoved) {
    testing::TempTree work;
    testing::TempTree scratch;
    // A name read as an option, one with a terminal escape, one with a byte that is not UTF-8 and
    // one with a line break.
    for (const std::string title : {"-n", "esc\x1b[2J", "bad\xff", "line\nbreak"}) {
        // Each older version holds 4 bytes, so the four listed files make 16 bytes.
        work.File(title + ".prt.1", "1234");
        work.File(title + ".prt.2");
    }
    const auto before = work.Entries();
    testing::BackgroundRun run(
        {testing::KelvexBinary(), "purge", "/N:1", "/D:0", "/L", work.Root()}, scratch.Path("out"),
        scratch.Path("err"));
    EXPECT_EQ(run.Wait(), 0);
    const std::string& top = work.Root();
    // Lines come in byte order ('-' before 'b', 'e', 'l'); names holding control or non-UTF-8
    // bytes are shown in $'...' quoting with octal escapes (\377, \033) and \n, so each stays on
    // one line.
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("out")),
              "remove " + top +
                  "/-n.prt.1  (older version)\n"
                  "remove $'" +
                  top +
                  "/bad\\377.prt.1'  (older version)\n"
                  "remove $'" +
                  top +
                  "/esc\\033[2J.prt.1'  (older version)\n"
                  "remove $'" +
                  top +
                  "/line\\nbreak.prt.1'  (older version)\n"
                  "4 files, 16 bytes, in 1 folder; nothing was removed.\n");
    // The listing says nothing on standard error.
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("err")), "");
    EXPECT_EQ(work.Entries(), before);
}

// kelvex ... /T on the terminal: the result, then where the files went.
TEST(Trash, TheResultSaysTheFilesWentToTheTrash) {
    testing::TempTree work;
    testing::TempTree data;
    testing::TempTree scratch;
    work.Files({"a.prt.1", "a.prt.2", "b.log"});
    // XDG_DATA_HOME points the trash at `data`, so the moved file can be found under
    // data/Trash/files.
    testing::BackgroundRun run({"env", "XDG_DATA_HOME=" + data.Root(), testing::KelvexBinary(),
                                "delete", "/E:log", "/T", "/G", work.Root()},
                               scratch.Path("out"), scratch.Path("err"));
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("out")),
              "Delete command completed successfully.\nResult: deleted 1 files.\n"
              "1 file went to the trash.\n");
    // The removed file now lies in the trash and no longer in the work folder.
    EXPECT_TRUE(data.Exists("Trash/files/b.log"));
    EXPECT_FALSE(work.Exists("b.log"));
}

}  // namespace
}  // namespace kelvex
