/*
 * Wraps the real file system so tests can make chosen names fail to be removed, renamed or listed,
 * while every other call passes straight through. OpenDirectory, and OpenChild on each directory
 * it returns, wrap the result in Directory and tag it with its last path component. Each wrapper
 * checks the owner's public sets by that name before it forwards a call. Successful removals are
 * logged in the owner's removed list, so the owner must outlive every directory it has opened.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace kelvex::testing {

// The real file system with chosen faults: names that cannot be removed or renamed and
// directories that cannot be listed. The tests run as root, where permissions stop nothing.
class FaultyFileSystem final : public IFileSystem {
public:
    // The transparent comparator std::less<> lets the std::string_view names passed to Remove and
    // RenameNoReplace be looked up without building a std::string.
    std::set<std::string, std::less<>> unremovable;   // entry names
    std::set<std::string, std::less<>> unrenamable;   // source names
    std::set<std::string, std::less<>> unlistable;    // directory names (last component)
    std::vector<std::string> removed;  // "directory/name", in the order removed

    // Trailing slashes are trimmed before the last component is taken: "/tmp/x/a/" becomes
    // "/tmp/x/a", and the directory is named "a" for the unlistable check.
    std::unique_ptr<IDirectory> OpenDirectory(const std::string& path) override {
        const std::size_t slash = path.find_last_not_of('/');
        const std::string trimmed = path.substr(0, slash + 1);
        return Wrap(SystemFileSystem().OpenDirectory(path),
                    trimmed.substr(trimmed.rfind('/') + 1));
    }

private:
    class Directory final : public IDirectory {
    public:
        Directory(FaultyFileSystem& owner, std::unique_ptr<IDirectory> real, std::string name)
            : m_owner(owner), m_real(std::move(real)), m_name(std::move(name)) {}

        bool List(std::vector<DirEntry>& entries) override {
            if (m_owner.unlistable.contains(m_name)) return false;
            return m_real->List(entries);
        }
        std::unique_ptr<IDirectory> OpenChild(std::string_view name) override {
            return m_owner.Wrap(m_real->OpenChild(name), std::string(name));
        }
        std::optional<std::time_t> LastWriteTime(std::string_view name) override {
            return m_real->LastWriteTime(name);
        }
        bool Remove(std::string_view name) override {
            // A name in unremovable fails before the real call, so the entry stays on disk. Only
            // removals that really happened are logged, as for example "a/b".
            if (m_owner.unremovable.contains(name) || !m_real->Remove(name)) return false;
            m_owner.removed.push_back(m_name + "/" + std::string(name));
            return true;
        }
        bool RenameNoReplace(std::string_view from, std::string_view to) override {
            // A name in unrenamable fails without touching the disk. Otherwise the real rename
            // decides the result.
            return !m_owner.unrenamable.contains(from) && m_real->RenameNoReplace(from, to);
        }

    private:
        FaultyFileSystem& m_owner;
        std::unique_ptr<IDirectory> m_real;
        std::string m_name;
    };

    // A null result from the real file system is passed on unwrapped, so a directory that cannot
    // be opened stays null to the caller.
    std::unique_ptr<IDirectory> Wrap(std::unique_ptr<IDirectory> real, std::string name) {
        if (!real) return nullptr;
        return std::make_unique<Directory>(*this, std::move(real), std::move(name));
    }
};

}  // namespace kelvex::testing
