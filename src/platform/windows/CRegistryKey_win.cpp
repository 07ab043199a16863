/*
 * Carries out CRegistryKey by opening a new key handle in each call and closing it at scope end
 * through OpenKey, so only the root and the key path remembered by Open last between calls. Write
 * opens that remembered path below the root again for every value. RegFlushKey runs after Open and
 * Write only when m_deferFlush is false, which Reset sets back to true. Any text Widen cannot turn
 * into UTF-16 makes the call fail.
 */
#include "platform/windows/CRegistryKey.h"

#include <optional>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

// Counted in UTF-16 units without the terminating zero: 254 passes, 255 fails.
constexpr std::size_t kLongestString = 254;

// An open key, closed when it goes out of scope.
class OpenKey {
public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (m_key != nullptr) ::RegCloseKey(m_key);
    }
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    // Starts null, so a key never opened is never closed.
    HKEY m_key = nullptr;
};

}  // namespace

void CRegistryKey::Reset() {
    m_keyPath.clear();
    m_rootKey = HKEY_CURRENT_USER;
    m_deferFlush = true;
}

bool CRegistryKey::SetRootKey(HKEY root) {
    if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE &&
        root != HKEY_USERS) {
        return false;
    }
    m_rootKey = root;
    return true;
}

bool CRegistryKey::KeyExists(const std::string& subKey, HKEY parent) const {
    const std::optional<std::wstring> path = Widen(subKey);
    OpenKey key;
    // The probe key is closed again at once; any failure, a lack of full access included, reads as
    // absent.
    return path && ::RegOpenKeyExW(parent != nullptr ? parent : m_rootKey, path->c_str(), 0,
                                   KEY_ALL_ACCESS, key.Out()) == ERROR_SUCCESS;
}

bool CRegistryKey::Open(const std::string& subKey, bool create) {
    // Opens nothing, so it succeeds even for a root this user cannot write.
    if (subKey.empty()) {
        m_keyPath.clear();
        return true;
    }
    const std::optional<std::wstring> path = Widen(subKey);
    if (!path) return false;
    OpenKey key;
    // Only the branch without creation sets m_lastError; a failed create leaves the earlier value.
    if (create) {
        if (::RegCreateKeyExW(m_rootKey, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, key.Out(), nullptr) != ERROR_SUCCESS) {
            return false;
        }
    } else {
        m_lastError = ::RegOpenKeyExW(m_rootKey, path->c_str(), 0, KEY_ALL_ACCESS, key.Out());
        if (m_lastError != ERROR_SUCCESS) return false;
    }
    // The path is remembered only after the open worked; the handle closes on return, and Write
    // opens the path again.
    m_keyPath = subKey;
    if (!m_deferFlush) ::RegFlushKey(key.Get());
    return true;
}

bool CRegistryKey::WriteString(const std::string& name, const std::string& data) {
    const std::optional<std::wstring> wide = Widen(data);
    // A string is refused before any key is opened; the size written counts the terminating zero,
    // 3 units giving (3 + 1) * 2 = 8 bytes.
    if (!wide || wide->size() > kLongestString) return false;
    // With its terminating zero.
    return Write(name, REG_SZ, reinterpret_cast<const BYTE*>(wide->c_str()),
                 static_cast<DWORD>((wide->size() + 1) * sizeof(wchar_t)));
}

bool CRegistryKey::WriteDword(const std::string& name, std::uint32_t value) {
    // Lowest byte first on any machine: 0x01020304 is stored as 04 03 02 01.
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                           static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    return Write(name, REG_BINARY, bytes, sizeof bytes);
}

bool CRegistryKey::Write(const std::string& name, DWORD type, const BYTE* data, DWORD size) {
    const std::optional<std::wstring> path = Widen(m_keyPath);
    const std::optional<std::wstring> valueName = Widen(name);
    OpenKey key;
    // Before any Open the path is empty, which opens the root itself.
    if (!path || !valueName ||
        ::RegOpenKeyExW(m_rootKey, path->c_str(), 0, KEY_WRITE, key.Out()) != ERROR_SUCCESS) {
        return false;
    }
    const bool written =
        ::RegSetValueExW(key.Get(), valueName->c_str(), 0, type, data, size) == ERROR_SUCCESS;
    // The flush runs whether or not the value was written, and its result is ignored.
    if (!m_deferFlush) ::RegFlushKey(key.Get());
    return written;
}

bool CRegistryKey::DeleteKey(const std::string& subKey) {
    if (!KeyExists(subKey)) return true;
    const std::optional<std::wstring> path = Widen(subKey);
    // Deletes through the root and the given path, not through the key remembered by Open.
    return path && ::RegDeleteKeyW(m_rootKey, path->c_str()) == ERROR_SUCCESS;
}

}  // namespace kelvex
