#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/FileSystem.h"

namespace kelvex::testing {

// The real file system with chosen faults, each keyed by the entry name in any directory.
// The tests run as root, where permissions stop nothing, so faults are injected here. It
// also records every change the engine asked for. Safe for a run of several workers: the
// fault sets are only read during a run, and the records are kept under a lock.
class FaultInjectingFileSystem final : public IFileSystem {
public:
    std::set<std::string, std::less<>> unremovable;  // Remove fails: permission denied
    // Remove and MoveToTrash fail with the failure given, touching nothing.
    std::map<std::string, Failure, std::less<>> failing;
    std::set<std::string, std::less<>> unrenamable;     // RenameNoReplace from it fails
    std::set<std::string, std::less<>> unopenable;      // directories that cannot be opened
    Failure unopenableWhy = Failure::PermissionDenied;  // what opening one of them says
    std::set<std::string, std::less<>> brokenListing;   // List fails half way through
    // Entries that carry Windows' reparse-point attribute (junctions, symbolic links, mount
    // points): listed as links, and, as the Windows layer does, never opened as a folder.
    std::set<std::string, std::less<>> reparsePoints;
    // What every folder says it lies on; unset, what the real folder says.
    std::optional<StorageMedium> medium;

    // Called after each listing with the directory's name: a test changes the tree there,
    // as another program would while a run is under way. From any worker of a run.
    std::function<void(const std::string& directory)> afterListing;

    // Called before every request with the entry's name (the directory's own for a
    // listing): a test makes requests wait there, so that they finish out of order. From
    // any worker of a run.
    std::function<void(std::string_view name)> beforeRequest;

    std::vector<std::string> removed;  // "directory/name", in the order removed
    std::vector<std::pair<std::string, std::string>> renamed;  // (from, to), in order

    std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) override {
        const std::size_t end = path.find_last_not_of('/');
        const std::string trimmed = end == std::string::npos ? path : path.substr(0, end + 1);
        const std::string name = trimmed.substr(trimmed.rfind('/') + 1);
        if (unopenable.contains(name)) return nullptr;
        return Wrap(SystemFileSystem().OpenDirectory(path), name);
    }

private:
    class Directory final : public IDirectory {
    public:
        Directory(FaultInjectingFileSystem& owner, std::unique_ptr<IDirectory> real,
                  std::string name)
            : m_owner(owner), m_real(std::move(real)), m_name(std::move(name)) {}

        bool List(std::vector<DirEntry>& entries) override {
            m_owner.Request(m_name);
            if (!m_real->List(entries)) return false;
            for (DirEntry& entry : entries) {
                if (!m_owner.reparsePoints.contains(entry.name)) continue;
                entry.kind = entry.IsDirectoryLike() ? EntryKind::LinkToDirectory : EntryKind::Link;
            }
            if (m_owner.afterListing) m_owner.afterListing(m_name);
            if (!m_owner.brokenListing.contains(m_name)) return true;
            // What a read error part way gives: the first entries, then a failure. The
            // half that was read stays in `entries` to catch a caller that uses it anyway.
            entries.resize(entries.size() / 2 + 1);
            return false;
        }
        std::unique_ptr<IDirectory> OpenChild(std::string_view name) override {
            Failure why = Failure::None;
            return TryOpenChild(name, why);
        }
        std::unique_ptr<IDirectory> TryOpenChild(std::string_view name, Failure& why) override {
            m_owner.Request(name);
            if (m_owner.unopenable.contains(name)) {
                why = m_owner.unopenableWhy;
                return nullptr;
            }
            if (m_owner.reparsePoints.contains(name)) {
                why = Failure::Other;
                return nullptr;
            }
            return m_owner.Wrap(m_real->TryOpenChild(name, why), std::string(name));
        }
        std::optional<std::time_t> LastWriteTime(std::string_view name) override {
            m_owner.Request(name);
            return m_real->LastWriteTime(name);
        }
        std::optional<EntryFacts> Facts(std::string_view name) override {
            m_owner.Request(name);
            return m_real->Facts(name);
        }
        Failure Remove(std::string_view name) override {
            m_owner.Request(name);
            if (m_owner.unremovable.contains(name)) return Failure::PermissionDenied;
            if (const auto failure = m_owner.failing.find(name); failure != m_owner.failing.end()) {
                return failure->second;
            }
            if (const Failure failure = m_real->Remove(name); failure != Failure::None) {
                return failure;
            }
            const std::lock_guard lock(m_owner.m_recordLock);
            m_owner.removed.push_back(m_name + "/" + std::string(name));
            return Failure::None;
        }
        Failure MoveToTrash(std::string_view name) override {
            m_owner.Request(name);
            if (const auto failure = m_owner.failing.find(name); failure != m_owner.failing.end()) {
                return failure->second;
            }
            const Failure result = m_real->MoveToTrash(name);
            if (result == Failure::None) {
                const std::lock_guard lock(m_owner.m_recordLock);
                m_owner.removed.push_back(m_name + "/" + std::string(name));
            }
            return result;
        }
        bool RenameNoReplace(std::string_view from, std::string_view to) override {
            m_owner.Request(from);
            if (m_owner.unrenamable.contains(from) || !m_real->RenameNoReplace(from, to)) {
                return false;
            }
            const std::lock_guard lock(m_owner.m_recordLock);
            m_owner.renamed.emplace_back(from, to);
            return true;
        }
        StorageMedium Medium() override { return m_owner.medium.value_or(m_real->Medium()); }
        std::optional<FileIdentity> Identity() override { return m_real->Identity(); }

    private:
        FaultInjectingFileSystem& m_owner;
        std::unique_ptr<IDirectory> m_real;
        std::string m_name;
    };

    void Request(std::string_view name) const {
        if (beforeRequest) beforeRequest(name);
    }

    std::mutex m_recordLock;

    std::unique_ptr<IDirectory> Wrap(std::unique_ptr<IDirectory> real, std::string name) {
        if (!real) return nullptr;
        return std::make_unique<Directory>(*this, std::move(real), std::move(name));
    }
};

}  // namespace kelvex::testing
