#include "engine/DirectorySnapshot.h"

#include <algorithm>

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
    return folded != 0 ? folded < 0 : a.name < b.name;
}

bool DirectorySnapshot::FoldedLess::operator()(const Entry& a, std::string_view b) const {
    return a.Folded() < b;
}

bool DirectorySnapshot::FoldedLess::operator()(std::string_view a, const Entry& b) const {
    return a < b.Folded();
}

DirectorySnapshot::Entry DirectorySnapshot::MakeEntry(std::string name, EntryKind kind,
                                                      std::optional<std::time_t> lastWriteTime) {
    std::unique_ptr<const std::string> foldedCopy;
    if (std::any_of(name.begin(), name.end(), IsCapital)) {
        foldedCopy = std::make_unique<const std::string>(FoldCase(name));
    }
    return Entry{std::move(name), std::move(foldedCopy), kind, false, false, lastWriteTime};
}

DirectorySnapshot::DirectorySnapshot(std::vector<DirEntry> listing) {
    m_listed.reserve(listing.size());
    for (DirEntry& item : listing) {
        m_listed.push_back(MakeEntry(std::move(item.name), item.kind, std::nullopt));
    }
    std::sort(m_listed.begin(), m_listed.end(), FoldedLess{});
}

const DirectorySnapshot::Entry* DirectorySnapshot::Find(std::string_view name) const {
    const Entry* found = nullptr;
    ForEachNamed(FoldCase(name), [&](const Entry& entry) {
        if (entry.name == name) found = &entry;
    });
    return found;
}

const DirectorySnapshot::Entry& DirectorySnapshot::Renamed(const Entry& entry,
                                                           std::string newName) {
    entry.gone = true;
    // A name we renamed away may come back later; the set holds it once.
    Entry added = MakeEntry(std::move(newName), entry.kind, entry.lastWriteTime);
    const auto existing = m_added.find(added);
    if (existing != m_added.end()) m_added.erase(existing);
    return *m_added.insert(std::move(added)).first;
}

}  // namespace kelvex
