// The built program run as a whole on a folder whose own name and whose files' names a
// shell or a terminal would misread. It is started without a shell, with no display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramTexts.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using Names = std::set<std::string>;

// status stays -1 when the program could not be started at all; otherwise it is the exit code, or
// 1000 plus the raw wait status when the child did not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the program with `arguments` in `folder`; its standard output is captured.
Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& folder) {
    // The program to run is named by KELVEX_BINARY; without it nothing is started.
    const char* binary = std::getenv("KELVEX_BINARY");
    Outcome outcome;
    if (binary == nullptr) return outcome;
    int channel[2];
    if (::pipe(channel) != 0) return outcome;
    const pid_t child = ::fork();
    // In the child, standard output goes to the pipe's write end, standard error is discarded and
    // the folder becomes the working directory; 126 marks a failed chdir and 127 a failed execve.
    if (child == 0) {
        ::dup2(channel[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // argv is built straight from the arguments, so no shell splits or expands them; the
        // const_cast only satisfies execve's signature.
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // The environment passed holds only PATH.
        char path[] = "PATH=/usr/bin:/bin";
        char* environment[] = {path, nullptr};
        ::execve(binary, argv.data(), environment);
        ::_exit(127);
    }
    ::close(channel[1]);
    // The parent closed its write end just above; otherwise read would never see end of file after
    // the child exits.
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        outcome.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit codes are 0 to 255, so 1000 plus the status keeps a signal death apart from any exit
    // code.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + status;
    return outcome;
}

class HostileCommandLine : public ::testing::Test {
protected:
    // Without the built program there is nothing to run, so the whole fixture is skipped.
    void SetUp() override {
        if (std::getenv("KELVEX_BINARY") == nullptr) GTEST_SKIP() << "KELVEX_BINARY not set";
    }
};

TEST_F(HostileCommandLine, PurgesAndDeletesInAFolderOfHostileNames) {
    testing::TempTree tree;
    // The folder name holds characters a shell or a terminal would treat specially.
    const std::string folder = "-rf *\n\x1b[2J[x]?";
    const std::vector<std::string> files = {"*.prt.1",
                                            "*.prt.2",
                                            "a.prt.1",
                                            "-n.log",
                                            "$(touch pwned).log",
                                            "a\nb.log",
                                            "`touch pwned`.prt.1",
                                            "`touch pwned`.prt.3",
                                            "\xff\xfe.log",
                                            "keep.txt"};
    // Every file is created inside that one folder.
    for (const std::string& file : files) tree.File(folder + "/" + file);
    const std::string directory = tree.Path(folder);

    // Keeping one version removes the two .prt.1 files that have a higher version beside them;
    // a.prt.1 is its title's only version and stays, so the count is 2.
    Outcome purge = RunProgram({"purge", "/N:1", "/D:0", "/G", directory}, tree.Root());
    EXPECT_EQ(purge.status, 0);
    EXPECT_EQ(purge.out, PurgeResultText(2) + "\n");

    // Deleting the log type removes the four names ending in .log, whatever their other
    // characters, so the count is 4.
    Outcome remove = RunProgram({"delete", "/E:log", "/G", directory}, tree.Root());
    EXPECT_EQ(remove.status, 0);
    EXPECT_EQ(remove.out, DeleteResultText(4) + "\n");

    Names left;
    for (const char* name : {"*.prt.2", "a.prt.1", "`touch pwned`.prt.3", "keep.txt"}) {
        left.insert(folder + "/" + name);
    }
    // Entries lists the folder itself with a trailing slash; no other file, such as one made by a
    // command in a name, may appear.
    left.insert(folder + "/");
    EXPECT_EQ(tree.Entries(), left);
}

TEST_F(HostileCommandLine, AFolderNamedLikeASwitchOrHelpIsStillTheFolder) {
    testing::TempTree tree;
    tree.Files({"-h/a.prt.1", "-h/a.prt.2", "/G/b.prt.1", "/G/b.prt.2"});
    // The "-h" after the switches is taken as the folder, so its lower version goes.
    EXPECT_EQ(RunProgram({"purge", "/N:1", "/D:0", "-h"}, tree.Root()).status, 0);
    EXPECT_FALSE(tree.Exists("-h/a.prt.1"));
    // "/G" alone as the folder is an absolute path that does not exist: rejected.
    EXPECT_EQ(RunProgram({"purge", "/N:1", "/D:0", "/G"}, tree.Root()).status, 2);
    // The rejected run removed nothing from the G folder in the tree.
    EXPECT_TRUE(tree.Exists("/G/b.prt.1"));
    // A missing folder whose name holds a newline is rejected, and nothing is removed.
    EXPECT_EQ(RunProgram({"purge", "/N:1", "/D:0", "/G", "-h\nx"}, tree.Root()).status, 2);
    // Rejection with status 2 happens before any purge, so the "-h" folder keeps its remaining
    // file.
    EXPECT_TRUE(tree.Exists("-h/a.prt.2"));
}

}  // namespace
}  // namespace kelvex::reliability
