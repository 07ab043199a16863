// Writes a deterministic Pro/ENGINEER-like working tree for the benchmark, and beside it:
//   - the manifest: every file that "purge /N:1 /D:0 /R" must remove, worked out from the
//     purge rules on the generated names and times (never by running the program);
//   - the keep list: every file that must be left;
//   - a POSIX extended regular expression that selects exactly the manifest's files of
//     trees made by this generator, for GNU find.
// Paths in both lists are relative to the tree's root, one a line, in byte order.
//
// make-workdir --out DIR [--manifest FILE] [--keep FILE] [--regex FILE] [--seed N]
//              [--folders N] [--depth N] [--files N | --models N] [--versions N]
//              [--trail N] [--days N] [--size BYTES]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// splitmix64: the same stream on every platform and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound).
    std::uint64_t Below(std::uint64_t bound) { return bound == 0 ? 0 : Next() % bound; }
    bool Chance(unsigned percent) { return Below(100) < percent; }

private:
    std::uint64_t m_state;
};

struct Options {
    std::string out;
    std::string manifest;
    std::string keep;
    std::string regex;
    std::uint64_t seed = 1;
    int folders = 1;
    int depth = 3;
    long files = 0;  // wanted total; sets models per folder when given
    int models = 100;
    int versions = 5;
    int trail = 10;
    int days = 6;
    int size = 0;
};

struct Item {
    std::string name;
    std::time_t written = 0;
    bool directory = false;
};

struct Folder {
    std::string path;  // relative to the root, "" for the root itself
    int depth = 0;
    std::vector<Item> items;
};

// ---------------------------------------------------------------------------------------
// The purge rules for one directory, written out plainly from their statement.

// The C library's atoi, saturated at the limits of int.
int ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = std::min(value * 10 + (text[i++] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(
        std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

std::string_view TitleOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

int NumberOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? 0 : ReadNumber(name.substr(dot + 1));
}

bool IsCandidate(std::string_view name) {
    if (TitleOf(name).find('.') != std::string_view::npos) return true;
    for (const char* type : {"prt", "asm", "drw", "lay", "frm", "sec"}) {
        if (name.ends_with(type)) return true;
    }
    return false;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::time_t EndOfLocalDay(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return time;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = -1;
    const std::time_t end = std::mktime(&local);
    return end == static_cast<std::time_t>(-1) ? time : end;
}

bool OldEnough(std::time_t reference, std::time_t written, int days) {
    return (static_cast<long long>(reference) - static_cast<long long>(written)) / 86400 >= days;
}

// Marks the items that a purge with the given settings removes (no renames, no failures:
// then the order of groups and entries does not change the outcome).
std::vector<bool> PurgeOutcome(const std::vector<Item>& items, int keep, int days) {
    struct Group {
        std::string title;
        int highest;
        std::time_t newest;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> groupIndex;
    // What the case-blind listing "title.*" shows: the name itself and every name that
    // continues the title with a dot. Keyed by the folded title.
    std::unordered_map<std::string, std::vector<std::size_t>> listed;

    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.directory) continue;
        const std::string folded = Folded(item.name);
        listed[folded].push_back(i);
        for (std::size_t dot = folded.find('.'); dot != std::string::npos;
             dot = folded.find('.', dot + 1)) {
            listed[folded.substr(0, dot)].push_back(i);
        }
        if (!IsCandidate(item.name) || NumberOf(item.name) == 0) continue;
        const std::string title(TitleOf(item.name));
        const auto [it, isNew] = groupIndex.try_emplace(title, groups.size());
        if (isNew) {
            groups.push_back(Group{title, NumberOf(item.name), item.written});
        } else {
            Group& group = groups[it->second];
            group.highest = std::max(group.highest, NumberOf(item.name));
            group.newest = std::max(group.newest, item.written);
        }
    }

    std::vector<bool> removed(items.size(), false);
    for (const Group& group : groups) {
        const long long highestToRemove = static_cast<long long>(group.highest) - keep;
        const std::time_t reference = EndOfLocalDay(group.newest);
        const std::string folded = Folded(group.title);
        const auto found = listed.find(folded);
        if (found == listed.end()) continue;
        for (const std::size_t i : found->second) {
            const int number = NumberOf(items[i].name);
            if (number == 0 ||
                (number <= highestToRemove && OldEnough(reference, items[i].written, days))) {
                removed[i] = true;
            }
        }
        if (highestToRemove >= 0) {
            for (const std::size_t i : found->second) {
                if (Folded(items[i].name) == folded &&
                    OldEnough(reference, items[i].written, days)) {
                    removed[i] = true;
                }
            }
        }
    }
    return removed;
}

// ---------------------------------------------------------------------------------------
// The tree.

constexpr std::array<const char*, 24> kWords = {
    "bracket", "housing", "shaft", "gear", "cover",   "flange", "spacer", "bolt",
    "washer",  "frame",   "plate", "pin",  "bushing", "lever",  "cam",    "hub",
    "rotor",   "stator",  "clamp", "rail", "mount",   "panel",  "valve",  "seal"};

struct ModelType {
    const char* extension;
    unsigned weight;
};
constexpr std::array<ModelType, 6> kModelTypes = {
    {{"prt", 50}, {"asm", 20}, {"drw", 20}, {"sec", 4}, {"frm", 3}, {"lay", 3}}};
constexpr std::array<const char*, 6> kPlainNames = {"Makefile", "README", "notes",
                                                    "config",   "TODO",   "parts_list"};

// A fixed start, so every run writes the same times: 2024-03-04 08:00:00 UTC.
constexpr std::time_t kStart = 1709539200;

const char* PickType(Random& random) {
    unsigned roll = static_cast<unsigned>(random.Below(100));
    for (const ModelType& type : kModelTypes) {
        if (roll < type.weight) return type.extension;
        roll -= type.weight;
    }
    return "prt";
}

// About how many files one model brings with it (see FillFolder).
double FilesPerModel(const Options& options) { return options.versions + 0.75; }

std::vector<Folder> PlanTree(const Options& options, Random& random) {
    std::vector<Folder> folders(1);
    std::vector<int> children(1, 0);
    while (static_cast<int>(folders.size()) < options.folders) {
        // A parent among the folders that may still grow deeper; early folders are preferred,
        // which gives a bushy top and a few deep branches.
        std::size_t parent = random.Below(folders.size());
        while (folders[parent].depth >= options.depth) parent = random.Below(parent + 1);
        Folder child;
        child.depth = folders[parent].depth + 1;
        const std::string name = "wd_" + std::to_string(children[parent]++);
        child.path = folders[parent].path.empty() ? name : folders[parent].path + "/" + name;
        folders.push_back(child);
        children.push_back(0);
        folders[parent].items.push_back(Item{name, 0, true});
    }
    return folders;
}

void FillFolder(Folder& folder, int models, const Options& options, Random& random) {
    const std::time_t spread = static_cast<std::time_t>(options.days) * 86400;
    auto when = [&](std::time_t from) {
        return from + static_cast<std::time_t>(random.Below(static_cast<std::uint64_t>(spread)));
    };
    auto add = [&](std::string name, std::time_t written) {
        folder.items.push_back(Item{std::move(name), written, false});
    };

    for (int m = 0; m < models; ++m) {
        const std::string base =
            std::string(kWords[random.Below(kWords.size())]) + "_" + std::to_string(m);
        const std::string model = base + "." + PickType(random);
        // Versions are saved minutes to hours apart, starting somewhere in the period.
        std::time_t written = when(kStart);
        const std::time_t first = written;
        for (int v = 1; v <= options.versions; ++v) {
            add(model + "." + std::to_string(v), written);
            written += 60 + static_cast<std::time_t>(random.Below(6 * 3600));
        }
        if (random.Chance(10)) add(model, first - 3600);     // an unnumbered copy
        if (random.Chance(4)) add(model + ".bak", first);    // an editor's backup
        if (random.Chance(2)) add(model + ".2.bak", first);  // a backup of a version
        if (random.Chance(25)) add(base + ".log", when(kStart));
        if (random.Chance(8)) add(base + ".bom", when(kStart));
        if (random.Chance(10)) {  // info files, numbered
            const std::time_t info = when(kStart);
            add(base + ".inf.1", info);
            add(base + ".inf.2", info + 600);
        }
        if (random.Chance(3)) add("std-" + base + ".prt", when(kStart));  // library model
        if (random.Chance(3)) add(base, when(kStart));                    // no dot at all
    }
    if (options.trail > 0 && random.Chance(60)) {
        std::time_t written = when(kStart);
        for (int t = 1; t <= options.trail; ++t) {
            add("trail.txt." + std::to_string(t), written);
            written += 1800 + static_cast<std::time_t>(random.Below(86400));
        }
    }
    add("std.out", when(kStart));
    for (const char* plain : kPlainNames) {
        if (random.Chance(30)) add(plain, when(kStart));
    }
}

// Numbers 1 .. last as alternatives.
std::string NumberAlternatives(int last) {
    std::string text;
    for (int n = 1; n <= last; ++n) {
        if (!text.empty()) text += '|';
        text += std::to_string(n);
    }
    return text;
}

// Selects exactly what FillFolder writes and the purge removes: old model versions, the
// unnumbered copies and backups of versioned models, old info files and old trail files.
std::string RemovalRegex(const Options& options) {
    const std::string model = "[a-z]+_[0-9]+\\.(prt|asm|drw|sec|frm|lay)";
    std::string regex = ".*/(" + model + "(";
    if (options.versions > 1) regex += "\\.(" + NumberAlternatives(options.versions - 1) + ")|";
    regex += "\\.bak|\\.2\\.bak)?|[a-z]+_[0-9]+\\.inf\\.1";
    if (options.trail > 1)
        regex += "|trail\\.txt\\.(" + NumberAlternatives(options.trail - 1) + ")";
    return regex + ")";
}

// ---------------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "make-workdir: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void WriteFolder(const Folder& folder, int rootFd, const Options& options) {
    const int fd = folder.path.empty()
                       ? ::dup(rootFd)
                       : ::openat(rootFd, folder.path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) Fail(folder.path);
    const std::string content(static_cast<std::size_t>(options.size), 'x');
    for (const Item& item : folder.items) {
        if (item.directory) {
            if (::mkdirat(fd, item.name.c_str(), 0755) != 0) Fail(item.name);
            continue;
        }
        const int file = ::openat(fd, item.name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (file < 0) Fail(folder.path + "/" + item.name);
        if (!content.empty() &&
            ::write(file, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
            Fail(item.name);
        }
        const timespec times[2] = {{item.written, 0}, {item.written, 0}};
        if (::futimens(file, times) != 0) Fail(item.name);
        ::close(file);
    }
    ::close(fd);
}

void WriteList(const std::string& path, std::vector<std::string>& lines) {
    if (path.empty()) return;
    std::sort(lines.begin(), lines.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    if (!out) Fail(path);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view key = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "make-workdir: %s needs a value\n", argv[i]);
            std::exit(2);
        }
        const char* value = argv[++i];
        const long number = std::strtol(value, nullptr, 10);
        if (key == "--out")
            options.out = value;
        else if (key == "--manifest")
            options.manifest = value;
        else if (key == "--keep")
            options.keep = value;
        else if (key == "--regex")
            options.regex = value;
        else if (key == "--seed")
            options.seed = std::strtoull(value, nullptr, 10);
        else if (key == "--folders")
            options.folders = static_cast<int>(std::max(number, 1L));
        else if (key == "--depth")
            options.depth = static_cast<int>(std::max(number, 1L));
        else if (key == "--files")
            options.files = number;
        else if (key == "--models")
            options.models = static_cast<int>(number);
        else if (key == "--versions")
            options.versions = static_cast<int>(std::max(number, 1L));
        else if (key == "--trail")
            options.trail = static_cast<int>(number);
        else if (key == "--days")
            options.days = static_cast<int>(std::max(number, 1L));
        else if (key == "--size")
            options.size = static_cast<int>(std::max(number, 0L));
        else {
            std::fprintf(stderr, "make-workdir: unknown option %s\n", argv[i - 1]);
            std::exit(2);
        }
    }
    if (options.out.empty()) {
        std::fprintf(stderr, "make-workdir: --out DIR is required\n");
        std::exit(2);
    }
    if (options.files > 0) {
        const double perFolder = static_cast<double>(options.files) / options.folders;
        options.models = std::max(1, static_cast<int>((perFolder - 9) / FilesPerModel(options)));
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Random random(options.seed);
    std::vector<Folder> folders = PlanTree(options, random);
    for (Folder& folder : folders) FillFolder(folder, options.models, options, random);

    if (::mkdir(options.out.c_str(), 0755) != 0) Fail(options.out);
    const int root = ::open(options.out.c_str(), O_RDONLY | O_DIRECTORY);
    if (root < 0) Fail(options.out);

    std::vector<std::string> manifest;
    std::vector<std::string> keep;
    for (const Folder& folder : folders) {
        WriteFolder(folder, root, options);
        const std::vector<bool> removed = PurgeOutcome(folder.items, 1, 0);
        for (std::size_t i = 0; i < folder.items.size(); ++i) {
            if (folder.items[i].directory) continue;
            const std::string path = folder.path.empty() ? folder.items[i].name
                                                         : folder.path + "/" + folder.items[i].name;
            (removed[i] ? manifest : keep).push_back(path);
        }
    }
    ::close(root);

    const std::size_t files = manifest.size() + keep.size();
    WriteList(options.manifest, manifest);
    WriteList(options.keep, keep);
    if (!options.regex.empty()) {
        std::ofstream out(options.regex, std::ios::binary | std::ios::trunc);
        out << RemovalRegex(options) << '\n';
        if (!out) Fail(options.regex);
    }
    std::printf("%zu folders, %zu files, %zu to remove\n", folders.size(), files, manifest.size());
    return 0;
}
