/*
 * Reads the profile and home folders from the environment, treating an unset variable and an empty
 * one alike. When HOME is missing, the home folder falls back to the password-database entry of
 * the real user id, read with the reentrant getpwuid_r.
 */
#include "platform/process/ProfileFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kelvex {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// The home folder of the account that runs the program, as the password database gives it
// to the login that sets HOME.
std::optional<std::string> AccountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when there is no fixed limit, and the buffer then starts at 1024 bytes.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    // ERANGE means the entry did not fit, so the buffer doubles. Once the buffer reaches 1 << 20
    // bytes the loop ends, and a further ERANGE stays in error, which gives nothing.
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (std::size_t{1} << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    // An unknown uid gives error 0 with found left null, and an empty pw_dir counts as no home.
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> ProfileFolder() {
    if (std::optional<std::string> profile = Variable("USERPROFILE")) return profile;
    return Variable("HOME");
}

std::optional<std::string> HomeFolder() {
    if (std::optional<std::string> home = Variable("HOME")) return home;
    return AccountHome();
}

}  // namespace kelvex
