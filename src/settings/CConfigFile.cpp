/*
 * Keeps an INI-style settings file in memory as a list of section names and a list of section, key
 * and value entries, both in first-seen order. Load reads the file through LoadText, which merges
 * each setting through SetValue; GetString and GetInt search the entries; Save rebuilds the whole
 * text from the two lists and writes it atomically with CR LF line ends. The path is fixed at
 * construction, and assignment copies only the contents.
 */
#include "settings/CConfigFile.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/files/WriteAccess.h"
#include "platform/text/Atoi.h"
#include "settings/ConfigLine.h"
#include "settings/SettingsLocation.h"

namespace kelvex {
namespace {

// Each line feed of the text goes to the disk as CR LF, as a text-mode write would do.
std::string WithCrLf(std::string_view text) {
    std::string out;
    // The reserve allows for one line feed per eight characters.
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

// The name is resolved to a path by LocateSettingsFile; AtPath takes the path as given.
CConfigFile::CConfigFile(std::string fileName)
    : m_path(LocateSettingsFile(std::move(fileName)).path) {}

CConfigFile::CConfigFile(ExactPath, std::string path) : m_path(std::move(path)) {}

CConfigFile CConfigFile::AtPath(std::string path) {
    return CConfigFile(ExactPath{}, std::move(path));
}

// A copy takes the path, write fault and keep-file flag of the original; assignment keeps its own.
CConfigFile::CConfigFile(const CConfigFile& other)
    : m_path(other.m_path), m_writeFault(other.m_writeFault), m_keepsFile(other.m_keepsFile) {
    AppendAllOf(other);
}

CConfigFile& CConfigFile::operator=(const CConfigFile& other) {
    // Clearing first would empty a store assigned to itself.
    if (this != &other) {
        Clear();
        AppendAllOf(other);
    }
    return *this;
}

CConfigFile::~CConfigFile() = default;

void CConfigFile::AppendAllOf(const CConfigFile& other) {
    for (const std::string& section : other.m_sections) m_sections.push_back(section);
    for (const ConfigEntry& entry : other.m_entries) m_entries.push_back(entry);
}

bool CConfigFile::Load() {
    if (m_path.empty()) return false;
    const std::optional<std::string> text = ReadWholeFile(m_path);
    if (!text) return false;
    // LoadText adds to what is held: keys already present are replaced and others stay, since
    // nothing is cleared first.
    LoadText(*text);
    return true;
}

void CConfigFile::LoadText(std::string_view text) {
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line needs no line feed; text ending in a line feed stops the loop without an
        // extra empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        const ConfigLine read = ReadConfigLine(line);
        if (read.kind == ConfigLine::Kind::Section) section.assign(read.name);
        // Lines before the first section, or below "[]", belong nowhere.
        if (read.kind != ConfigLine::Kind::Setting || section.empty()) continue;
        // A key repeated within a section keeps its last value.
        SetValue(section, std::string(read.name), std::string(read.Value(line)));
    }
}

bool CConfigFile::Save() const {
    // A line feed in any name or value would split a line and change the file on reload, so such a
    // store is not saved; m_keepsFile blocks every save.
    if (m_path.empty() || m_keepsFile || !FitsOnOneLine()) return false;
    // A rename would replace a read-only file as easily as any other: the user's mark holds.
    if (WriteAccessOf(m_path) == WriteAccess::ReadOnly) return false;
    return WriteFileAtomically(m_path, WithCrLf(FileText()), m_writeFault);
}

bool CConfigFile::FitsOnOneLine() const {
    const auto oneLine = [](std::string_view text) {
        return text.find('\n') == std::string_view::npos;
    };
    return std::ranges::all_of(m_sections, oneLine) &&
           std::ranges::all_of(m_entries, [&](const ConfigEntry& entry) {
               return oneLine(entry.key) && oneLine(entry.value);
           });
}

std::string CConfigFile::FileText() const {
    std::string text;
    // Example: section ui holding width = 640 gives "[ui]\nwidth = 640\n\n", which reaches the
    // disk as CR LF lines; a section without entries still gets its header and blank line.
    for (const std::string& section : m_sections) {
        text += '[';
        text += section;
        text += "]\n";
        // Entries are scanned once per section, keeping their insertion order within each.
        for (const ConfigEntry& entry : m_entries) {
            if (entry.section != section) continue;
            text += entry.key;
            text += " = ";
            text += entry.value;
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

std::string CConfigFile::GetString(std::string_view section, std::string_view key) const {
    const int index = FindEntry(section, key);
    return index < 0 ? std::string() : m_entries[static_cast<std::size_t>(index)].value;
}

int CConfigFile::GetInt(std::string_view section, std::string_view key) const {
    const int index = FindEntry(section, key);
    // A missing key and a stored -1 both give -1.
    return index < 0 ? -1 : ReadIntLikeAtoi(m_entries[static_cast<std::size_t>(index)].value);
}

void CConfigFile::SetValue(std::string section, std::string key, std::string value) {
    // Every entry's section is listed here, which FileText relies on to write the entry at all.
    if (std::ranges::find(m_sections, section) == m_sections.end()) m_sections.push_back(section);

    const int index = FindEntry(section, key);
    ConfigEntry entry{std::move(section), std::move(key), std::move(value)};
    if (index < 0) {
        m_entries.push_back(std::move(entry));
    } else {
        m_entries[static_cast<std::size_t>(index)] = std::move(entry);
    }
}

int CConfigFile::FindEntry(std::string_view section, std::string_view key) const {
    int found = -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The loop keeps the last match; SetValue replaces rather than adds, so a pair has at most
        // one entry.
        if (m_entries[i].section == section && m_entries[i].key == key) found = static_cast<int>(i);
    }
    return found;
}

void CConfigFile::Clear() {
    m_sections.clear();
    m_entries.clear();
}

void CConfigFile::SetWriteFault(WriteFault fault) { m_writeFault = std::move(fault); }

}  // namespace kelvex
