// A second stop signal that comes while another thread is in the middle of an uncut step
// ends the program only once that step is over.
#include "platform/process/UncutStep.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/process/StopSignals.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

void IgnoreStop(int) noexcept {}

char ReadOne(int fd) {
    char byte = 0;
    while (::read(fd, &byte, 1) < 0 && errno == EINTR) {
    }
    return byte;
}

void WriteOne(int fd) {
    const char byte = 1;
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

TEST(UncutStep, ASecondSignalOnAnotherThreadWaitsForTheStepToEnd) {
    testing::TempTree scratch;
    const std::string ended = scratch.Path("step ended");
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        CatchStopSignals(&IgnoreStop);
        int inStep[2];
        if (::pipe(inStep) != 0) ::_exit(100);
        std::thread worker([&] {
            const UncutStep step;
            WriteOne(inStep[1]);
            ReadOne(toChild[0]);  // the parent says when the step may end
            std::ofstream(ended) << "yes";
        });
        ReadOne(inStep[0]);
        ::raise(SIGINT);  // asks to stop
        ::raise(SIGINT);  // would end the program at once
        WriteOne(toParent[1]);
        worker.join();
        ::_exit(101);  // the step ended and the program lived on
    }
    // Only the child writes to the parent: a child that died leaves the parent an end of file.
    ::close(toParent[1]);
    ::close(toChild[0]);
    ReadOne(toParent[0]);
    // Both signals were handled on the child's main thread, and it goes on for the step.
    int raw = 0;
    EXPECT_EQ(::waitpid(child, &raw, WNOHANG), 0);
    EXPECT_FALSE(std::filesystem::exists(ended));
    WriteOne(toChild[1]);
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGINT) << raw;
    EXPECT_TRUE(std::filesystem::exists(ended));
}

}  // namespace
}  // namespace kelvex
