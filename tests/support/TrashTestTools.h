#pragma once

// What the trash tests share: opening a folder, reading records back, watching the
// top-directory trash of a file system, a small file system of their own, and a bind mount.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/FileDescriptor.h"

namespace kelvex::testing {

inline FileDescriptor OpenAt(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A .trashinfo record read back: its keys, and the path with %XX undone.
inline std::map<std::string, std::string> ReadRecord(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadWholeFile(path));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Trash Info]") << path;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    std::string decoded;
    const std::string& escaped = keys["Path"];
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && i + 2 < escaped.size()) {
            decoded += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += escaped[i];
        }
    }
    keys["Path"] = decoded;
    return keys;
}

// The names in a folder; none when it is missing.
inline std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code missing;
    for (const auto& item : std::filesystem::directory_iterator(folder, missing)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

// This user's top-directory trash ($topdir/.Trash-$uid) of the file system that holds
// `path`: whether a run put anything there; what a run put there is taken out again.
class TopTrashWatch {
public:
    explicit TopTrashWatch(const std::string& path) {
        std::filesystem::path top = std::filesystem::canonical(path);
        struct stat here {};
        ::stat(top.c_str(), &here);
        while (top.has_parent_path() && top != top.parent_path()) {
            struct stat above {};
            if (::stat(top.parent_path().c_str(), &above) != 0 || above.st_dev != here.st_dev) {
                break;
            }
            top = top.parent_path();
        }
        m_trash = (top / (".Trash-" + std::to_string(::geteuid()))).string();
        m_existed = std::filesystem::exists(m_trash);
        m_files = NamesIn(m_trash + "/files");
        m_records = NamesIn(m_trash + "/info");
    }
    ~TopTrashWatch() {
        std::error_code ignored;
        if (!m_existed) {
            std::filesystem::remove_all(m_trash, ignored);
            return;
        }
        for (const std::string& name : NamesIn(m_trash + "/files")) {
            if (!m_files.contains(name))
                std::filesystem::remove(m_trash + "/files/" + name, ignored);
        }
        for (const std::string& name : NamesIn(m_trash + "/info")) {
            if (!m_records.contains(name))
                std::filesystem::remove(m_trash + "/info/" + name, ignored);
        }
    }
    TopTrashWatch(const TopTrashWatch&) = delete;
    TopTrashWatch& operator=(const TopTrashWatch&) = delete;

    bool Untouched() const {
        return m_existed ? NamesIn(m_trash + "/files") == m_files &&
                               NamesIn(m_trash + "/info") == m_records
                         : !std::filesystem::exists(m_trash);
    }
    const std::string& Trash() const { return m_trash; }

private:
    std::string m_trash;
    bool m_existed = false;
    std::set<std::string> m_files;
    std::set<std::string> m_records;
};

// A memory file system of `size` mounted on the empty folder `at`, unmounted at the end.
// Mounting needs root: Mounted() says whether it worked.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& at, const std::string& size) : m_at(at) {
        m_mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
        m_error = errno;
    }
    ~SmallFileSystem() {
        if (m_mounted) ::umount2(m_at.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return m_mounted; }
    int Error() const { return m_error; }
    bool MakeReadOnly() const {
        return ::mount("tmpfs", m_at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string m_at;
    bool m_mounted = false;
    int m_error = 0;
};

// The folder `from` bound at `at` for the object's lifetime: the same file system on a
// second mount.
class BindMount {
public:
    BindMount(const std::string& from, const std::string& at) : m_at(at) {
        m_mounted = ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount() {
        if (m_mounted) ::umount2(m_at.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool Mounted() const { return m_mounted; }

private:
    std::string m_at;
    bool m_mounted = false;
};

}  // namespace kelvex::testing
