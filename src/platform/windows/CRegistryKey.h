#pragma once

// Windows only.

#include <windows.h>

#include <cstdint>
#include <string>

namespace kelvex {

// A small wrapper of the registry: a root key, and the path of the key that the last
// successful Open named, into which the writes go. No key stays open between operations.
// Paths and texts are UTF-8.
class CRegistryKey {
public:
    CRegistryKey() = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey() { Reset(); }

    // Forgets the key path; the root becomes HKEY_CURRENT_USER; flushes are deferred.
    void Reset();

    // Takes HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_USERS; false,
    // with the root unchanged, for any other.
    bool SetRootKey(HKEY root);

    // True when the key can be opened with full access below `parent`, or below the root
    // when no parent is given.
    bool KeyExists(const std::string& subKey, HKEY parent = nullptr) const;

    // Opens the key with full access, creating it (and its missing parents) with `create`,
    // and makes it the key later writes go to. An empty path names the root itself.
    bool Open(const std::string& subKey, bool create);

    // A text value (REG_SZ). False for data of 255 characters or more, as for a failed write.
    bool WriteString(const std::string& name, const std::string& data);

    // A number as four little-endian bytes (REG_BINARY).
    bool WriteDword(const std::string& name, std::uint32_t value);

    // Deletes a key that has no keys below it. A key that is absent, or that this user may
    // not open with full access, counts as deleted and is left alone.
    bool DeleteKey(const std::string& subKey);

    // The result of the last Open without creation.
    LONG LastError() const { return m_lastError; }

private:
    bool Write(const std::string& name, DWORD type, const BYTE* data, DWORD size);

    LONG m_lastError = ERROR_SUCCESS;
    HKEY m_rootKey = HKEY_CURRENT_USER;
    bool m_deferFlush = true;
    std::string m_keyPath;
};

}  // namespace kelvex
