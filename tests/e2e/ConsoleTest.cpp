#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempTree.h"

namespace kelvex {
namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built program the way a user on a machine without a display would.
ProgramRun RunKelvex(const std::string& arguments, const testing::TempTree& scratch) {
    const char* binary = std::getenv("KELVEX_BINARY");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(binary ? binary : "kelvex") + "' " + arguments +
                                " >'" + scratch.Path("out") + "' 2>'" + scratch.Path("err") + "'";
    const int raw = std::system(command.c_str());
    return ProgramRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(scratch.Path("out")),
               ReadAll(scratch.Path("err"))};
}

TEST(Console, PurgePrintsTheResultAndRemovesTheOldVersions) {
    testing::TempTree work;
    testing::TempTree scratch;
    for (int i = 1; i <= 5; ++i) work.File("bracket.prt." + std::to_string(i));
    const ProgramRun run = RunKelvex("purge /N:3 /D:0 /G '" + work.Root() + "'", scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Purge command completed successfully.\nResult: purged 2 files.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(work.Entries(), (std::set<std::string>{"bracket.prt.3", "bracket.prt.4",
                                                     "bracket.prt.5"}));
}

TEST(Console, RejectedCommandLinePrintsUsageOnStandardError) {
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"bracket.prt.1", "bracket.prt.2"});
    const ProgramRun run = RunKelvex("purge /N:1 '" + work.Root() + "'", scratch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("Usage:\n\r\n"));
    EXPECT_EQ(work.Entries().size(), 2u);
}

TEST(Console, HelpPrintsUsageOnStandardOutput) {
    testing::TempTree scratch;
    const ProgramRun run = RunKelvex("'/?'", scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage:\n\r\n"));
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace kelvex
