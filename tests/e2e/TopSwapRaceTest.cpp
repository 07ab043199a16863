// The folder given on the command line is renamed and replaced by a link to another folder
// while the program works in it. Whatever the moment, nothing outside the folder the program
// opened may change. KELVEX_RACE_ROUNDS sets the number of random races per command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::BackgroundRun;
using testing::TempTree;
using Names = std::set<std::string>;

const std::vector<std::vector<std::string>> kCommands = {{"delete", "/E:bom,log", "/R", "/G"},
                                                         {"purge", "/N:1", "/D:0", "/R", "/G"},
                                                         {"trail", "/N:1", "/G"}};

// Work of every kind in `folder`, in `width` subfolders.
void FillWork(const TempTree& base, const std::string& folder, int width) {
    for (int d = 0; d < width; ++d) {
        const std::string sub = folder + "/d" + std::to_string(d) + "/";
        base.Files({sub + "a.bom", sub + "b.log", sub + "x.prt.1", sub + "x.prt.2",
                    sub + "trail.txt.1", sub + "trail.txt.2"});
    }
    base.Files({folder + "/thesis.log", folder + "/c.bom", folder + "/y.prt.1", folder + "/y.prt.2",
                folder + "/trail.txt.1", folder + "/trail.txt.2"});
}

Names EntriesBelow(const TempTree& base, const std::string& folder) {
    Names below;
    for (const std::string& entry : base.Entries()) {
        if (entry.starts_with(folder + "/")) below.insert(entry.substr(folder.size() + 1));
    }
    return below;
}

std::vector<std::string> CommandLine(std::vector<std::string> prefix,
                                     const std::vector<std::string>& command,
                                     const std::string& directory) {
    prefix.push_back(testing::KelvexBinary());
    prefix.insert(prefix.end(), command.begin(), command.end());
    prefix.push_back(directory);
    return prefix;
}

void SwapTopForLink(const TempTree& base) {
    ASSERT_EQ(std::rename(base.Path("top").c_str(), base.Path("top.held").c_str()), 0);
    ASSERT_EQ(::symlink(base.Path("mine").c_str(), base.Path("top").c_str()), 0);
}

bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

// The number of folders the program works on at once (KELVEX_PARALLEL_FOLDERS).
class TopSwapRace : public ::testing::TestWithParam<const char*> {};

// True once the program holds `folder` open; false when it ended first.
bool WaitUntilOpen(pid_t pid, const std::string& folder) {
    const std::string proc = "/proc/" + std::to_string(pid);
    for (;;) {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(proc + "/fd", error)) {
            std::error_code unreadable;
            if (std::filesystem::read_symlink(fd.path(), unreadable) == folder) return true;
        }
        // A program that has ended holds nothing: its state reads 'Z' until it is reaped.
        const std::string stat = testing::ReadWholeFile(proc + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.compare(close, 3, ") Z") == 0) return false;
    }
}

// True once any process holds `folder` open (strace starts the program as a process of its
// own); false when `tracer` ended first.
bool WaitUntilTracedOpen(pid_t tracer, const std::string& folder) {
    const std::string tracerStat = "/proc/" + std::to_string(tracer) + "/stat";
    for (;;) {
        for (const auto& process : std::filesystem::directory_iterator("/proc")) {
            const std::string name = process.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code gone;
            for (const auto& fd :
                 std::filesystem::directory_iterator(process.path() / "fd", gone)) {
                std::error_code unreadable;
                if (std::filesystem::read_symlink(fd.path(), unreadable) == folder) return true;
            }
        }
        const std::string stat = testing::ReadWholeFile(tracerStat);
        if (stat.empty() || stat.find(") Z") != std::string::npos) return false;
    }
}

// strace holds the program for a second right after it opened the folder; the swap happens
// then, and every later step that turned the path into a folder again would land in mine.
TEST_P(TopSwapRace, HeldRightAfterTheFolderWasOpened) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
    const testing::ScopedVariable workers{"KELVEX_PARALLEL_FOLDERS", GetParam()};
    // The leak checker of a sanitizer build cannot run in a traced program and would fail it.
    const testing::ScopedVariable noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
    for (const std::vector<std::string>& command : kCommands) {
        SCOPED_TRACE(command.front());
        TempTree base;
        FillWork(base, "top", 2);
        FillWork(base, "mine", 2);
        const Names mineBefore = EntriesBelow(base, "mine");
        // LeakSanitizer cannot work in a traced program; a sanitizer build turns it off.
        BackgroundRun run(
            CommandLine({"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-o", "/dev/null",
                         "-P", base.Path("top"), "-e", "trace=openat,open", "-e",
                         "inject=openat:delay_exit=1000000:when=1"},
                        command, base.Path("top")),
            base.Path("out"), base.Path("err"));
        // However long the start takes, the swap comes while strace holds the open folder.
        ASSERT_TRUE(WaitUntilTracedOpen(run.Pid(), base.Path("top")));
        SwapTopForLink(base);
        EXPECT_EQ(run.Wait(), 0);
        EXPECT_EQ(EntriesBelow(base, "mine"), mineBefore);
        EXPECT_NE(EntriesBelow(base, "top.held"), EntriesBelow(base, "mine"));
    }
}

// The swap at random moments of real runs, each after the program opened the folder.
TEST_P(TopSwapRace, RandomMomentsNeverReachOutside) {
    const testing::ScopedVariable workers{"KELVEX_PARALLEL_FOLDERS", GetParam()};
    const char* text = std::getenv("KELVEX_RACE_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 8;
    std::mt19937 random(20261213);
    int swappedDuringRun = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const std::vector<std::string>& command : kCommands) {
            TempTree base;
            FillWork(base, "top", 40);
            FillWork(base, "mine", 40);
            const Names mineBefore = EntriesBelow(base, "mine");
            BackgroundRun run(CommandLine({}, command, base.Path("top")), base.Path("out"),
                              base.Path("err"));
            if (WaitUntilOpen(run.Pid(), base.Path("top"))) {
                std::this_thread::sleep_for(
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
                SwapTopForLink(base);
                ++swappedDuringRun;
            }
            EXPECT_EQ(run.Wait(), 0);
            EXPECT_EQ(EntriesBelow(base, "mine"), mineBefore)
                << command.front() << ", round " << round;
        }
    }
    std::cout << "[          ] " << rounds * 3 << " runs, " << swappedDuringRun
              << " of them with the folder swapped while they held it open\n";
}

std::string WalkName(const ::testing::TestParamInfo<const char*>& walk) {
    return std::string(walk.param) == "1" ? "OneFolderAfterTheOther"
                                          : std::string(walk.param) + "FoldersAtOnce";
}

INSTANTIATE_TEST_SUITE_P(Walks, TopSwapRace, ::testing::Values("1", "4"), WalkName);

}  // namespace
}  // namespace kelvex
