// A run stopped part way leaves exactly what its first actions made, and its progress
// reports are spaced in time and end with its result.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using namespace std::chrono_literals;
using testing::TempTree;

// Versions, bare titles and unnumbered files to rename, trail files and masks' matches, in
// three folders, so that removals, renames and folder changes interleave.
const std::vector<std::string> kWork = {"a.prt.1",
                                        "a.prt.2",
                                        "a.prt.3",
                                        "a.prt",
                                        "b.asm.4",
                                        "b.asm.5",
                                        "note.txt",
                                        "trail.txt.1",
                                        "trail.txt.2",
                                        "sub/c.prt.1",
                                        "sub/c.prt.2",
                                        "sub/d.drw",
                                        "sub/d.drw.7",
                                        "sub/d.drw.8",
                                        "sub/x.txt",
                                        "sub/deep/e.prt.1",
                                        "sub/deep/e.prt.2",
                                        "sub/deep/y.txt",
                                        "sub/deep/trail.txt.3",
                                        "sub/deep/trail.txt.4",
                                        "sub/trail.txt.8",
                                        "sub/trail.txt.9"};

// One engine entry point with fixed arguments, named for failure traces. `run` returns the
// engine's count of removed files.
struct Operation {
    const char* name;
    std::function<int(CPurgeEngine& engine, const std::string& root)> run;
};

// The four runs every test here repeats. Each must plan at least three removals in the work tree,
// and the planned folders must number more than one.
const std::vector<Operation> kOperations = {
    {"PurgeWithRenames",
     [](CPurgeEngine& engine, const std::string& root) {
         // Keeps one version with no day limit, renames survivors and unnumbered files with the
         // value "1", and recurses, so its plan mixes renames with removals.
         return engine.PurgeDirectory(root, 1, 0, true, "1", true);
     }},
    {"PurgeKeepingTwo",
     [](CPurgeEngine& engine, const std::string& root) {
         // Keeps two versions, renames nothing, recurses.
         return engine.PurgeDirectory(root, 2, 0, false, "", true);
     }},
    {"Trail",
     [](CPurgeEngine& engine, const std::string& root) { return engine.PurgeTrailFiles(root, 1); }},
    {"DeleteByMasks",
     [](CPurgeEngine& engine, const std::string& root) {
         // Either mask, through every folder.
         return engine.DeleteByMasks(root, {"*.txt", "*.1"}, true);
     }},
};

// A fresh copy of the work tree, removed at the end.
struct WorkTree : TempTree {
    // Each file's content is its own path, so after renames the content comparison can tell which
    // file ended up under which name.
    WorkTree() {
        for (const std::string& file : kWork) File(file, file);
    }
};

// Runs the operation with `options.preview` set and returns the recorded plan. The tests rely on a
// preview leaving the tree as it was: they preview a tree and then apply part of that plan to the
// same tree.
Plan Preview(const Operation& operation, const std::string& root) {
    Plan plan;
    CPurgeEngine engine;
    engine.options.preview = &plan;
    operation.run(engine, root);
    return plan;
}

// The plan in the order a run carries it out in the tree at `root`: the removals decided in
// one folder between two renames go by the files' places on disk, the low bits of their
// inode numbers (a renamed file keeps its place).
Plan InCarryingOutOrder(const Plan& plan, const std::string& root) {
    // The plan was made on the untouched tree, so a later action that names a renamed file by its
    // new name cannot be looked up on disk. This map supplies the place carried over from the
    // rename instead.
    std::map<std::string, std::uint32_t> renamedPlaces;  // by new path
    std::vector<std::pair<std::uint32_t, PlannedAction>> placed;
    for (const PlannedAction& action : plan) {
        // Actions in the top folder have an empty directory and need no separator.
        const std::string folder = action.directory.empty() ? "" : action.directory + '/';
        std::uint32_t place = 0;
        if (const auto renamed = renamedPlaces.find(folder + action.name);
            renamed != renamedPlaces.end()) {
            place = renamed->second;
        } else {
            struct stat info {};
            EXPECT_EQ(::lstat((root + '/' + folder + action.name).c_str(), &info), 0);
            // Only the low 32 bits are kept as the sort key.
            place = static_cast<std::uint32_t>(info.st_ino);
        }
        if (action.IsRename()) renamedPlaces[folder + action.newName] = place;
        placed.emplace_back(place, action);
    }
    // Splits the plan into runs: each longest stretch of removals in one folder is a run, and each
    // rename stands alone. For example [remove B in d, remove A in d, rename C, remove D in e]
    // gives [B, A], [C] and [D], and only the first run is sorted by place.
    for (auto run = placed.begin(); run != placed.end();) {
        auto end = run;
        while (end != placed.end() && !end->second.IsRename() &&
               end->second.directory == run->second.directory) {
            ++end;
        }
        std::stable_sort(run, end, [](const auto& a, const auto& b) { return a.first < b.first; });
        // A run that starts at a rename stops at once with end equal to run, so the loop steps one
        // past it. A removal always advances end at least once.
        run = end == run ? end + 1 : end;
    }
    Plan ordered;
    for (auto& [place, action] : placed) ordered.push_back(std::move(action));
    return ordered;
}

// The actions of `plan` up to and including its `count`th removal.
Plan ThroughRemoval(const Plan& plan, int count) {
    // Stops at the action that follows the `count`th removal, so renames before that removal are
    // kept and later ones are dropped. For the plan [rename, remove, remove, rename] with a count
    // of 2 the result is [rename, remove, remove]. A count of 0 gives an empty plan.
    Plan prefix;
    int removals = 0;
    for (const PlannedAction& action : plan) {
        if (removals == count) break;
        prefix.push_back(action);
        if (!action.IsRename()) ++removals;
    }
    return prefix;
}

// Every action that is not a rename counts as a removal.
int Removals(const Plan& plan) {
    int removals = 0;
    for (const PlannedAction& action : plan) removals += action.IsRename() ? 0 : 1;
    return removals;
}

// A clock that moves on by `step` each time it is read.
std::chrono::steady_clock::time_point fakeNow;
// Shared by all tests, so each test sets it before a run that reads the clock.
std::chrono::milliseconds fakeStep{0};
// Counts every read across tests. Only the observer test resets it before use.
int clockReads = 0;
std::chrono::steady_clock::time_point FakeClock() {
    ++clockReads;
    return fakeNow += fakeStep;
}

// Keeps every report with the fake time it came at. `then` lets a test act in the middle of a run,
// such as asking it to stop.
class Recorder final : public IProgressObserver {
public:
    std::vector<ProgressFigures> reports;
    std::vector<std::chrono::steady_clock::time_point> times;
    std::function<void(const ProgressFigures&)> then;

    void OnProgress(const ProgressFigures& figures) override {
        reports.push_back(figures);
        // `fakeNow` is the value of the clock's latest read before this report.
        times.push_back(fakeNow);
        if (then) then(figures);
    }
};

// For each operation and each k from 0 to one below its number of removals, a run stopped after k
// removals must leave the same names and contents as applying the plan's actions through its kth
// removal.
TEST(StopRequest, AfterKFilesLeavesExactlyTheFirstActionsDone) {
    for (const Operation& operation : kOperations) {
        // The total comes from a preview of a temporary tree that is thrown away.
        const int total = Removals(Preview(operation, WorkTree().Root()));
        ASSERT_GE(total, 3) << operation.name;
        for (int k = 0; k < total; ++k) {
            SCOPED_TRACE(std::string(operation.name) + " stopped after " + std::to_string(k));
            // Two identical fresh trees: one is stopped by the engine, the other gets the expected
            // actions.
            const WorkTree stopped;
            // The same first actions, taken one by one from the preview.
            const WorkTree expected;
            const Plan prefix = ThroughRemoval(
                InCarryingOutOrder(Preview(operation, expected.Root()), stopped.Root()), k);
            StopRequest stop;
            // For k of 0, the stop must already be asked when the run begins, because a report
            // only follows a removal.
            if (k == 0) stop.Request();
            Recorder recorder;
            // Each report is the first after a removal: the clock moves a second a read.
            recorder.then = [&](const ProgressFigures& figures) {
                // The report with k removals comes right after the kth removal, so the stop lands
                // before the next removal.
                if (figures.filesRemoved == k) stop.Request();
            };
            fakeStep = 1s;
            CPurgeEngine engine;
            engine.options.stopRequest = &stop;
            engine.options.progress = &recorder;
            engine.options.progressClock = &FakeClock;
            // The run's result is exactly the k removals made before the stop.
            EXPECT_EQ(operation.run(engine, stopped.Root()), k);
            EXPECT_TRUE(engine.LastRun().stopped);
            EXPECT_EQ(recorder.reports.back().filesRemoved, k);

            CPurgeEngine reference;
            Plan skipped;
            // Applying the expected actions must carry out all of them, with none skipped.
            EXPECT_EQ(reference.ApplyPlan(expected.Root(), prefix, &skipped), k);
            EXPECT_TRUE(skipped.empty());
            EXPECT_EQ(stopped.Entries(), expected.Entries());
            for (const std::string& entry : expected.Entries()) {
                // Entries ending in '/' are folders and have no content to read.
                if (entry.back() != '/') {
                    EXPECT_EQ(stopped.Read(entry), expected.Read(entry)) << entry;
                }
            }
        }
    }
}

// A plan confirmed from a preview stops after its second removal just as a direct run does. Only
// the names in the two trees are compared here.
TEST(StopRequest, StopsAConfirmedPreviewBetweenTwoActions) {
    const WorkTree tree;
    const Plan plan = Preview(kOperations[0], tree.Root());
    StopRequest stop;
    Recorder recorder;
    recorder.then = [&](const ProgressFigures& figures) {
        if (figures.filesRemoved == 2) stop.Request();
    };
    fakeStep = 1s;
    CPurgeEngine engine;
    engine.options.stopRequest = &stop;
    engine.options.progress = &recorder;
    engine.options.progressClock = &FakeClock;
    // `ApplyPlan` returns the removals it made before the stop.
    EXPECT_EQ(engine.ApplyPlan(tree.Root(), plan), 2);
    EXPECT_TRUE(engine.LastRun().stopped);

    const WorkTree expected;
    CPurgeEngine reference;
    reference.ApplyPlan(expected.Root(),
                        ThroughRemoval(Preview(kOperations[0], expected.Root()), 2));
    EXPECT_EQ(tree.Entries(), expected.Entries());
}

// With clock steps of 1ms, 30ms and 250ms per read, reports keep at least 100ms apart, their
// counters never go down, and the last report carries the run's result.
TEST(Progress, ReportsAreSpacedAndTheLastEqualsTheResult) {
    struct Case {
        std::chrono::milliseconds step;
    };
    for (const Case& c : {Case{1ms}, Case{30ms}, Case{250ms}}) {
        SCOPED_TRACE(c.step.count());
        const WorkTree tree;
        Recorder recorder;
        fakeStep = c.step;
        CPurgeEngine engine;
        engine.options.progress = &recorder;
        engine.options.progressClock = &FakeClock;
        const int removed = engine.PurgeDirectory(tree.Root(), 1, 0, true, "1", true);

        ASSERT_FALSE(recorder.reports.empty());
        // Every report but the final one comes at least a tenth of a second after the last.
        for (std::size_t i = 1; i + 1 < recorder.times.size(); ++i) {
            EXPECT_GE(recorder.times[i] - recorder.times[i - 1], 100ms);
        }
        for (std::size_t i = 1; i < recorder.reports.size(); ++i) {
            EXPECT_GE(recorder.reports[i].filesRemoved, recorder.reports[i - 1].filesRemoved);
            EXPECT_GE(recorder.reports[i].directoriesDone, recorder.reports[i - 1].directoriesDone);
        }
        const ProgressFigures& last = recorder.reports.back();
        EXPECT_EQ(last.filesRemoved, removed);
        // The work tree has three folders: the top, `sub` and `sub/deep`.
        EXPECT_EQ(last.directoriesDone, 3);
        EXPECT_FALSE(last.bytesFreed.has_value());  // a plain run does not ask sizes
        EXPECT_FALSE(engine.LastRun().stopped);
    }
}

// A preview sums the sizes of what it would remove, and applying that plan reports the same byte
// count. With no renames every planned action is a removal, so `plan.size()` is the number of
// removals.
TEST(Progress, APreviewAndItsConfirmationKnowTheBytes) {
    const WorkTree tree;
    Plan plan;
    Recorder previewed;
    fakeStep = 1ms;
    CPurgeEngine previewer;
    previewer.options.preview = &plan;
    previewer.options.progress = &previewed;
    previewer.options.progressClock = &FakeClock;
    previewer.PurgeDirectory(tree.Root(), 1, 0, false, "", true);
    std::uint64_t planned = 0;
    for (const PlannedAction& action : plan) planned += action.facts.size;
    ASSERT_GT(planned, 0u);
    EXPECT_EQ(previewed.reports.back().bytesFreed, planned);

    Recorder applied;
    CPurgeEngine applier;
    applier.options.progress = &applied;
    applier.options.progressClock = &FakeClock;
    // The applier reads the same fake clock that the previewer left advanced.
    EXPECT_EQ(applier.ApplyPlan(tree.Root(), plan), static_cast<int>(plan.size()));
    EXPECT_EQ(applied.reports.back().bytesFreed, planned);
    EXPECT_EQ(applied.reports.back().filesRemoved, static_cast<int>(plan.size()));
}

// Applying a preview's plan reports the plan's removal count and byte total in every report, and
// names each folder the plan touches and no other. Runs started directly report no totals.
TEST(Progress, AConfirmedPreviewKnowsItsTotalsAndSaysItsFolder) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        const WorkTree tree;
        const Plan plan = Preview(operation, tree.Root());
        std::uint64_t planned = 0;
        std::set<std::string> folders;
        for (const PlannedAction& action : plan) {
            // Renames free no bytes, so only removals add to the byte total.
            if (!action.IsRename()) planned += action.facts.size;
            folders.insert(action.directory);
        }
        // With only one folder, the comparison of folder names would prove little.
        ASSERT_GT(folders.size(), 1u);

        Recorder applied;
        fakeStep = 1s;  // a report after every file
        CPurgeEngine applier;
        applier.options.progress = &applied;
        applier.options.progressClock = &FakeClock;
        applier.ApplyPlan(tree.Root(), plan);
        ASSERT_FALSE(applied.reports.empty());
        std::set<std::string> shown;
        for (const ProgressFigures& figures : applied.reports) {
            EXPECT_EQ(figures.filesTotal, Removals(plan));
            EXPECT_EQ(figures.bytesTotal, planned);
            shown.insert(figures.directory);
        }
        EXPECT_EQ(shown, folders);

        // A run of its own, and the preview itself, know no total.
        Recorder plain;
        CPurgeEngine engine;
        engine.options.progress = &plain;
        engine.options.progressClock = &FakeClock;
        // The preview leaves `again` untouched, so the direct run that follows still has work and
        // reports.
        const WorkTree again;
        Plan unused;
        engine.options.preview = &unused;
        operation.run(engine, again.Root());
        engine.options.preview = nullptr;
        operation.run(engine, again.Root());
        for (const ProgressFigures& figures : plain.reports) {
            EXPECT_FALSE(figures.filesTotal.has_value());
            EXPECT_FALSE(figures.bytesTotal.has_value());
        }
    }
}

// Removing by masks in one folder knows its total from that folder's listing before it starts,
// while a recursive run does not.
TEST(Progress, ADeleteInOneFolderKnowsItsTotalFromItsListing) {
    struct Case {
        bool recursive;
        std::optional<int> total;
    };
    // The three non-recursive matches are `a.bom`, `a.txt.bom` and `b.txt`. The folder `e.bom`
    // does not count, and `sub/d.bom` lies outside the listing.
    for (const Case& c : {Case{false, 3}, Case{true, std::nullopt}}) {
        SCOPED_TRACE(c.recursive);
        TempTree tree;
        // a.txt.bom matches both masks and counts once; a folder named like a mask is none.
        tree.Files({"a.bom", "a.txt.bom", "b.txt", "c.prt", "sub/d.bom", "e.bom/f"});
        Recorder recorder;
        fakeStep = 1s;
        CPurgeEngine engine;
        engine.options.progress = &recorder;
        engine.options.progressClock = &FakeClock;
        const int removed = engine.DeleteByMasks(tree.Root(), {"*.bom", "*.txt"}, c.recursive);
        ASSERT_FALSE(recorder.reports.empty());
        EXPECT_EQ(recorder.reports.back().filesRemoved, removed);
        for (const ProgressFigures& figures : recorder.reports) {
            EXPECT_EQ(figures.filesTotal, c.total);
            EXPECT_FALSE(figures.bytesTotal.has_value());
        }
    }
}

// Without a progress observer, a run never reads `progressClock`, even when one is set.
TEST(Progress, WithoutAnObserverTheClockIsNeverRead) {
    const WorkTree tree;
    // The counter is global, so it is reset before the run.
    clockReads = 0;
    CPurgeEngine engine;
    engine.options.progressClock = &FakeClock;
    EXPECT_GT(engine.PurgeDirectory(tree.Root(), 1, 0, true, "1", true), 0);
    EXPECT_EQ(clockReads, 0);
}

}  // namespace
}  // namespace kelvex
