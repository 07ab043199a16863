#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/DirectoryGuard.h"
#include "engine/RunProgress.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// What the work on one directory came to, beside what the run's monitor counts.
struct VisitResult {
    bool unread = false;  // a directory could not be opened or listed
    Failure unreadWhy = Failure::Other;
    bool outOfMemory = false;  // the work stopped for lack of memory
    std::size_t entries = 0;   // what the directory's listing held
};

// Visits an open top directory and, when recursive, every directory below it, each one after its
// parent is done, reaching each through its parent's descriptor without following a link.
//
// The walk starts with one worker, depth first, in listing order. Where every request is a
// round trip to a server, the waiting is what costs, so several workers visit directories at
// once: the walk widens when opening directories proves slow. On a solid-state or memory file
// system of a machine with several processors, the removals themselves cost processor
// time that spreads over the processors: the walk widens to one worker per processor once
// two directories wait and the directories seen so far show the tree is not a tiny one. A spinning
// disk, or a medium the system does not tell, keeps one worker. The directories held open stay
// within the descriptors this process may still open; when there is no room, the walk
// narrows down to one worker.
// A directory the guard keeps runs out of is neither visited nor entered: it is named to the
// run as skipped, and the top too when it is one.
// After a directory whose work ran out of memory, or once the run is asked to stop, no further
// directory is started. While the calling thread waits for the other workers, it keeps the
// run's progress reports going.
class TreeWalk {
public:
    // Handles one open directory, at `path` below the top ('/' between names, empty for the
    // top itself), and names its subdirectories.
    using Visit =
        std::function<void(IDirectory& directory, const std::string& path,
                           std::vector<std::string>& subdirectories, VisitResult& result)>;

    // `width`: the number of workers; 0 lets the walk choose, up to kWidestWalk. With
    // `sayDirectories`, each directory that could not be opened or listed, and each directory
    // skipped, is named to the run.
    TreeWalk(int width, RunMonitor& run, const DirectoryGuard& guard, bool sayDirectories = true);

    // Runs the walk; the sum of every directory's result.
    VisitResult Run(IDirectory& top, bool recursive, const Visit& visit);

    static constexpr int kWidestWalk = 16;

    // The workers that pay off on a local medium, with `processors` to run on.
    static int LocalWidth(StorageMedium medium, int processors);

private:
    // A directory still to visit: its name in its parent, which is held open for it.
    struct Pending {
        std::shared_ptr<IDirectory> parent;
        std::string name;
        std::string path;
    };

    // The worker loop; every worker, the calling thread too, runs it with the lock held.
    void Work(std::unique_lock<std::mutex>& lock, bool callingThread);
    bool Done() const;
    bool MayStart() const;
    void VisitPending(Pending& item, std::unique_lock<std::mutex>& lock);
    void Push(const std::shared_ptr<IDirectory>& parent, const std::string& parentPath,
              const std::vector<std::string>& subdirectories);
    void Add(const VisitResult& result, const std::string& path);
    void Skip(SkipReason reason, const std::string& path);
    void JudgeOpening(std::chrono::steady_clock::duration took);
    void WidenLocally();
    void StartWorkers();
    std::shared_ptr<IDirectory> Hold(std::unique_ptr<IDirectory> directory);

    const Visit* m_visit = nullptr;
    RunMonitor& m_run;
    const DirectoryGuard& m_guard;
    const bool m_adapts;
    const bool m_sayDirectories;
    int m_width;                 // workers allowed to visit at once
    int m_descriptorBudget = 0;  // directories that may be held open at once
    int m_localWidth = 1;        // workers that pay off on the top's own medium
    bool m_recursive = false;

    // Guarded by m_mutex, as is every release of a held directory.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Pending> m_pending;  // a stack: the walk goes depth first
    std::vector<std::thread> m_threads;
    int m_active = 0;        // workers inside a directory
    int m_held = 0;          // directories held open by the walk
    int m_slowOpenings = 0;  // in a row
    std::size_t m_entriesSeen = 0;
    VisitResult m_total;
};

}  // namespace kelvex
