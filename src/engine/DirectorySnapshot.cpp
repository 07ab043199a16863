#include "engine/DirectorySnapshot.h"

#include <algorithm>

namespace kelvex {
namespace {

char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(FoldChar(a[i]));
        const auto y = static_cast<unsigned char>(FoldChar(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool DirectorySnapshot::FoldedLess::operator()(const Entry& a, const Entry& b) const {
    const int folded = CompareFolded(a.name, b.name);
    return folded != 0 ? folded < 0 : a.name < b.name;
}

bool DirectorySnapshot::FoldedLess::operator()(const Entry& a, std::string_view b) const {
    return CompareFolded(a.name, b) < 0;
}

bool DirectorySnapshot::FoldedLess::operator()(std::string_view a, const Entry& b) const {
    return CompareFolded(a, b.name) < 0;
}

DirectorySnapshot::DirectorySnapshot(std::vector<DirEntry> listing) {
    m_listed.reserve(listing.size());
    for (DirEntry& item : listing) {
        m_listed.push_back(Entry{std::move(item.name), item.kind, false, std::nullopt});
    }
    std::sort(m_listed.begin(), m_listed.end(), FoldedLess{});
}

const DirectorySnapshot::Entry* DirectorySnapshot::Find(std::string_view name) const {
    const Entry* found = nullptr;
    ForEachNamed(name, [&](const Entry& entry) {
        if (entry.name == name) found = &entry;
    });
    return found;
}

void DirectorySnapshot::Renamed(const Entry& entry, std::string newName) {
    entry.gone = true;
    // A name we renamed away may come back later; the set holds it once.
    const auto existing = m_added.find(Entry{newName, {}, false, std::nullopt});
    if (existing != m_added.end()) m_added.erase(existing);
    m_added.insert(Entry{std::move(newName), entry.kind, false, entry.lastWriteTime});
}

}  // namespace kelvex
