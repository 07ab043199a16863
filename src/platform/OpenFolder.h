#pragma once

#include <unistd.h>

#include <utility>

namespace kelvex {

// An open folder descriptor that can be handed on, closed at the end.
class OpenFolder {
public:
    explicit OpenFolder(int fd = -1) : m_fd(fd) {}
    OpenFolder(OpenFolder&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OpenFolder& operator=(OpenFolder&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() {
        if (m_fd >= 0) ::close(m_fd);
    }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

}  // namespace kelvex
