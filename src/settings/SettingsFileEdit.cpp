#include "settings/SettingsFileEdit.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/files/WriteAccess.h"
#include "settings/ConfigLine.h"

namespace kelvex {
namespace {

struct PlacedLine {
    std::size_t begin;  // of the line in the text
    std::size_t end;    // after its line feed, or the text's end
    std::string_view line;
    ConfigLine read;
    std::string_view section;  // the section the line lies in; empty for none
};

void ForEachLine(std::string_view text, const std::function<void(const PlacedLine&)>& visit) {
    std::string_view section;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t feed = text.find('\n', begin);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        const std::string_view line =
            text.substr(begin, (feed == std::string_view::npos ? end : feed) - begin);
        const ConfigLine read = ReadConfigLine(line);
        if (read.kind == ConfigLine::Kind::Section) section = read.name;
        visit({begin, end, line, read, section});
        begin = end;
    }
}

std::string_view LineEnd(std::string_view text) {
    const std::size_t feed = text.find('\n');
    return feed != std::string_view::npos && (feed == 0 || text[feed - 1] != '\r') ? "\n" : "\r\n";
}

// What the store reads from `text` for the pair, if any line holds it.
std::optional<std::string> ReadBack(std::string_view text, const ConfigEntry& entry) {
    std::optional<std::string> value;
    ForEachLine(text, [&](const PlacedLine& placed) {
        if (placed.read.kind == ConfigLine::Kind::Setting && placed.section == entry.section &&
            placed.read.name == entry.key) {
            value = std::string(placed.read.Value(placed.line));
        }
    });
    return value;
}

std::string WithSettingSet(std::string_view text, const ConfigEntry& change) {
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Span> values;
    std::optional<std::size_t> blockEnd;  // after the last non-blank line of the section
    ForEachLine(text, [&](const PlacedLine& placed) {
        if (placed.section.empty() || placed.section != change.section) return;
        if (placed.read.kind == ConfigLine::Kind::Setting && placed.read.name == change.key) {
            values.push_back(
                {placed.begin + placed.read.valueBegin, placed.begin + placed.read.valueEnd});
        }
        if (placed.line.find_first_not_of(" \t\r\v\f") != std::string_view::npos) {
            blockEnd = placed.end;
        }
    });

    std::string out(text);
    // Every line of the pair: the store reads the last, a reader by hand may see the first.
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        out.replace(value->begin, value->end - value->begin, change.value);
    }
    if (!values.empty()) return out;

    const std::string_view lineEnd = LineEnd(text);
    std::string lines;
    const std::size_t at = blockEnd.value_or(out.size());
    if (at == out.size() && !out.empty() && out.back() != '\n') lines += lineEnd;
    if (!blockEnd) {
        lines += '[' + change.section + ']';
        lines += lineEnd;
    }
    lines += change.key + " = " + change.value;
    lines += lineEnd;
    if (!blockEnd) lines += lineEnd;
    out.insert(at, lines);
    return out;
}

}  // namespace

std::string WithSettingsSet(std::string_view text, const std::vector<ConfigEntry>& changes) {
    std::string out(text);
    for (const ConfigEntry& change : changes) out = WithSettingSet(out, change);
    return out;
}

bool SetSettingsInFile(const std::string& path, const std::vector<ConfigEntry>& changes,
                       const WriteFault& fault) {
    // A rename would replace a read-only file as easily as any other: the user's mark holds.
    if (WriteAccessOf(path) == WriteAccess::ReadOnly) return false;
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return false;
    const std::string changed = WithSettingsSet(*text, changes);
    // A name or value the store would read otherwise is not written at all.
    const bool readsBack = std::ranges::all_of(changes, [&](const ConfigEntry& change) {
        return ReadBack(changed, change) == change.value;
    });
    if (!readsBack) return false;
    return changed == *text || WriteFileAtomically(path, changed, fault);
}

}  // namespace kelvex
