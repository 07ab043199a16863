#pragma once

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvex::reliability {

// One entry of an in-memory directory tree.
struct ModelEntry {
    bool directory = false;
    std::time_t written = 0;
    std::string content;  // tells which file this was, so renames can be followed

    bool operator==(const ModelEntry&) const = default;
};

// A whole tree by relative path ("sub/a.prt.1"); a directory's entries are the paths that
// continue its own with one more '/' component.
using ModelTree = std::map<std::string, ModelEntry>;

// Faults the model honours, keyed by entry name in any directory.
struct ModelFaults {
    std::set<std::string, std::less<>> unremovable;
    std::set<std::string, std::less<>> unrenamable;  // as the source of a rename
};

// A deliberately plain version purge over an in-memory tree: every step taken literally,
// a fresh wildcard listing per group, linear title search, renames applied as they happen.
// It is the reference the real engine is compared with, so it shares no code with it.
class PurgeModel {
public:
    PurgeModel(ModelTree tree, ModelFaults faults);

    int PurgeDirectory(const std::string& directory, int versionsToKeep, int daysToKeep,
                       bool renameLastVersion, const std::string& renameValue, bool recursive);
    int PurgeTrailFiles(const std::string& directory, int versionsToKeep);

    const ModelTree& Tree() const { return m_tree; }

    bool trailOnly = false;

private:
    enum class Pattern { All, TitleDotStar, ExactTitle };

    // Names of `directory` that the pattern lists, sorted by case-folded name, then raw name.
    std::vector<std::string> List(const std::string& directory, Pattern pattern,
                                  std::string_view title) const;
    bool DeleteFileForced(const std::string& path);
    bool Rename(const std::string& directory, const std::string& from, const std::string& to);

    ModelTree m_tree;
    ModelFaults m_faults;
};

// The files that are the highest numbered version of their group, in every directory of
// `tree`, by content (a rename keeps it).
std::set<std::string> HighestVersions(const ModelTree& tree);

// The entry name of a relative path.
std::string_view NameOf(std::string_view path);

// `directory` joined with `name` ("" is the root).
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace kelvex::reliability
