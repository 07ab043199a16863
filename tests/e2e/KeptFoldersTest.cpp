// A home folder whose trash holds old versions, beside a share's trash, a Windows disk's
// Recycle Bin and a released design: every command lists, and touches, only the work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

// Each protected folder holds a .prt.1/.prt.2 pair, so a purge with /N:1 would take the .1 file if
// it walked in; work/old.trashinfo matches the delete mask outside any trash, and work/b.prt.1 is
// the one older version a purge may take.
void MakeHome(const testing::TempTree& home) {
    home.Files({".Trash-1000/files/bracket.prt.1", ".Trash-1000/files/bracket.prt.2",
                ".Trash-1000/info/bracket.prt.1.trashinfo", "$RECYCLE.BIN/gear.prt.1",
                "$RECYCLE.BIN/gear.prt.2", ".local/share/Trash/files/a.prt.1",
                ".local/share/Trash/files/a.prt.2", ".local/share/Trash/info/a.prt.1.trashinfo",
                "released/.kelvexkeep", "released/v.prt.1", "released/v.prt.2", "work/b.prt.1",
                "work/b.prt.2", "work/old.trashinfo"});
}

// The exit status and the whole text the program wrote to standard output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The program with `home` as the account's home, its trash where the desktop keeps it.
Outcome RunAtHome(const testing::TempTree& home, std::vector<std::string> arguments,
                  const std::string& workers = "") {
    // The captured output goes to a tree of its own, so it is not written inside the home under
    // test.
    testing::TempTree scratch;
    // With XDG_DATA_HOME unset, the XDG default puts the trash at $HOME/.local/share/Trash, which
    // MakeHome fills; an empty `workers` still sets KELVEX_PARALLEL_FOLDERS, to an empty value.
    std::vector<std::string> argv = {"env",
                                     "-u",
                                     "XDG_DATA_HOME",
                                     "HOME=" + home.Root(),
                                     "KELVEX_PARALLEL_FOLDERS=" + workers,
                                     testing::KelvexBinary()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    testing::BackgroundRun run(argv, scratch.Path("out"), scratch.Path("err"));
    // Wait blocks until the program ends, so both output files are complete before they are read.
    const int status = run.Wait();
    return {status, testing::ReadWholeFile(scratch.Path("out")),
            testing::ReadWholeFile(scratch.Path("err"))};
}

TEST(KeptFolders, TheListingNamesEachFolderLeftAloneOnce) {
    testing::TempTree home;
    MakeHome(home);
    const std::string& top = home.Root();
    // The skips come in byte order ('$' before '.' before 'r'), and the $RECYCLE.BIN path is the
    // only one in quotes because of its '$'.
    const std::string skips = "skip '" + top +
                              "/$RECYCLE.BIN'  (a trash folder)\n"
                              "skip " +
                              top +
                              "/.Trash-1000  (a trash folder)\n"
                              "skip " +
                              top +
                              "/.local/share/Trash  (a trash folder)\n"
                              "skip " +
                              top + "/released  (protected by .kelvexkeep)\n";
    const auto before = home.Entries();
    // One folder at a time and four at once must give the same text, so the order and the single
    // mention of each kept folder do not depend on the workers.
    for (const std::string workers : {"1", "4"}) {
        const Outcome purge = RunAtHome(home, {"purge", "/N:1", "/D:0", "/R", "/L", top}, workers);
        EXPECT_EQ(purge.status, 0);
        // b.prt.1 is empty, hence 0 bytes.
        EXPECT_EQ(purge.out, "remove " + top + "/work/b.prt.1  (older version)\n" + skips +
                                 "1 file, 0 bytes, in 1 folder; nothing was removed.\n");
        const Outcome records =
            RunAtHome(home, {"delete", "/E:trashinfo", "/R", "/L", top}, workers);
        EXPECT_EQ(records.out, "remove " + top + "/work/old.trashinfo  (matches '*.trashinfo')\n" +
                                   skips + "1 file, 0 bytes, in 1 folder; nothing was removed.\n");
    }
    // With /L none of the four runs changed anything.
    EXPECT_EQ(home.Entries(), before);
}

TEST(KeptFolders, RunsWithAndWithoutTheTrashTouchOnlyTheWork) {
    // Every command really removes (/G, one also with /T), so each one gets a fresh home.
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"purge", "/N:1", "/D:0", "/R", "/G"},
                                               {"purge", "/N:1", "/D:0", "/R", "/T", "/G"},
                                               {"delete", "/E:trashinfo", "/R", "/G"},
                                               {"trail", "/N:1", "/G"}}) {
        testing::TempTree home;
        MakeHome(home);
        std::vector<std::string> arguments = command;
        arguments.push_back(home.Root());
        const Outcome outcome = RunAtHome(home, arguments);
        // The standard error text is shown when the status is wrong.
        EXPECT_EQ(outcome.status, 0) << command[0] << outcome.err;
        EXPECT_EQ(outcome.err, "") << command[0];
        // The older versions a purge would take and the records the delete mask would match, all
        // inside folders that must be left alone.
        for (const std::string kept :
             {".Trash-1000/files/bracket.prt.1", ".Trash-1000/info/bracket.prt.1.trashinfo",
              "$RECYCLE.BIN/gear.prt.1", ".local/share/Trash/files/a.prt.1",
              ".local/share/Trash/info/a.prt.1.trashinfo", "released/v.prt.1"}) {
            EXPECT_TRUE(home.Exists(kept)) << command[0] << ": " << kept;
        }
    }
}

TEST(KeptFolders, ADirectoryInATrashIsRefusedWithItsReason) {
    testing::TempTree home;
    MakeHome(home);
    const auto before = home.Entries();
    // The folder named on the command line is itself inside the trash.
    const std::string files = home.Path(".local/share/Trash/files");
    const Outcome outcome = RunAtHome(home, {"purge", "/N:1", "/D:0", "/R", files});
    EXPECT_EQ(outcome.status, 2);
    // Only the start is fixed; the reason that follows is not checked.
    EXPECT_TRUE(outcome.err.starts_with("kelvex: " + files + ": inside the trash folder "))
        << outcome.err;
    EXPECT_EQ(home.Entries(), before);
}

}  // namespace
}  // namespace kelvex
