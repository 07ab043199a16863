/*
 * Wraps the real file system so that each removal, and optionally each listing, sleeps before it
 * forwards, which makes slow storage reproducible in tests. Every directory opened through it or
 * through its children is wrapped in Directory. That wrapper holds a reference to the owner for
 * the delays and the removal counter, so the owner must outlive every directory it hands out.
 * Removed() may be read from another thread while removals run, because the counter is atomic.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/files/FileSystem.h"

namespace kelvex::testing {

// The real file system, each removal taking `delay` and each listing `listDelay` as on a slow
// network share; counts the removals, readable from any thread.
class SlowFileSystem final : public IFileSystem {
public:
    // listDelay defaults to zero, and sleep_for with zero returns at once, so listings are then
    // not slowed.
    explicit SlowFileSystem(std::chrono::milliseconds delay,
                            std::chrono::milliseconds listDelay = std::chrono::milliseconds(0))
        : m_delay(delay), m_listDelay(listDelay) {}

    int Removed() const { return m_removed.load(); }

    std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) override {
        return Wrap(SystemFileSystem().OpenDirectory(path));
    }

private:
    class Directory final : public IDirectory {
    public:
        Directory(SlowFileSystem& owner, std::unique_ptr<IDirectory> real)
            : m_owner(owner), m_real(std::move(real)) {}

        bool List(std::vector<DirEntry>& entries) override {
            // The sleep comes before the real listing, so the entries returned reflect the
            // directory as it is after the delay.
            std::this_thread::sleep_for(m_owner.m_listDelay);
            return m_real->List(entries);
        }
        std::unique_ptr<IDirectory> OpenChild(std::string_view name) override {
            return m_owner.Wrap(m_real->OpenChild(name));
        }
        std::optional<std::time_t> LastWriteTime(std::string_view name) override {
            return m_real->LastWriteTime(name);
        }
        std::optional<EntryFacts> Facts(std::string_view name) override {
            return m_real->Facts(name);
        }
        Failure Remove(std::string_view name) override {
            std::this_thread::sleep_for(m_owner.m_delay);
            const Failure failure = m_real->Remove(name);
            // Only removals that report Failure::None are counted. MoveToTrash neither sleeps nor
            // counts.
            if (failure == Failure::None) ++m_owner.m_removed;
            return failure;
        }
        Failure MoveToTrash(std::string_view name) override { return m_real->MoveToTrash(name); }
        bool RenameNoReplace(std::string_view from, std::string_view to) override {
            return m_real->RenameNoReplace(from, to);
        }
        std::optional<FileIdentity> Identity() override { return m_real->Identity(); }

    private:
        SlowFileSystem& m_owner;
        std::unique_ptr<IDirectory> m_real;
    };

    // A null result from the real call is passed on unwrapped, so a missing child stays missing.
    std::unique_ptr<IDirectory> Wrap(std::unique_ptr<IDirectory> real) {
        if (!real) return nullptr;
        return std::make_unique<Directory>(*this, std::move(real));
    }

    std::chrono::milliseconds m_delay;
    std::chrono::milliseconds m_listDelay;
    std::atomic<int> m_removed{0};
};

}  // namespace kelvex::testing
