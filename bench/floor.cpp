// The physical floor of a purge: only the work no purge can avoid. It lists every folder
// of the tree once and removes exactly the files named in the manifest, one unlinkat each,
// with nothing else in between: no stat, no sorting, no string building in the loop.
//
// floor DIR MANIFEST [--share K/N]
//
// The manifest is read whole and split in place; its lines are paths relative to DIR.
// With --share, the floor of N processes at once: the folders right below DIR are dealt out
// to N shares by the number of manifest lines below each (largest first, each to the
// lightest share so far), and this process visits the K-th share only (K from 0); the
// files of DIR itself belong to share 0. Every process lists DIR.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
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

// Which folders right below the top this process visits, and whether it removes the top's
// own files; everything when it works alone.
struct Share {
    int index = 0;
    int count = 1;
    std::vector<std::string> folders;  // filled for the top only
};

// Deals the top's subfolders out to the shares, the same way in every process.
void DealOut(std::vector<std::string>& subfolders, const Manifest& manifest, Share& share) {
    std::unordered_map<std::string_view, std::size_t> load;
    for (const auto& [folder, names] : manifest) {
        load[folder.substr(0, folder.find('/'))] += names.size();
    }
    std::sort(subfolders.begin(), subfolders.end(),
              [&](const std::string& a, const std::string& b) {
                  const std::size_t la = load[a];
                  const std::size_t lb = load[b];
                  return la != lb ? la > lb : a < b;
              });
    std::vector<std::size_t> total(static_cast<std::size_t>(share.count), 0);
    for (const std::string& name : subfolders) {
        const auto lightest = std::min_element(total.begin(), total.end());
        *lightest += load[name] + 1;
        if (lightest - total.begin() == share.index) share.folders.push_back(name);
    }
    subfolders = share.folders;
}

void Visit(int fd, const std::string& folder, const Manifest& manifest, Share* share = nullptr) {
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
    if (share != nullptr && share->count > 1) DealOut(subfolders, manifest, *share);
    const bool ownFiles = share == nullptr || share->index == 0;
    if (const auto found = manifest.find(folder); ownFiles && found != manifest.end()) {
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
    Share share;
    const bool shared = argc == 5 && std::strcmp(argv[3], "--share") == 0 &&
                        std::sscanf(argv[4], "%d/%d", &share.index, &share.count) == 2 &&
                        share.count >= 1 && share.index >= 0 && share.index < share.count;
    if (argc != 3 && !shared) {
        std::fprintf(stderr, "usage: floor DIR MANIFEST [--share K/N]\n");
        return 2;
    }
    std::string text = ReadWhole(argv[2]);
    const Manifest manifest = ParseManifest(text);
    const int root = ::open(argv[1], O_RDONLY | O_DIRECTORY);
    if (root < 0) {
        std::fprintf(stderr, "floor: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    Visit(root, std::string(), manifest, &share);
    ::close(root);
    std::printf("removed %d files\n", removed);
    return failed == 0 ? 0 : 1;
}
