#include "engine/TreeWalk.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/files/StorageMedium.h"
#include "platform/process/DescriptorRoom.h"

namespace kelvex {
namespace {

// A directory opened in less than this came from a local disk or a cache; three openings in a
// row slower than this are round trips to a server.
constexpr std::chrono::microseconds kSlowOpening{100};
constexpr int kSlowOpeningsToWiden = 3;

// A tree whose directories so far listed fewer entries is done sooner than workers start.
constexpr std::size_t kTinyTree = 1000;

// Descriptors left for everything else the process opens while the walk runs.
constexpr int kDescriptorReserve = 8;

// How often the calling thread, while it waits, lets the run report its progress.
constexpr std::chrono::milliseconds kHeartbeat{50};

}  // namespace

TreeWalk::TreeWalk(int width, RunMonitor& run, const DirectoryGuard& guard, bool sayDirectories)
    : m_run(run),
      m_guard(guard),
      m_adapts(width <= 0),
      m_sayDirectories(sayDirectories),
      m_width(std::clamp(width, 1, 256)) {}

VisitResult TreeWalk::Run(IDirectory& top, bool recursive, const Visit& visit) {
    m_visit = &visit;
    m_recursive = recursive;
    m_descriptorBudget = FreeDescriptors() - kDescriptorReserve;
    if (m_adapts && recursive) m_localWidth = LocalWidth(top.Medium(), UsableProcessors());

    std::vector<std::string> subdirectories;
    VisitResult result;
    try {
        if (const std::optional<SkipReason> reason = m_guard.Inside(top)) {
            Skip(*reason, std::string());
            return m_total;
        }
        visit(top, std::string(), subdirectories, result);
    } catch (const std::bad_alloc&) {
        result.outOfMemory = true;
    }
    Add(result, std::string());
    if (!recursive || m_total.outOfMemory) return m_total;

    std::unique_lock lock(m_mutex);
    // The caller holds the top open; the walk only borrows it.
    Push(std::shared_ptr<IDirectory>(&top, [](IDirectory*) {}), std::string(), subdirectories);
    if (!m_adapts) StartWorkers();
    Work(lock, true);
    lock.unlock();
    for (std::thread& thread : m_threads) thread.join();
    lock.lock();
    m_pending.clear();  // left only when the walk ended early
    return m_total;
}

void TreeWalk::Work(std::unique_lock<std::mutex>& lock, bool callingThread) {
    for (;;) {
        const auto ready = [&] { return Done() || MayStart(); };
        if (!callingThread) {
            m_changed.wait(lock, ready);
        } else {
            while (!m_changed.wait_for(lock, kHeartbeat, ready)) {
                lock.unlock();
                m_run.Heartbeat();
                lock.lock();
            }
        }
        if (Done()) break;
        Pending item = std::move(m_pending.back());
        m_pending.pop_back();
        ++m_active;
        VisitPending(item, lock);
        --m_active;
        m_changed.notify_all();
    }
    m_changed.notify_all();
}

bool TreeWalk::Done() const {
    return m_total.outOfMemory || m_run.Stopping() || (m_pending.empty() && m_active == 0);
}

bool TreeWalk::MayStart() const {
    if (m_pending.empty()) return false;
    // One worker always goes on, as a walk one directory after the other would.
    if (m_active == 0) return true;
    // A worker holds its directory and, while listing it, a second descriptor.
    return m_active < m_width && m_held + 2 * (m_active + 1) <= m_descriptorBudget;
}

void TreeWalk::VisitPending(Pending& item, std::unique_lock<std::mutex>& lock) {
    VisitResult result;
    std::vector<std::string> subdirectories;
    std::shared_ptr<IDirectory> directory;
    try {
        if (const std::optional<SkipReason> reason = m_guard.ByName(item.name)) {
            Skip(*reason, item.path);
            return;
        }
        lock.unlock();
        const auto started = std::chrono::steady_clock::now();
        Failure why = Failure::None;
        std::unique_ptr<IDirectory> opened = item.parent->TryOpenChild(item.name, why);
        const auto took = std::chrono::steady_clock::now() - started;
        lock.lock();
        item.parent.reset();
        if (m_adapts) JudgeOpening(took);
        if (!opened) {
            // Gone, swapped for a link, or out of descriptors: nothing in it is touched.
            Add(VisitResult{true, why, false}, item.path);
            return;
        }
        directory = Hold(std::move(opened));
        lock.unlock();
        if (const std::optional<SkipReason> reason = m_guard.Inside(*directory)) {
            lock.lock();
            Skip(*reason, item.path);
            directory.reset();
            return;
        }
        (*m_visit)(*directory, item.path, subdirectories, result);
        lock.lock();
        Add(result, item.path);
        if (m_recursive && !result.outOfMemory) Push(directory, item.path, subdirectories);
    } catch (const std::bad_alloc&) {
        if (!lock.owns_lock()) lock.lock();
        Add(result, item.path);
        m_total.outOfMemory = true;
    }
    item.parent.reset();
    directory.reset();
}

void TreeWalk::Push(const std::shared_ptr<IDirectory>& parent, const std::string& parentPath,
                    const std::vector<std::string>& subdirectories) {
    // Last first: the stack hands them out in listing order.
    for (auto name = subdirectories.rbegin(); name != subdirectories.rend(); ++name) {
        std::string path = parentPath.empty() ? *name : parentPath + '/' + *name;
        m_pending.push_back(Pending{parent, *name, std::move(path)});
    }
    WidenLocally();
    m_changed.notify_all();
}

void TreeWalk::Add(const VisitResult& result, const std::string& path) {
    m_entriesSeen += result.entries;
    if (result.unread && m_sayDirectories) m_run.DirectoryUnread(path, result.unreadWhy);
    m_total.unread = m_total.unread || result.unread;
    m_total.outOfMemory = m_total.outOfMemory || result.outOfMemory;
}

void TreeWalk::Skip(SkipReason reason, const std::string& path) {
    if (m_sayDirectories) m_run.DirectorySkipped(path, reason);
}

void TreeWalk::JudgeOpening(std::chrono::steady_clock::duration took) {
    m_slowOpenings = took >= kSlowOpening ? m_slowOpenings + 1 : 0;
    if (m_width > 1 || m_slowOpenings < kSlowOpeningsToWiden) return;
    m_width = kWidestWalk;
    StartWorkers();
}

int TreeWalk::LocalWidth(StorageMedium medium, int processors) {
    if (medium != StorageMedium::Solid) return 1;
    return std::clamp(processors, 1, kWidestWalk);
}

void TreeWalk::WidenLocally() {
    if (m_width > 1 || m_localWidth <= 1) return;
    if (m_pending.size() < 2 || m_entriesSeen < kTinyTree) return;
    m_width = m_localWidth;
    StartWorkers();
}

void TreeWalk::StartWorkers() {
    // The calling thread is the first worker.
    while (static_cast<int>(m_threads.size()) + 1 < m_width) {
        try {
            m_threads.emplace_back([this] {
                std::unique_lock lock(m_mutex);
                Work(lock, false);
            });
        } catch (const std::system_error&) {
            break;  // the system gives no more threads: fewer workers do the walk
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

std::shared_ptr<IDirectory> TreeWalk::Hold(std::unique_ptr<IDirectory> directory) {
    // Released with the lock held, as every held directory is.
    ++m_held;
    return std::shared_ptr<IDirectory>(directory.release(), [this](IDirectory* released) {
        --m_held;
        delete released;
    });
}

}  // namespace kelvex
