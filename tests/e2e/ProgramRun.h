#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelvex::testing {

// The built program, as the test run names it.
inline std::string KelvexBinary() {
    const char* binary = std::getenv("KELVEX_BINARY");
    return binary != nullptr ? binary : "kelvex";
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started in the background without a display, its output going to files.
class BackgroundRun {
public:
    // `argv` is the whole command line, program first.
    BackgroundRun(const std::vector<std::string>& argv, const std::string& outPath,
                  const std::string& errPath) {
        m_pid = ::fork();
        if (m_pid != 0) return;
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        std::freopen(outPath.c_str(), "w", stdout);
        std::freopen(errPath.c_str(), "w", stderr);
        std::vector<char*> arguments;
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;
    ~BackgroundRun() {
        if (m_pid > 0 && !m_waited) Wait();
    }

    pid_t Pid() const { return m_pid; }

    // The exit status, or -1 when the program did not exit by itself.
    int Wait() {
        ::waitpid(m_pid, &m_raw, 0);
        m_waited = true;
        return WIFEXITED(m_raw) ? WEXITSTATUS(m_raw) : -1;
    }

    // After Wait: the signal that ended the program, or 0 when it exited by itself.
    int EndingSignal() const { return WIFSIGNALED(m_raw) ? WTERMSIG(m_raw) : 0; }

private:
    pid_t m_pid = -1;
    bool m_waited = false;
    int m_raw = 0;
};

}  // namespace kelvex::testing
