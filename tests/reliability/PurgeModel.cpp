/*
 * Runs a version purge over an in-memory ModelTree, as a reference that results from the real
 * engine are compared with. PurgeDirectory scans one directory's listing to group numbered files
 * by title, recording each group's highest number and newest write time. It then lists each
 * group's names again and removes those beyond the kept versions and days through
 * DeleteFileForced, which honours the fault sets and the trailOnly flag. Rename moves an entry to
 * a new key, so its content, which serves as the file's identity, follows it. HighestVersions
 * applies the same grouping to a whole tree and names the contents that are highest in their
 * group.
 */
#include "reliability/PurgeModel.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kelvex::reliability {
namespace {

// Only ASCII capitals are lowered and all other bytes pass unchanged, which is all that listing
// and sorting need in order to ignore case.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// atoi, held to the range of int at both ends.
int VersionNumberOf(std::string_view suffix) {
    std::size_t i = 0;
    while (i < suffix.size() && (suffix[i] == ' ' || (suffix[i] >= '\t' && suffix[i] <= '\r'))) {
        ++i;
    }
    int sign = 1;
    if (i < suffix.size() && (suffix[i] == '+' || suffix[i] == '-')) {
        if (suffix[i] == '-') sign = -1;
        ++i;
    }
    std::int64_t value = 0;
    for (; i < suffix.size() && suffix[i] >= '0' && suffix[i] <= '9'; ++i) {
        // Capping at 2^40 keeps value * 10 inside int64. Twenty nines stop growing there and are
        // then clamped to INT_MAX, 2147483647, so they tie with a plain "2147483647".
        value = std::min<std::int64_t>(value * 10 + (suffix[i] - '0'), std::int64_t{1} << 40);
    }
    // An empty or non-numeric suffix reads 0, which callers treat as unnumbered, and "007" reads
    // 7.
    return static_cast<int>(std::clamp<std::int64_t>(sign * value, INT_MIN, INT_MAX));
}

std::string TitleOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string SuffixOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

bool IsCandidate(std::string_view name) {
    // A dotted title means the name has two dots, as in "x.prt.1" or "trail.txt.1". Otherwise the
    // name must end in one of six type strings, compared case-sensitively, as in "a.prt".
    if (TitleOf(name).find('.') != std::string::npos) return true;
    for (const char* type : {"prt", "asm", "drw", "lay", "frm", "sec"}) {
        if (name.ends_with(type)) return true;
    }
    return false;
}

std::time_t EndOfDay(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    // With tm_isdst at -1, mktime works out daylight saving for that day, and the result is
    // 23:59:59 local time on the day of `time`.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::int64_t AgeInDays(std::time_t reference, std::time_t written) {
    // Division truncates toward zero, so a write 1.5 days before the reference counts as 1 day. A
    // write after the reference gives 0 or less, which always counts as younger than any kept day
    // count.
    return (std::int64_t{reference} - std::int64_t{written}) / 86400;
}

}  // namespace

std::set<std::string> HighestVersions(const ModelTree& tree) {
    struct Highest {
        int number = INT_MIN;
        std::vector<std::string> contents;
    };
    std::map<std::pair<std::string, std::string>, Highest> groups;  // (directory, title)
    for (const auto& [path, entry] : tree) {
        const std::string_view name = NameOf(path);
        const int number = VersionNumberOf(SuffixOf(name));
        if (entry.directory || !IsCandidate(name) || number == 0) continue;
        // The key pairs the directory part with its trailing slash ("sub/", or "" at the root)
        // with the title, so equal titles in different directories stay apart.
        Highest& group = groups[{path.substr(0, path.size() - name.size()), TitleOf(name)}];
        // A higher number restarts the group and an equal one adds to it, so "a.prt.007" and
        // "a.prt.7" both count as highest at 7.
        if (number > group.number) group = Highest{number, {}};
        if (number == group.number) group.contents.push_back(entry.content);
    }
    std::set<std::string> contents;
    for (const auto& [key, group] : groups)
        contents.insert(group.contents.begin(), group.contents.end());
    return contents;
}

std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return directory.empty() ? name : directory + '/' + name;
}

PurgeModel::PurgeModel(ModelTree tree, ModelFaults faults)
    : m_tree(std::move(tree)), m_faults(std::move(faults)) {}

std::vector<std::string> PurgeModel::List(const std::string& directory, Pattern pattern,
                                          std::string_view title) const {
    // The trailing slash keeps "sub" from matching "subx/a"; the find below then keeps only direct
    // children.
    const std::string prefix = directory.empty() ? std::string() : directory + '/';
    const std::string foldedTitle = Folded(title);
    std::vector<std::string> names;
    for (const auto& [path, entry] : m_tree) {
        if (!path.starts_with(prefix)) continue;
        const std::string name = path.substr(prefix.size());
        if (name.find('/') != std::string::npos) continue;
        const std::string folded = Folded(name);
        // An exact case-folded match with the title lists a name under every pattern, so
        // TitleDotStar also lists the bare title.
        const bool listed =
            pattern == Pattern::All || folded == foldedTitle ||
            (pattern == Pattern::TitleDotStar && folded.starts_with(foldedTitle + '.'));
        if (listed) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string x = Folded(a);
        const std::string y = Folded(b);
        // Names that fold alike fall back to raw byte order, so "A.prt.1" and "a.prt.1" always
        // come out in the same order.
        return x != y ? x < y : a < b;
    });
    return names;
}

bool PurgeModel::DeleteFileForced(const std::string& path) {
    const auto found = m_tree.find(path);
    if (found == m_tree.end() || found->second.directory) return false;
    const std::string_view name = NameOf(path);
    if (trailOnly && !name.starts_with("trail.txt.")) return false;
    if (m_faults.unremovable.contains(name)) return false;
    m_tree.erase(found);
    return true;
}

bool PurgeModel::Rename(const std::string& directory, const std::string& from,
                        const std::string& to) {
    const auto source = m_tree.find(JoinPath(directory, from));
    if (source == m_tree.end() || source->second.directory) return false;
    if (to.empty() || to == "." || to == ".." || to.size() > 255 ||
        to.find('/') != std::string::npos) {
        return false;
    }
    if (m_faults.unrenamable.contains(from) || m_tree.contains(JoinPath(directory, to))) {
        return false;
    }
    // Inserting into std::map leaves `source` valid, so the entry is copied under the new key
    // before the old key is erased.
    m_tree[JoinPath(directory, to)] = source->second;
    m_tree.erase(source);
    return true;
}

int PurgeModel::PurgeTrailFiles(const std::string& directory, int versionsToKeep) {
    // The flag makes DeleteFileForced refuse everything except names starting "trail.txt." in
    // every directory the recursive run reaches. Nothing here clears it afterwards.
    trailOnly = true;
    return PurgeDirectory(directory, versionsToKeep, 0, false, "1", true);
}

int PurgeModel::PurgeDirectory(const std::string& directory, int versionsToKeep, int daysToKeep,
                               bool renameLastVersion, const std::string& renameValue,
                               bool recursive) {
    // Zero or negative versions count as 1, and negative days count as 0.
    const int n = versionsToKeep < 1 ? 1 : versionsToKeep;
    const int d = daysToKeep < 0 ? 0 : daysToKeep;

    std::vector<std::string> titles;
    std::vector<int> highest;
    std::vector<std::time_t> newest;
    std::vector<std::string> subdirectories;
    struct Member {
        std::size_t group;
        int number;
        std::time_t written;
    };
    std::map<std::string, Member> members;  // by content: a file stays itself when renamed

    // Scan.
    for (const std::string& name : List(directory, Pattern::All, "")) {
        const std::string path = JoinPath(directory, name);
        const ModelEntry entry = m_tree.at(path);
        if (entry.directory) {
            if (recursive) subdirectories.push_back(path);
            continue;
        }
        if (!IsCandidate(name)) continue;
        const std::string title = TitleOf(name);
        const int number = VersionNumberOf(SuffixOf(name));
        if (number != 0) {
            std::size_t i = 0;
            while (i < titles.size() && titles[i] != title) ++i;
            if (i == titles.size()) {
                titles.push_back(title);
                highest.push_back(number);
                newest.push_back(entry.written);
            } else {
                if (number > highest[i]) highest[i] = number;
                if (entry.written > newest[i]) newest[i] = entry.written;
            }
            members[entry.content] = Member{i, number, entry.written};
        } else if (n == 1 && d == 0 && renameLastVersion && !renameValue.empty()) {
            Rename(directory, name, name + "." + renameValue);
        }
    }

    // What a file's own group keeps, no other group removes.
    const auto keptByItsOwnGroup = [&](const ModelEntry& entry, std::size_t group) {
        const auto found = members.find(entry.content);
        if (found == members.end() || found->second.group == group) return false;
        const Member& member = found->second;
        return std::int64_t{member.number} > std::int64_t{highest[member.group]} - n ||
               AgeInDays(EndOfDay(newest[member.group]), member.written) < d;
    };

    // Groups.
    int count = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string& title = titles[i];
        const std::int64_t h = highest[i];
        const std::time_t reference = EndOfDay(newest[i]);

        // This listing can reach other groups' files, such as "a.prt.1.5" (group "a.prt.1") under
        // title "a.prt", as well as case variants. keptByItsOwnGroup guards those files.
        for (const std::string& name : List(directory, Pattern::TitleDotStar, title)) {
            const std::string path = JoinPath(directory, name);
            const ModelEntry entry = m_tree.at(path);
            if (entry.directory) continue;
            const int number = VersionNumberOf(SuffixOf(name));
            if (number != 0) {
                // With h = 5 and n = 2, versions 4 and 5 stay. With h = -1 and n = 1, anything
                // above -2 stays, so -1 is kept and -5 removed. A name whose suffix reads 0 skips
                // both tests.
                if (number > h - n) continue;
                if (AgeInDays(reference, entry.written) < d) continue;
            }
            if (!keptByItsOwnGroup(entry, i) && DeleteFileForced(path)) ++count;
        }

        // The bare-title pass runs only when h >= n: for example h = 1 with n = 1 runs, but h = -1
        // does not.
        if (h - n >= 0) {
            for (const std::string& name : List(directory, Pattern::ExactTitle, title)) {
                const std::string path = JoinPath(directory, name);
                const ModelEntry entry = m_tree.at(path);
                if (entry.directory || AgeInDays(reference, entry.written) < d) continue;
                if (!keptByItsOwnGroup(entry, i) && DeleteFileForced(path)) ++count;
            }
        }

        if (n == 1 && d == 0 && renameLastVersion) {
            const std::string survivor = title + "." + std::to_string(h);
            // With h = 7, "a.prt.7" becomes "a.prt.1". A survivor spelt "a.prt.007", or a
            // directory named "a.prt.7", leaves Rename returning false and nothing renamed.
            Rename(directory, survivor, renameValue.empty() ? title : title + "." + renameValue);
        }
    }

    for (const std::string& subdirectory : subdirectories) {
        // Subdirectories are purged after every group here, with the clamped n and d. The count
        // adds removals only, never renames.
        count += PurgeDirectory(subdirectory, n, d, renameLastVersion, renameValue, recursive);
    }
    return count;
}

}  // namespace kelvex::reliability
