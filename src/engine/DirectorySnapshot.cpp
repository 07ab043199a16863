#include "engine/DirectorySnapshot.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace kelvex {
namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

char FoldChar(char c) { return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

bool DirectorySnapshot::FoldedLess::operator()(const Entry& a, const Entry& b) const {
    const int folded = a.Folded().compare(b.Folded());
    return folded != 0 ? folded < 0 : a.Name() < b.Name();
}

bool DirectorySnapshot::FoldedLess::operator()(const Entry& a, std::string_view b) const {
    return a.Folded() < b;
}

bool DirectorySnapshot::FoldedLess::operator()(std::string_view a, const Entry& b) const {
    return a < b.Folded();
}

DirectorySnapshot::Entry DirectorySnapshot::TextBlocks::Add(std::string_view name, EntryKind kind) {
    // No name the system gives is this long; one that were could not be held.
    if (name.size() > std::numeric_limits<std::uint16_t>::max()) throw std::bad_alloc();
    const bool capitals = std::any_of(name.begin(), name.end(), IsCapital);
    const std::size_t size = name.size() * (capitals ? 2 : 1);
    if (m_used + size > kBlockSize) {
        m_blocks.reserve(m_blocks.size() + 1);  // may throw before the block is taken
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(std::max(size, kBlockSize)));
        m_used = 0;
    }
    char* text = m_blocks.back().get() + m_used;
    m_used += size;
    std::memcpy(text, name.data(), name.size());
    if (capitals) std::transform(name.begin(), name.end(), text + name.size(), FoldChar);
    Entry entry;
    entry.text = text;
    entry.nameSize = static_cast<std::uint16_t>(name.size());
    entry.kind = kind;
    entry.hasFoldedCopy = capitals;
    return entry;
}

bool DirectorySnapshot::Read(IDirectory& directory) {
    if (!directory.ListInto(*this)) return false;
    std::sort(m_listed.begin(), m_listed.end(), FoldedLess{});
    return true;
}

void DirectorySnapshot::Add(std::string_view name, EntryKind kind) {
    m_listed.push_back(m_text.Add(name, kind));
}

std::vector<DirectorySnapshot::Entry>::const_iterator DirectorySnapshot::LowerBound(
    std::string_view folded, std::size_t hint) const {
    const FoldedLess less;
    if (hint >= m_listed.size())
        return std::lower_bound(m_listed.begin(), m_listed.end(), folded, less);
    // Back from the hint in growing steps until an entry before `folded`; the answer lies
    // between there and the last entry stepped on.
    std::size_t high = hint;  // not before `folded`
    std::size_t low = hint;
    for (std::size_t step = 1; low > 0; step *= 2) {
        low = low > step ? low - step : 0;
        if (less(m_listed[low], folded)) break;
        high = low;
    }
    return std::lower_bound(m_listed.begin() + static_cast<std::ptrdiff_t>(low),
                            m_listed.begin() + static_cast<std::ptrdiff_t>(high), folded, less);
}

const DirectorySnapshot::Entry* DirectorySnapshot::Find(std::string_view name) const {
    const Entry* found = nullptr;
    ForEachNamed(FoldCase(name), [&](const Entry& entry) {
        if (entry.Name() == name) found = &entry;
    });
    return found;
}

const DirectorySnapshot::Entry& DirectorySnapshot::Renamed(const Entry& entry,
                                                           std::string_view newName) {
    entry.gone = true;
    // A name we renamed away may come back later; the set holds it once.
    Entry added = m_text.Add(newName, entry.kind);
    added.lastWriteTime = entry.lastWriteTime;
    const auto existing = m_added.find(added);
    if (existing != m_added.end()) m_added.erase(existing);
    return *m_added.insert(added).first;
}

}  // namespace kelvex
