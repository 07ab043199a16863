// The program stopped by a signal in the middle of a large purge, and its progress line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/ProgramTexts.h"
#include "e2e/ProgramRun.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::BackgroundRun;
using testing::KelvexBinary;
using testing::ReadWholeFile;
using testing::TempTree;

constexpr int kFolders = 20;
constexpr int kTitles = 100;
constexpr int kVersions = 10;

std::string Title(int folder, int title) {
    return "d" + std::to_string(100 + folder) + "/p" + std::to_string(1000 + title) + ".prt";
}

// Ten versions of a hundred parts in each of twenty folders.
void MakeLargeTree(const TempTree& tree) {
    for (int folder = 0; folder < kFolders; ++folder) {
        for (int title = 0; title < kTitles; ++title) {
            for (int version = 1; version <= kVersions; ++version) {
                tree.File(Title(folder, title) + "." + std::to_string(version));
            }
        }
    }
}

// The number of folders the program works on at once (KELVEX_PARALLEL_FOLDERS).
class StopSignal : public ::testing::TestWithParam<const char*> {};

TEST_P(StopSignal, StopsBetweenTwoFilesCountsRightAndKeepsEveryNewestVersion) {
    const testing::ScopedVariable workers{"KELVEX_PARALLEL_FOLDERS", GetParam()};
    struct Case {
        int signal;
        int status;
    };
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.signal);
        // On a busy machine a whole run may end before the signal comes: then the case is
        // tried again on a new tree, a few times.
        for (int attempt = 1;; ++attempt) {
            TempTree work;
            TempTree scratch;
            MakeLargeTree(work);
            const std::size_t before = work.Entries().size();
            BackgroundRun run({KelvexBinary(), "purge", "/N:1", "/D:0", "/R", "/G", work.Root()},
                              scratch.Path("out"), scratch.Path("err"));
            // The first file of any folder: the signal comes as soon as one worker removed one,
            // whichever folder a worker began with.
            const auto oneRemoved = [&work] {
                for (int folder = 0; folder < kFolders; ++folder) {
                    if (!work.Exists(Title(folder, 0) + ".1")) return true;
                }
                return false;
            };
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!oneRemoved() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::yield();
            }
            ::kill(run.Pid(), c.signal);
            const int status = run.Wait();
            if (status == 0 && attempt < 5) continue;
            EXPECT_EQ(status, c.status)
                << "the run ended before the signal came, " << attempt << " times";

            const int removed = static_cast<int>(before - work.Entries().size());
            EXPECT_GT(removed, 0);
            EXPECT_LT(removed, kFolders * kTitles * (kVersions - 1));
            EXPECT_EQ(ReadWholeFile(scratch.Path("out")), PurgeStoppedText(removed) + "\n");
            EXPECT_EQ(ReadWholeFile(scratch.Path("err")), StoppedOnSignalText() + "\n");
            for (int folder = 0; folder < kFolders; ++folder) {
                for (int title = 0; title < kTitles; ++title) {
                    const std::string newest =
                        Title(folder, title) + "." + std::to_string(kVersions);
                    EXPECT_TRUE(work.Exists(newest)) << newest;
                }
            }
            break;
        }
    }
}

std::string WalkName(const ::testing::TestParamInfo<const char*>& walk) {
    return std::string(walk.param) == "1" ? "OneFolderAfterTheOther"
                                          : std::string(walk.param) + "FoldersAtOnce";
}

INSTANTIATE_TEST_SUITE_P(Walks, StopSignal, ::testing::Values("1", "4"), WalkName);

TEST(ProgressLine, ShowsOnATerminalIsErasedAndNeverGoesToAFile) {
    TempTree work;
    TempTree scratch;
    MakeLargeTree(work);
    const std::string command = "'" + KelvexBinary() + "' purge /N:1 /D:0 /R /G '" + work.Root() +
                                "' >'" + scratch.Path("out") + "'";
    // `script` gives the program a pseudo-terminal and keeps what it showed there.
    const std::string onTerminal =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM script -qec \"" + command + "\" '" +
        scratch.Path("terminal") + "' >/dev/null";
    ASSERT_EQ(std::system(onTerminal.c_str()), 0);
    const int removed = kFolders * kTitles * (kVersions - 1);
    EXPECT_EQ(ReadWholeFile(scratch.Path("out")), PurgeResultText(removed) + "\n");
    // What the program wrote, without the lines `script` may put before and after it.
    const std::string typescript = ReadWholeFile(scratch.Path("terminal"));
    const std::size_t start = typescript.find('\r');
    ASSERT_NE(start, std::string::npos) << typescript;
    const std::string shown = typescript.substr(start, typescript.rfind('\r') + 1 - start);
    const std::string last = "\rPurged " + std::to_string(removed) + " files, " +
                             std::to_string(kFolders + 1) + " folders done";
    const std::size_t lastLine = shown.rfind(last);
    ASSERT_NE(lastLine, std::string::npos) << shown;
    // The line is rubbed out with blanks, the cursor back at its start, and nothing follows.
    const std::size_t erase = shown.find('\r', lastLine + 1);
    ASSERT_NE(erase, std::string::npos);
    const std::string blanks = shown.substr(erase + 1, shown.size() - erase - 2);
    EXPECT_EQ(blanks.find_first_not_of(' '), std::string::npos);
    EXPECT_GE(blanks.size(), last.size() - 1);
    EXPECT_EQ(shown.back(), '\r');

    // Standard error into a file: not a byte of it.
    TempTree again;
    MakeLargeTree(again);
    BackgroundRun run({KelvexBinary(), "purge", "/N:1", "/D:0", "/R", "/G", again.Root()},
                      scratch.Path("out"), scratch.Path("err"));
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(ReadWholeFile(scratch.Path("err")), "");
}

TEST(ProgressLine, AListingSaysWhatItFoundOnATerminalAndNothingInAFile) {
    TempTree work;
    TempTree scratch;
    MakeLargeTree(work);
    const std::string command = "'" + KelvexBinary() + "' purge /N:1 /D:0 /R /L '" + work.Root() +
                                "' >'" + scratch.Path("out") + "'";
    const std::string onTerminal =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM script -qec \"" + command + "\" '" +
        scratch.Path("terminal") + "' >/dev/null";
    ASSERT_EQ(std::system(onTerminal.c_str()), 0);
    const std::size_t before = work.Entries().size();
    const std::string typescript = ReadWholeFile(scratch.Path("terminal"));
    const std::size_t start = typescript.find('\r');
    ASSERT_NE(start, std::string::npos) << typescript;
    const std::string shown = typescript.substr(start, typescript.rfind('\r') + 1 - start);
    const int found = kFolders * kTitles * (kVersions - 1);
    const std::string last = "\r" + std::to_string(kFolders + 1) + " folders read, " +
                             std::to_string(found) + " files found";
    const std::size_t lastLine = shown.rfind(last);
    ASSERT_NE(lastLine, std::string::npos) << shown.substr(0, 400);
    // Rubbed out before the listing, which stays on standard output alone.
    const std::size_t erase = shown.find('\r', lastLine + 1);
    ASSERT_NE(erase, std::string::npos);
    EXPECT_EQ(shown.find_first_not_of(' ', erase + 1), shown.size() - 1);
    EXPECT_EQ(shown.find("remove "), std::string::npos);
    const std::string listing = ReadWholeFile(scratch.Path("out"));
    EXPECT_EQ(listing.find('\r'), std::string::npos);
    EXPECT_TRUE(listing.ends_with("\n" + std::to_string(found) + " files, 0 bytes, in " +
                                  std::to_string(kFolders) + " folders; nothing was removed.\n"));
    EXPECT_EQ(work.Entries().size(), before);

    BackgroundRun run({KelvexBinary(), "purge", "/N:1", "/D:0", "/R", "/L", work.Root()},
                      scratch.Path("out"), scratch.Path("err"));
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(ReadWholeFile(scratch.Path("err")), "");
}

TEST(BrokenPipe, AListingToAReaderThatLeftEndsWithAStatusAndASay) {
    TempTree work;
    TempTree scratch;
    MakeLargeTree(work);
    // A megabyte of listing; the reader leaves after ten bytes.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash -c '\"$0\" purge /N:1 /D:0 /R "
        "/L \"$1\" 2>\"$2\" | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}' '" +
        KelvexBinary() + "' '" + work.Root() + "' '" + scratch.Path("err") + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 4);
    EXPECT_EQ(ReadWholeFile(scratch.Path("err")), OutputFailedText() + "\n");
    EXPECT_EQ(work.Entries().size(),
              static_cast<std::size_t>(kFolders * (kTitles * kVersions + 1)));
}

}  // namespace
}  // namespace kelvex
