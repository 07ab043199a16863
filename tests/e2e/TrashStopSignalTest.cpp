// A second stop signal while files go to the trash ends the program at once, yet never
// between a file's trash record and its move: the trash lists no file it does not hold, and
// holds none it does not list.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::BackgroundRun;
using testing::TempTree;
using Names = std::set<std::string>;

enum class Watched { FirstRecord, Folder };

// strace delivers one signal to the program as each of `calls` on the watched path returns:
// two calls, two signals, the first asking the run to stop and the second ending it.
struct SignalMoment {
    const char* name;
    int signal;
    Watched watched;
    const char* calls;
};

void PrintTo(const SignalMoment& moment, std::ostream* out) { *out << moment.name; }

// The names in a folder; none when it is missing.
Names NamesIn(const std::string& folder) {
    Names names;
    std::error_code missing;
    for (const auto& item : std::filesystem::directory_iterator(folder, missing)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }
bool HaveTrashList() { return std::system("command -v trash-list >/dev/null 2>&1") == 0; }

// The names of `work`'s files that trash-list, as a file manager would, shows as trashed.
Names ListedByTrashList(const std::string& home, const TempTree& work, const std::string& out) {
    const std::string command =
        "env -u XDG_DATA_HOME HOME='" + home + "' trash-list >'" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Names listed;
    std::istringstream lines(testing::ReadWholeFile(out));
    const std::string prefix = " " + work.Root() + "/";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos) listed.insert(line.substr(at + prefix.size()));
    }
    return listed;
}

class SecondStopSignal : public ::testing::TestWithParam<SignalMoment> {};

TEST_P(SecondStopSignal, EndsTheRunWithEveryRecordBesideItsFile) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    const SignalMoment& moment = GetParam();
    TempTree home;
    TempTree work;
    TempTree scratch;
    work.Files({"a.log", "b.log"});
    const std::string trash = home.Path(".local/share/Trash");
    const std::string watched =
        moment.watched == Watched::Folder ? work.Root() : trash + "/info/a.log.trashinfo";
    const std::string signalName = moment.signal == SIGINT ? "SIGINT" : "SIGTERM";
    // LeakSanitizer cannot work in a traced program; a sanitizer build turns it off.
    BackgroundRun run({"env",
                       "-u",
                       "XDG_DATA_HOME",
                       "ASAN_OPTIONS=detect_leaks=0",
                       "HOME=" + home.Root(),
                       "strace",
                       "-f",
                       "-o",
                       scratch.Path("trace"),
                       "-P",
                       watched,
                       "-e",
                       std::string("trace=") + moment.calls,
                       "-e",
                       std::string("inject=") + moment.calls + ":signal=" + signalName,
                       testing::KelvexBinary(),
                       "delete",
                       "/E:log",
                       "/T",
                       "/G",
                       work.Root()},
                      scratch.Path("out"), scratch.Path("err"));
    run.Wait();
    const std::string trace = testing::ReadWholeFile(scratch.Path("trace"));
    // Ended at once by the second signal: no result, and the next file never went.
    EXPECT_EQ(run.EndingSignal(), moment.signal) << trace;
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("out")), "");
    EXPECT_TRUE(work.Exists("b.log"));

    const Names files = NamesIn(trash + "/files");
    Names recorded;
    for (std::string record : NamesIn(trash + "/info")) {
        ASSERT_TRUE(record.ends_with(".trashinfo")) << record;
        recorded.insert(record.erase(record.size() - std::string(".trashinfo").size()));
    }
    EXPECT_EQ(recorded, files) << trace;
    for (const std::string& name : files) EXPECT_FALSE(work.Exists(name)) << name;
    if (HaveTrashList()) {
        EXPECT_EQ(ListedByTrashList(home.Root(), work, scratch.Path("listed")), files);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SecondStopSignal,
    ::testing::Values(
        // Both signals after the first file's record is written: the record and its move
        // are one step the second one must not cut.
        SignalMoment{"InterruptsAsTheRecordIsWrittenAndClosed", SIGINT, Watched::FirstRecord,
                     "write,close"},
        SignalMoment{"TerminationRequestsAsTheRecordIsWrittenAndClosed", SIGTERM,
                     Watched::FirstRecord, "write,close"},
        // No file is on its way: the second signal ends the program where it is.
        SignalMoment{"InterruptsWhileTheFolderIsRead", SIGINT, Watched::Folder, "getdents64"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kelvex
