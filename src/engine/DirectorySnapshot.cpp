#include "engine/DirectorySnapshot.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace kelvex {
namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

char FoldChar(char c) { return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::size_t kWord = sizeof(std::uint64_t);

// The word at `text`, as a number that orders as its bytes do.
std::uint64_t WordAt(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, kWord);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

// Compares two names held in the text blocks as memcmp and then their lengths would, a word
// at a time: sorting a large directory compares names some twenty times each. A word may reach
// past a name's end, into the next name or the block's spare bytes; those bytes are shifted
// out before the words are compared.
int CompareHeld(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t at = 0; at < common; at += kWord) {
        std::uint64_t left = WordAt(a.data() + at);
        std::uint64_t right = WordAt(b.data() + at);
        if (const std::size_t shared = common - at; shared < kWord) {
            const unsigned past = 8 * static_cast<unsigned>(kWord - shared);
            left >>= past;
            right >>= past;
        }
        if (left != right) return left < right ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

static_assert(sizeof(DirectorySnapshot::Entry) <= 24, "a large directory holds a million entries");

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

bool DirectorySnapshot::FoldedLess::operator()(const Entry& a, const Entry& b) const {
    const int folded = CompareHeld(a.Folded(), b.Folded());
    return folded != 0 ? folded < 0 : CompareHeld(a.Name(), b.Name()) < 0;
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
        // A word read at the last name's last byte stays within the block.
        m_blocks.push_back(
            std::make_unique_for_overwrite<char[]>(std::max(size, kBlockSize) + kWord - 1));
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
    // Most comparisons end within the names' first word, which each entry holds while it
    // is sorted: the text, all over memory in listing order, is reached only on a tie.
    std::sort(m_listed.begin(), m_listed.end(), [](const Entry& a, const Entry& b) {
        const auto left = std::bit_cast<std::uint64_t>(a.lastWriteTime);
        const auto right = std::bit_cast<std::uint64_t>(b.lastWriteTime);
        return left != right ? left < right : FoldedLess{}(a, b);
    });
    for (Entry& entry : m_listed) entry.lastWriteTime = kTimeUnknown;
    return true;
}

void DirectorySnapshot::Add(std::string_view name, EntryKind kind, std::uint32_t diskOrder) {
    Entry entry = m_text.Add(name, kind);
    entry.diskOrder = diskOrder;
    // No time is read before the listing is sorted: until then the time's place holds the
    // first word of the folded name, the bytes past its end cleared.
    const std::string_view folded = entry.Folded();
    std::uint64_t firstWord = WordAt(folded.data());
    if (folded.size() < kWord) {
        const unsigned past = 8 * static_cast<unsigned>(kWord - folded.size());
        firstWord = firstWord >> past << past;
    }
    entry.lastWriteTime = std::bit_cast<std::int64_t>(firstWord);
    m_listed.push_back(entry);
}

const DirectorySnapshot::Entry* DirectorySnapshot::LowerBound(std::string_view folded,
                                                              std::size_t hint) const {
    const FoldedLess less;
    const std::span<const Entry> listed = Listed();
    const Entry* const first = listed.data();
    if (hint >= listed.size()) return std::lower_bound(first, first + listed.size(), folded, less);
    // Back from the hint in growing steps until an entry before `folded`; the answer lies
    // between there and the last entry stepped on.
    std::size_t high = hint;  // not before `folded`
    std::size_t low = hint;
    for (std::size_t step = 1; low > 0; step *= 2) {
        low = low > step ? low - step : 0;
        if (less(listed[low], folded)) break;
        high = low;
    }
    return std::lower_bound(first + low, first + high, folded, less);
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
    added.diskOrder = entry.diskOrder;  // the same file
    const auto existing = m_added.find(added);
    if (existing != m_added.end()) m_added.erase(existing);
    return *m_added.insert(added).first;
}

}  // namespace kelvex
