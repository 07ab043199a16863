// The real engine beside a plain model of the version purge, on thousands of generated
// directories, with the engine working on one folder after the other and on several at once.
// KELVEX_DIFF_ROUNDS sets the number of rounds, KELVEX_DIFF_SEED the seed and KELVEX_DIFF_ROUND
// replays a single round of a reported failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "reliability/DiskTree.h"
#include "reliability/PurgeModel.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using testing::FaultInjectingFileSystem;

// One round's engine call: trail chooses PurgeTrailFiles, which uses only versions; otherwise all
// fields go to PurgeDirectory.
struct PurgeSettings {
    bool trail = false;
    int versions = 1;
    int days = 0;
    bool rename = false;
    std::string renameValue;
    bool recursive = false;
};

// A generated tree, its injected faults and the settings, all drawn from one seed.
struct Round {
    ModelTree tree;
    ModelFaults faults;
    PurgeSettings settings;
};

// Unset or empty gives the fallback; strtol reads base 10 and gives 0 for text that is not a
// number.
long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

template <typename T>
const T& Pick(std::mt19937_64& random, const std::vector<T>& choices) {
    // choices must not be empty, or size() - 1 wraps and the distribution's range is invalid.
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

bool Chance(std::mt19937_64& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

// A name from a small alphabet, so that names collide in title, in letter case and in number.
std::string MakeName(std::mt19937_64& random) {
    static const std::vector<std::string> bases = {"a",     "A",     "b",  "gear", "Gear", "GEAR",
                                                   "trail", "Trail", "x*", "q?",   "-n",   "s p"};
    static const std::vector<std::string> types = {"prt", "PRT", "asm", "drw",  "txt",
                                                   "TXT", "sec", "lay", "prt.7"};
    // Plain numbers, leading zeros, signs, spaces, an empty suffix, non-digit text and numbers at
    // and past the 32-bit and 64-bit limits.
    static const std::vector<std::string> suffixes = {"1",
                                                      "2",
                                                      "3",
                                                      "4",
                                                      "5",
                                                      "7",
                                                      "9",
                                                      "10",
                                                      "12",
                                                      "007",
                                                      "07",
                                                      "0",
                                                      "00",
                                                      "bak",
                                                      "3b",
                                                      "-1",
                                                      "+2",
                                                      " 4",
                                                      "",
                                                      "99999999999999999999",
                                                      "-99999999999999999999",
                                                      "2147483647",
                                                      "-2147483648",
                                                      "2147483648"};
    const std::string base = Pick(random, bases);
    std::string type = Pick(random, types);
    // Trail names take "txt" 70% of the time, so trail files of that type come up often.
    if (base == "trail" || base == "Trail") type = Chance(random, 0.7) ? "txt" : type;
    // Cases 0 to 3 each come up one time in ten; a versioned name comes up six times in ten.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            return base + '.' + type;  // bare title
        case 1:
            return base + "prt";  // model type, no dot
        case 2:
            return base + '.' + Pick(random, suffixes);  // notes.3
        case 3:                                          // a.prt.7.bak
            // Two suffixes, as in "a.prt.7.bak" or "gear.asm.3.12".
            return base + '.' + type + '.' + Pick(random, suffixes) + '.' + Pick(random, suffixes);
        default:
            return base + '.' + type + '.' + Pick(random, suffixes);  // a version
    }
}

void AddEntries(std::mt19937_64& random, Round& round, const std::string& directory, int depth,
                std::time_t newest) {
    // The top level gets 3 to 14 entries so a round is never empty; deeper folders may be empty.
    const int count = std::uniform_int_distribution<int>(depth == 0 ? 3 : 0, 14)(random);
    for (int i = 0; i < count; ++i) {
        const std::string path = JoinPath(directory, MakeName(random));
        // A name generated twice is skipped, so count is only an upper bound.
        if (round.tree.contains(path)) continue;
        // Below depth 2 one entry in ten becomes a folder, filled by the recursive call, so trees
        // are at most three levels deep.
        if (depth < 2 && Chance(random, 0.1)) {
            round.tree[path] = ModelEntry{true, 0, {}};
            AddEntries(random, round, path, depth + 1, newest);
            continue;
        }
        // Last-write times over five days, to the second, most of them near day boundaries.
        const std::time_t written =
            newest - std::uniform_int_distribution<std::time_t>(0, 5 * 86400)(random);
        // The entry's content is its own path, so a file can still be recognised after a rename.
        round.tree[path] = ModelEntry{false, written, path};
        // About one file in 25 gets each fault, recorded under the name NameOf gives.
        if (Chance(random, 0.04)) round.faults.unremovable.emplace(NameOf(path));
        if (Chance(random, 0.04)) round.faults.unrenamable.emplace(NameOf(path));
    }
}

Round MakeRound(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    Round round;
    PurgeSettings& s = round.settings;
    s.trail = Chance(random, 0.15);
    // Repeated values weight the draw; -1 and 0 put edge values of versions and days before both
    // sides.
    s.versions = Pick(random, std::vector<int>{-1, 0, 1, 1, 1, 2, 3, 5});
    s.days = Pick(random, std::vector<int>{-1, 0, 0, 0, 1, 2, 3});
    s.rename = Chance(random, 0.5);
    s.renameValue =
        Pick(random, std::vector<std::string>{"1", "1", "", "", "7", "0", "bak", "x.3"});
    s.recursive = Chance(random, 0.5);
    // Around the change to summer time in Central Europe, so that a day may be 23 hours.
    const std::time_t newest = testing::LocalTime(2023, 3, 27, 12) +
                               std::uniform_int_distribution<std::time_t>(-86400, 86400)(random);
    // The model's root is the empty path, matching the "" the model is later run on.
    AddEntries(random, round, "", 0, newest);
    return round;
}

// The call in readable form, printed with each mismatch.
std::string SettingsText(const PurgeSettings& s) {
    std::ostringstream out;
    if (s.trail) {
        out << "PurgeTrailFiles(versions " << s.versions << ")";
    } else {
        out << "PurgeDirectory(versions " << s.versions << ", days " << s.days << ", rename "
            << s.rename << ", value \"" << s.renameValue << "\", recursive " << s.recursive << ")";
    }
    return out.str();
}

std::string FaultText(const ModelFaults& faults) {
    std::string text;
    for (const std::string& name : faults.unremovable) text += "  cannot remove \"" + name + "\"\n";
    for (const std::string& name : faults.unrenamable) text += "  cannot rename \"" + name + "\"\n";
    return text;
}

// Returns the count the chosen engine call returns.
int RunEngine(CPurgeEngine& engine, const PurgeSettings& s, const std::string& root) {
    return s.trail ? engine.PurgeTrailFiles(root, s.versions)
                   : engine.PurgeDirectory(root, s.versions, s.days, s.rename, s.renameValue,
                                           s.recursive);
}

// What a preview says a run removes and renames, in the words of the recording file system:
// "folder/name" with the folder's own name, and (from, to).
struct Changes {
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> renamed;

    bool operator==(const Changes&) const = default;
};

// Actions with an empty directory belong to the root; a removal becomes the folder's last
// component plus the name, so "/tmp/t/round3" and "a.prt.1" give "round3/a.prt.1", and with no
// slash rfind's npos + 1 is 0 and the whole folder stays.
Changes PreviewChanges(const Plan& plan, const std::string& root) {
    Changes changes;
    for (const PlannedAction& action : plan) {
        const std::string folder = action.directory.empty() ? root : action.directory;
        if (action.IsRename()) {
            changes.renamed.emplace_back(action.name, action.newName);
        } else {
            changes.removed.push_back(folder.substr(folder.rfind('/') + 1) + '/' + action.name);
        }
    }
    return changes;
}

std::string ChangesText(const Changes& changes) {
    std::string text;
    for (const std::string& removed : changes.removed) text += "  remove " + removed + '\n';
    for (const auto& [from, to] : changes.renamed) text += "  rename " + from + " -> " + to + '\n';
    return text;
}

// The same changes in an order of their own: several folders at once do theirs interleaved.
Changes Sorted(Changes changes) {
    std::sort(changes.removed.begin(), changes.removed.end());
    std::sort(changes.renamed.begin(), changes.renamed.end());
    return changes;
}

// Where no fault intervenes, a preview names exactly what the run then did (in its order,
// when the run went one folder after the other), and a preview applied on a fresh copy of
// the tree ends as the run did. Empty when that holds.
std::string PreviewMismatch(const Round& round, const std::string& root, const Plan& plan,
                            int previewCount, int engineCount,
                            const FaultInjectingFileSystem& fileSystem, bool inOrder) {
    Changes previewed = PreviewChanges(plan, root);
    Changes done{fileSystem.removed, fileSystem.renamed};
    // Only a run of one folder after the other has a fixed order to compare.
    if (!inOrder) {
        previewed = Sorted(std::move(previewed));
        done = Sorted(std::move(done));
    }
    if (previewCount != engineCount || previewed != done) {
        return "the preview differs from the run\npreview:\n" + ChangesText(previewed) + "run:\n" +
               ChangesText(done);
    }
    // A fresh copy of the original tree is planned and the plan applied; it must count the same,
    // skip nothing and end as the real run did.
    const std::string copy = root + "-applied";
    std::filesystem::create_directory(copy);
    WriteTree(copy, round.tree);
    Plan copyPlan;
    CPurgeEngine previewing;
    previewing.options.preview = &copyPlan;
    RunEngine(previewing, round.settings, copy);
    Plan skipped;
    CPurgeEngine applying;
    const int applied = applying.ApplyPlan(copy, copyPlan, &skipped);
    const bool same = ReadTree(copy) == ReadTree(root);
    std::filesystem::remove_all(copy);
    if (applied == engineCount && skipped.empty() && same) return {};
    return "the applied preview differs from the run: applied " + std::to_string(applied) +
           ", skipped " + std::to_string(skipped.size()) + "\n";
}

// Runs one round on both sides; an empty text when they agree.
std::string Compare(const Round& round, const std::string& root, int parallelDirectories) {
    // Every round writes the generated tree to its own empty folder.
    WriteTree(root, round.tree);
    const PurgeSettings& s = round.settings;
    // A preview first: it must change nothing, and, where no fault intervenes, name exactly
    // what the run then does.
    Plan plan;
    CPurgeEngine previewing;
    previewing.options.preview = &plan;
    const int previewCount = RunEngine(previewing, s, root);
    // A preview must leave the tree as written, compared without write times.
    if (ReadTree(root) != WithoutTimes(round.tree)) return "the preview changed the tree";

    FaultInjectingFileSystem fileSystem;
    fileSystem.unremovable = round.faults.unremovable;
    fileSystem.unrenamable = round.faults.unrenamable;
    CPurgeEngine engine(fileSystem);
    engine.options.parallelDirectories = parallelDirectories;
    // The model gets the same tree and faults and is run on the same settings below.
    PurgeModel model(round.tree, round.faults);
    const int engineCount = RunEngine(engine, s, root);
    // With an injected fault the run departs from its preview, so the preview checks run only when
    // there is none.
    const bool faultFree = round.faults.unremovable.empty() && round.faults.unrenamable.empty();
    if (faultFree) {
        const std::string mismatch = PreviewMismatch(round, root, plan, previewCount, engineCount,
                                                     fileSystem, parallelDirectories == 1);
        if (!mismatch.empty()) return SettingsText(s) + '\n' + mismatch + Describe(round.tree);
    }
    // The model runs on the empty root that AddEntries built the tree under.
    const int modelCount = s.trail ? model.PurgeTrailFiles("", s.versions)
                                   : model.PurgeDirectory("", s.versions, s.days, s.rename,
                                                          s.renameValue, s.recursive);
    const ModelTree actual = ReadTree(root);
    const ModelTree expected = WithoutTimes(model.Tree());
    // Whatever the rules, every group keeps its highest version (perhaps renamed).
    std::set<std::string> lost = HighestVersions(round.tree);
    for (const auto& [path, entry] : actual) lost.erase(entry.content);
    // Counts, final trees and the kept highest versions must all agree for a round to pass.
    if (engineCount == modelCount && actual == expected && lost.empty()) return {};
    std::ostringstream out;
    for (const std::string& content : lost) out << "highest version lost: " << content << '\n';
    out << SettingsText(s) << "\nengine count " << engineCount << ", model count " << modelCount
        << "\ndirectory before:\n"
        << Describe(round.tree) << FaultText(round.faults) << "engine left:\n"
        << Describe(actual) << "model left:\n"
        << Describe(expected);
    return out.str();
}

// Sets TZ for its lifetime and restores the old value or unsets it; tzset after each change makes
// local-time conversions follow.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old != nullptr) m_old = old;
        m_hadOld = old != nullptr;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (m_hadOld) {
            ::setenv("TZ", m_old.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::string m_old;
    bool m_hadOld = false;
};

// The number of folders the engine works on at once.
class DifferentialPurge : public ::testing::TestWithParam<int> {};

TEST_P(DifferentialPurge, EngineAgreesWithThePlainModel) {
    // The Berlin zone gives MakeRound's window its summer-time change.
    const ZoneScope zone("Europe/Berlin");
    const auto seed = static_cast<std::uint64_t>(EnvironmentNumber("KELVEX_DIFF_SEED", 20240517));
    const long rounds = EnvironmentNumber("KELVEX_DIFF_ROUNDS", 1500);
    const long only = EnvironmentNumber("KELVEX_DIFF_ROUND", -1);
    // Thousands of small trees: on a memory file system when there is one.
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string keptTemp = oldTemp != nullptr ? oldTemp : "";
    // TMPDIR points at /dev/shm only while the TempTree is made, then is put back so nothing else
    // sees the change.
    if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
    testing::TempTree temp;
    if (oldTemp != nullptr) {
        ::setenv("TMPDIR", keptTemp.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    long compared = 0;
    // A non-negative KELVEX_DIFF_ROUND runs just that round; otherwise rounds 0 to rounds - 1,
    // each seeded with seed * 1000003 + r so one round replays from the seed and its index alone.
    for (long r = only >= 0 ? only : 0; r < (only >= 0 ? only + 1 : rounds); ++r) {
        const std::string root = temp.Path("round" + std::to_string(r));
        std::filesystem::create_directory(root);
        const std::string mismatch =
            Compare(MakeRound(seed * 1000003 + std::uint64_t(r)), root, GetParam());
        // FAIL stops the test at the first mismatch, printing the settings that replay it.
        if (!mismatch.empty()) {
            FAIL() << "replay with KELVEX_DIFF_SEED=" << seed << " KELVEX_DIFF_ROUND=" << r << "\n"
                   << mismatch;
        }
        std::filesystem::remove_all(root);
        ++compared;
    }
    std::cout << "[          ] " << compared << " directories compared, seed " << seed << '\n';
}

// Parameter 1 gives OneFolderAfterTheOther, 4 gives 4FoldersAtOnce.
std::string WalkName(const ::testing::TestParamInfo<int>& walk) {
    return walk.param == 1 ? "OneFolderAfterTheOther"
                           : std::to_string(walk.param) + "FoldersAtOnce";
}

// Every round runs once with one folder at a time and once with four at once.
INSTANTIATE_TEST_SUITE_P(Walks, DifferentialPurge, ::testing::Values(1, 4), WalkName);

}  // namespace
}  // namespace kelvex::reliability
