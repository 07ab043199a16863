#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvex {

// The groups of one directory by title, while the directory is scanned: a table of group numbers
// that grows as groups come, at most half full. The titles stay where they are; the table
// asks `titleOf(number)` for a group's title. A directory of a million entries holds some
// 200,000 groups: 2 MiB here, where a map with a node per group took some 12 MiB.
template <typename TitleOf>
class TitleTable {
public:
    explicit TitleTable(TitleOf titleOf) : m_titleOf(std::move(titleOf)) {}

    // The number of the group with this title and false; or, when there is none yet, true
    // after taking `newNumber` for it.
    std::pair<std::uint32_t, bool> FindOrAdd(std::string_view title, std::uint32_t newNumber) {
        if (2 * (m_count + 1) > m_slots.size()) Grow();
        std::size_t slot = Home(title);
        for (; m_slots[slot] != kFree; slot = Next(slot)) {
            const std::uint32_t number = m_slots[slot] - 1;
            if (m_titleOf(number) == title) return {number, false};
        }
        m_slots[slot] = newNumber + 1;
        ++m_count;
        return {newNumber, true};
    }

private:
    static constexpr std::uint32_t kFree = 0;  // a slot holds a group's number + 1
    static constexpr std::size_t kFirstSize = 1024;

    std::size_t Home(std::string_view title) const {
        return std::hash<std::string_view>{}(title) & (m_slots.size() - 1);
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    void Grow() {
        std::vector<std::uint32_t> old(m_slots.empty() ? kFirstSize : 2 * m_slots.size());
        old.swap(m_slots);
        for (const std::uint32_t held : old) {
            if (held == kFree) continue;
            std::size_t slot = Home(m_titleOf(held - 1));
            while (m_slots[slot] != kFree) slot = Next(slot);
            m_slots[slot] = held;
        }
    }

    TitleOf m_titleOf;
    std::vector<std::uint32_t> m_slots;  // a power of two long
    std::size_t m_count = 0;
};

}  // namespace kelvex
