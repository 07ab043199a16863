// The program run by an ordinary user on a tree it may only partly change: the result says
// what was done, and that it completed with errors, standard error names what stayed and what could not be read, with the
// reasons, and the status is 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

constexpr uid_t kNobody = 65534;

struct FailureRun {
    const char* name;
    std::vector<std::string> command;  // without the folder
    std::string out;                   // @ stands for the folder
    std::string err;
    int status;
};

void PrintTo(const FailureRun& run, std::ostream* out) { *out << run.name; }

std::string WithFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos;
         at = text.find('@', at + folder.size())) {
        text.replace(at, 1, folder);
    }
    return text;
}

// The tree belongs to the user, but one folder may not be read and one may not be changed.
void MakeTree(const testing::TempTree& work) {
    work.Files({"a.prt.1", "a.prt.2", "locked/c.prt.1", "locked/c.prt.2", "ro/b.prt.1",
                "ro/b.prt.2", "ro/b.prt.3", "ro/line\nbreak.prt.1", "ro/line\nbreak.prt.2",
                "ro/x.log", "y.log"});
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work.Root())) {
        ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chown(work.Root().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(work.Root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(work.Path("locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod(work.Path("ro").c_str(), 0555), 0);
}

class AsOrdinaryUser : public ::testing::TestWithParam<FailureRun> {};

TEST_P(AsOrdinaryUser, SaysWhatStayedAndWhatWasNotRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv";
    const FailureRun& c = GetParam();
    testing::TempTree work;
    testing::TempTree data;  // the user's trash
    testing::TempTree scratch;
    MakeTree(work);
    ASSERT_EQ(::chown(data.Root().c_str(), kNobody, kNobody), 0);
    // The build may lie in a folder only its owner may enter (a clone under `mktemp -d`):
    // the other user runs a copy of the program from a folder of the test's own.
    testing::TempTree bin;
    const std::string program = bin.Path("kelvex");
    std::filesystem::copy_file(testing::KelvexBinary(), program);
    ASSERT_EQ(::chmod(bin.Root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    std::vector<std::string> argv = {"/usr/bin/setpriv",
                                     "--reuid=65534",
                                     "--regid=65534",
                                     "--clear-groups",
                                     "env",
                                     "XDG_DATA_HOME=" + data.Root(),
                                     program};
    argv.insert(argv.end(), c.command.begin(), c.command.end());
    argv.push_back(work.Root());
    testing::BackgroundRun run(argv, scratch.Path("out"), scratch.Path("err"));
    EXPECT_EQ(run.Wait(), c.status);
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("out")), WithFolder(c.out, work.Root()));
    const std::string err = testing::ReadWholeFile(scratch.Path("err"));
    EXPECT_TRUE(err.starts_with(WithFolder(c.err, work.Root()))) << err;
    ::chmod(work.Path("locked").c_str(), 0755);
    ::chmod(work.Path("ro").c_str(), 0755);
}

const char kLockedLines[] =
    "1 folder could not be read; nothing in it was touched:\n"
    "  @/locked  (permission denied)\n";

INSTANTIATE_TEST_SUITE_P(
    Commands, AsOrdinaryUser,
    ::testing::Values(
        FailureRun{"Purge",
                   {"purge", "/N:1", "/D:0", "/R", "/G"},
                   "Purge command completed with errors.\nResult: purged 1 files.\n",
                   std::string("3 files could not be removed:\n"
                               "  @/ro/b.prt.1  (permission denied)\n"
                               "  @/ro/b.prt.2  (permission denied)\n"
                               "  $'@/ro/line\\nbreak.prt.1'  (permission denied)\n") +
                       kLockedLines,
                   1},
        // Nothing to say on standard output without /G: the status and standard error say it.
        FailureRun{"PurgeWithoutResult",
                   {"purge", "/N:1", "/D:0", "/R"},
                   "",
                   "3 files could not be removed:\n",
                   1},
        FailureRun{"Delete",
                   {"delete", "/E:log", "/R", "/G"},
                   "Delete command completed with errors.\nResult: deleted 1 files.\n",
                   std::string("1 file could not be removed:\n"
                               "  @/ro/x.log  (permission denied)\n") +
                       kLockedLines,
                   1},
        // One went to the trash, one could not.
        FailureRun{"ToTrash",
                   {"delete", "/E:log", "/R", "/T", "/G"},
                   "Delete command completed with errors.\nResult: deleted 1 files.\n"
                   "1 file went to the trash.\n",
                   "1 file could not be moved to the trash:\n  @/ro/x.log  (",
                   1},
        FailureRun{"ListOnly",
                   {"trail", "/N:1", "/L"},
                   "0 files, 0 bytes, in 0 folders; nothing was removed.\n",
                   kLockedLines,
                   1}),
    [](const auto& test) { return std::string(test.param.name); });

// Where nothing stays, nothing more is said and the status is 0; with /T and nothing moved,
// no sentence about the trash.
TEST(TrashSentence, OnlyWhenAFileWentThere) {
    testing::TempTree work;
    testing::TempTree data;
    testing::TempTree scratch;
    work.Files({"a.prt.1", "a.prt.2", "b.log", "c.log"});
    for (const auto& [mask, out] : std::vector<std::pair<std::string, std::string>>{
             {"/E:bom", "Delete command completed successfully.\nResult: deleted 0 files.\n"},
             {"/E:log",
              "Delete command completed successfully.\nResult: deleted 2 files.\n"
              "2 files went to the trash.\n"}}) {
        testing::BackgroundRun run({"env", "XDG_DATA_HOME=" + data.Root(), testing::KelvexBinary(),
                                    "delete", mask, "/T", "/G", work.Root()},
                                   scratch.Path("out"), scratch.Path("err"));
        EXPECT_EQ(run.Wait(), 0);
        EXPECT_EQ(testing::ReadWholeFile(scratch.Path("out")), out);
        EXPECT_EQ(testing::ReadWholeFile(scratch.Path("err")), "");
    }
}

}  // namespace
}  // namespace kelvex
