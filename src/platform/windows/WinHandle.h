#pragma once

// Windows only.

#include <windows.h>

#include <utility>

namespace kelvex {

// A kernel handle, closed when it goes out of scope. Empty is INVALID_HANDLE_VALUE, as
// CreateFileW reports a failure.
class WinHandle {
public:
    explicit WinHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    WinHandle(const WinHandle&) = delete;
    WinHandle& operator=(const WinHandle&) = delete;
    WinHandle(WinHandle&& other) noexcept : m_handle(other.m_handle) {
        other.m_handle = INVALID_HANDLE_VALUE;
    }
    WinHandle& operator=(WinHandle&& other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~WinHandle() {
        if (IsOpen()) ::CloseHandle(m_handle);
    }

    HANDLE Get() const { return m_handle; }
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

private:
    HANDLE m_handle;
};

}  // namespace kelvex
