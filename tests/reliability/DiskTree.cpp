/*
 * Turns a ModelTree into real entries on disk and back, so a test can lay out a tree, let
 * something act on it and compare what remains. WriteTree creates folders, and files with their
 * content and last-write seconds. ReadTree walks the disk recursively and records each entry's
 * relative path, kind and content, and sets no time. WithoutTimes zeroes the times of an expected
 * tree so it can be set against a ReadTree result. Describe prints either one for a failure
 * message.
 */
#include "reliability/DiskTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kelvex::reliability {

void WriteTree(const std::string& root, const ModelTree& tree) {
    // The map is ordered, so every directory comes before the paths below it.
    for (const auto& [path, entry] : tree) {
        const std::string full = root + '/' + path;
        if (entry.directory) {
            ::mkdir(full.c_str(), 0755);
            continue;
        }
        // The temporary stream is destroyed at the end of this statement, closing and flushing the
        // file before its times are set; a later flush would move the modification time again.
        std::ofstream(full, std::ios::binary) << entry.content;
        const timespec times[2] = {{entry.written, 0}, {entry.written, 0}};
        ::utimensat(AT_FDCWD, full.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

ModelTree ReadTree(const std::string& root) {
    ModelTree tree;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = std::filesystem::relative(item.path(), root).string();
        ModelEntry entry;
        // Links are checked first because is_directory follows them, so a link to a folder would
        // otherwise be recorded as a folder.
        if (item.is_symlink()) {
            entry.content = "->" + std::filesystem::read_symlink(item.path()).string();
        } else if (item.is_directory()) {
            entry.directory = true;
        } else {
            std::ifstream in(item.path(), std::ios::binary);
            entry.content.assign(std::istreambuf_iterator<char>(in), {});
        }
        tree.emplace(path, std::move(entry));
    }
    return tree;
}

ModelTree WithoutTimes(ModelTree tree) {
    for (auto& item : tree) item.second.written = 0;
    return tree;
}

std::string Describe(const ModelTree& tree) {
    std::ostringstream out;
    for (const auto& [path, entry] : tree) {
        out << "  " << (entry.directory ? "dir  " : "file ") << '"' << path << '"';
        if (!entry.directory && entry.written != 0) {
            std::tm local{};
            localtime_r(&entry.written, &local);
            char when[32];
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
            out << "  written " << when << " (" << entry.written << ")";
        }
        if (!entry.directory) out << "  content \"" << entry.content << '"';
        out << '\n';
    }
    return out.str();
}

}  // namespace kelvex::reliability
