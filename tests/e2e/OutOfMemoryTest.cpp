// A run that cannot get the memory it needs stops in order: it says what it removed, says
// why it stopped, and exits with a status of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/ProgramRun.h"
#include "support/TempTree.h"

#if defined(__SANITIZE_ADDRESS__)
#define KELVEX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVEX_TEST_ASAN 1
#endif
#endif

namespace kelvex {
namespace {

TEST(OutOfMemory, TheRunStopsAfterAWholeFolderAndSaysSo) {
#ifdef KELVEX_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
#endif
    testing::TempTree work;
    testing::TempTree scratch;
    work.Files({"a.prt.1", "a.prt.2", "a.prt.3"});
    // A folder whose listing alone needs more than the limit below.
    work.Folder("sub");
    const std::string padding(150, 'x');
    constexpr int kSubFiles = 60000;
    for (int i = 0; i < kSubFiles; ++i) {
        const std::string path = work.Path("sub/" + padding + std::to_string(i) + ".prt.1");
        ::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0644));
    }

    testing::BackgroundRun run(
        {"prlimit", "--data=" + std::to_string(8 << 20), testing::KelvexBinary(), "purge", "/N:1",
         "/D:0", "/R", "/G", work.Root()},
        scratch.Path("out"), scratch.Path("err"));
    EXPECT_EQ(run.Wait(), 3);
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("out")), "");
    EXPECT_EQ(testing::ReadWholeFile(scratch.Path("err")),
              "Not enough memory: the run stopped after removing 2 files.\n"
              "The folders it had not reached were left untouched.\n");
    EXPECT_FALSE(work.Exists("a.prt.1"));
    EXPECT_FALSE(work.Exists("a.prt.2"));
    EXPECT_TRUE(work.Exists("a.prt.3"));
    const auto subFiles = std::distance(std::filesystem::directory_iterator(work.Path("sub")),
                                        std::filesystem::directory_iterator());
    EXPECT_EQ(subFiles, kSubFiles);
}

}  // namespace
}  // namespace kelvex
