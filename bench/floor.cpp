// The physical floor of a purge: only the work no purge can avoid. It lists every folder
// of the tree once and removes exactly the files named in the manifest, one unlinkat each,
// with nothing else in between: no stat, no sorting, no string building in the loop.
//
// floor DIR MANIFEST
//
// The manifest is read whole and split in place; its lines are paths relative to DIR.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];  // zero-terminated, runs past the struct
};

// Manifest names by the folder that holds them ("" for the root).
using Manifest = std::unordered_map<std::string_view, std::vector<const char*>>;

std::string ReadWhole(const char* path) {
    std::string text;
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return text;
    char buffer[1 << 16];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Splits the text in place: every line becomes a zero-terminated name, filed under its
// folder.
Manifest ParseManifest(std::string& text) {
    Manifest manifest;
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        text[end] = '\0';
        if (end > start) {
            const std::string_view line(text.data() + start, end - start);
            const std::size_t slash = line.rfind('/');
            const std::string_view folder =
                slash == std::string_view::npos ? std::string_view() : line.substr(0, slash);
            const char* name =
                slash == std::string_view::npos ? line.data() : line.data() + slash + 1;
            manifest[folder].push_back(name);
        }
    }
    return manifest;
}

int removed = 0;
int failed = 0;

void Visit(int fd, const std::string& folder, const Manifest& manifest) {
    std::vector<std::string> subfolders;
    alignas(LinuxDirent64) char buffer[1 << 15];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + at);
            at += entry->d_reclen;
            if (entry->d_type != DT_DIR) continue;
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") subfolders.emplace_back(name);
        }
    }
    if (const auto found = manifest.find(folder); found != manifest.end()) {
        for (const char* name : found->second) {
            if (::unlinkat(fd, name, 0) == 0)
                ++removed;
            else
                ++failed;
        }
    }
    for (const std::string& name : subfolders) {
        const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (child < 0) continue;
        Visit(child, folder.empty() ? name : folder + "/" + name, manifest);
        ::close(child);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor DIR MANIFEST\n");
        return 2;
    }
    std::string text = ReadWhole(argv[2]);
    const Manifest manifest = ParseManifest(text);
    const int root = ::open(argv[1], O_RDONLY | O_DIRECTORY);
    if (root < 0) {
        std::fprintf(stderr, "floor: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    Visit(root, std::string(), manifest);
    ::close(root);
    std::printf("removed %d files\n", removed);
    return failed == 0 ? 0 : 1;
}
