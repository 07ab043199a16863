/*
 * Creates a uniquely named directory under the system temporary folder on construction and removes
 * it recursively on destruction, giving each test a private tree. Helpers create files, folders,
 * symlinks and last-write times beneath that root by relative path, and read state back, so tests
 * can compare Entries() or Read() with what they expect. Copying is deleted because two copies
 * would both remove the same tree.
 */
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace kelvex::testing {

// A real directory tree under the system's temporary folder, removed again at the end.
class TempTree {
public:
    TempTree() {
#ifdef _WIN32
        // Windows has no mkdtemp: a fresh name is tried until one can be created.
        const auto temp = std::filesystem::temp_directory_path();
        // create_directory returns false when the name already exists. Each failure advances the
        // seed by a multiply-add, so the loop keeps trying new names until one is created. The
        // mask limits the number in the name to 40 bits.
        for (auto seed = std::chrono::steady_clock::now().time_since_epoch().count();;
             seed = seed * 6364136223846793005LL + 1) {
            const auto candidate = temp / ("kelvex-" + std::to_string(seed & 0xffffffffff));
            if (std::filesystem::create_directory(candidate)) {
                m_root = candidate.string();
                break;
            }
        }
#else
        // mkdtemp replaces the six X's in place, so the pattern must be a writable buffer. The
        // directory it names has already been created.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvex-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
#endif
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    // Errors are ignored so that the destructor never throws, even when a test has already removed
    // parts of the tree.
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    const std::string& Root() const { return m_root; }
    // Always joins with '/', which Windows file APIs also accept. Nothing checks that relative
    // stays inside the root.
    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }

    // Creates a file (and its folders) holding `content`, optionally with a last-write time.
    void File(const std::string& relative, const std::string& content = "",
              std::time_t written = 0) const {
        const std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        // Zero means "keep the time the write gave the file", so the epoch itself cannot be chosen
        // through this parameter.
        if (written != 0) SetWritten(relative, written);
    }

    void Files(const std::vector<std::string>& relatives) const {
        for (const std::string& relative : relatives) File(relative);
    }

    void Folder(const std::string& relative) const {
        std::filesystem::create_directories(Path(relative));
    }

    void Link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::filesystem::create_symlink(target, Path(relative));
    }

    void SetWritten(const std::string& relative, std::time_t written) const {
#ifdef _WIN32
        std::filesystem::last_write_time(
            Path(relative),
            std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(written)));
#else
        // Sets the access and modification times to the same value. AT_SYMLINK_NOFOLLOW changes a
        // link's own times rather than those of its target.
        const timespec times[2] = {{written, 0}, {written, 0}};
        ::utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
#endif
    }

    bool Exists(const std::string& relative) const {
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link still counts as existing. A
        // missing path sets the error code and yields false.
        return std::filesystem::exists(std::filesystem::symlink_status(Path(relative), ignored));
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every entry below the root, as sorted relative paths; folders end in '/'.
    std::set<std::string> Entries() const {
        std::set<std::string> entries;
        for (const auto& item : std::filesystem::recursive_directory_iterator(m_root)) {
            std::string relative = item.path().lexically_relative(m_root).generic_string();
            // recursive_directory_iterator does not descend into linked directories by default,
            // and a link to a directory gets no '/', so links appear as leaves, as in "a/",
            // "a/b.txt" and "l".
            if (item.is_directory() && !item.is_symlink()) relative += '/';
            entries.insert(relative);
        }
        return entries;
    }

private:
    std::string m_root;
};

// A local time, for last-write times that must fall on given calendar days.
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute = 0,
                             int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A value of -1 lets mktime work out whether daylight saving applies, so the hour is taken as
    // local wall-clock time. tm counts years from 1900 and months from 0, hence the two
    // subtractions.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace kelvex::testing
