#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace kelvex {

// An array of plain values that grows at its end, for listings of unknown length. It grows
// with realloc, which moves a large block by remapping its pages: the entries already
// listed are neither copied nor touched again, where a vector would copy them into fresh
// memory at every doubling (a third of the page faults of a purge of 100,000 files).
template <typename T>
    requires std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>
class GrowingArray {
public:
    GrowingArray() = default;
    GrowingArray(GrowingArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    GrowingArray& operator=(GrowingArray&& other) noexcept {
        GrowingArray moved(std::move(other));
        std::swap(m_data, moved.m_data);
        std::swap(m_size, moved.m_size);
        std::swap(m_capacity, moved.m_capacity);
        return *this;
    }
    ~GrowingArray() { std::free(m_data); }

    // Room for `capacity` values in all: pushing up to there allocates nothing.
    void reserve(std::size_t capacity) {
        if (capacity > m_capacity) Resize(capacity);
    }

    void push_back(const T& value) {
        if (m_size == m_capacity) Resize(m_capacity == 0 ? kFirstCapacity : 2 * m_capacity);
        std::construct_at(m_data + m_size, value);
        ++m_size;
    }

    void clear() { m_size = 0; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    std::span<const T> Span() const { return {m_data, m_size}; }

private:
    static constexpr std::size_t kFirstCapacity = 64;

    void Resize(std::size_t capacity) {
        if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        void* grown = std::realloc(m_data, capacity * sizeof(T));
        if (grown == nullptr) throw std::bad_alloc();  // the old block is still ours
        m_data = static_cast<T*>(grown);
        m_capacity = capacity;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace kelvex
