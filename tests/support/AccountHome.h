#pragma once

// The account's home folder as the password database gives it, made up for one child process.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "support/TempTree.h"

namespace kelvex::testing {

namespace account_home {

inline bool WriteTo(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// A mount namespace of this process's own; an ordinary user gets one inside a user
// namespace that maps the user to itself.
inline bool OwnMounts() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteTo("/proc/self/setgroups", "deny") &&
           WriteTo("/proc/self/uid_map", uid + " " + uid + " 1\n") &&
           WriteTo("/proc/self/gid_map", gid + " " + gid + " 1\n");
}

}  // namespace account_home

// Runs `body` in a child process whose password database gives the account that runs the
// tests the home folder `home` (std::nullopt: no entry for the account at all), and returns
// what `body` returned. The database is bound over /etc/passwd in a mount namespace of the
// child alone: nothing outside the child sees it. std::nullopt when the child could not make
// one (the system allows no namespace to this user).
inline std::optional<std::string> InAccountWithHome(const std::optional<std::string>& home,
                                                    const std::function<std::string()>& body) {
    constexpr int kNoNamespace = 2;
    TempTree scratch;
    const std::string passwd = scratch.Path("passwd");
    const std::string nsswitch = scratch.Path("nsswitch.conf");
    const std::string out = scratch.Path("out");
    account_home::WriteTo(passwd, home ? "tester:x:" + std::to_string(::getuid()) + ":" +
                                             std::to_string(::getgid()) + ":tester:" + *home +
                                             ":/bin/sh\n"
                                       : "");
    // The file alone: another source (systemd's) makes up an entry for root.
    account_home::WriteTo(nsswitch, "passwd: files\ngroup: files\n");
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ready =
            account_home::OwnMounts() &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0 &&
            ::mount(nsswitch.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) == 0;
        if (!ready) ::_exit(kNoNamespace);
        ::_exit(account_home::WriteTo(out, body()) ? 0 : 1);
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == kNoNamespace) return std::nullopt;
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return "(the child ended without an answer)";
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kelvex::testing
