#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/WholeFile.h"
#include "settings/ConfigEntry.h"

namespace kelvex {

// The settings file in memory: ordered sections, each (section, key) pair once in the order
// of first use. Sections and keys compare as exact bytes (case-sensitive, untrimmed). The
// file is touched only by Load and Save; a lookup never adds anything.
//
// File syntax: "[name]" lines open a section; "key = value" lines inside a named section
// hold a setting; blank lines, lines without "=" and lines outside a named section are
// ignored. There are no comments, quotes or escapes.
class CConfigFile {
public:
    // A store for the settings file `fileName` in the user's settings folder; with an empty
    // path when that folder cannot hold it (see LocateSettingsFile), never elsewhere.
    explicit CConfigFile(std::string fileName);

    // A store for the file at exactly `path`. An empty path makes Load and Save fail.
    static CConfigFile AtPath(std::string path);

    // Copies the path, the write-fault seam, whether the file is kept, then every section and entry
    // in order.
    CConfigFile(const CConfigFile& other);
    // Takes the other store's sections and entries; this store's path, seam and whether its
    // file is kept stay.
    CConfigFile& operator=(const CConfigFile& other);
    virtual ~CConfigFile();

    // Reads the file and merges it into the store: a pair already held takes the file's
    // value in place; a pair twice in the file keeps the later value at the first position.
    // False, with the store unchanged, when the path is empty or the file cannot be read.
    bool Load();

    // Replaces the whole file with the store: per section "[section]", its "key = value"
    // lines, an empty line, each line ending in CR LF; an empty store gives an empty file.
    // The replacement is atomic. False when the path is empty, when a section, key or value
    // holds a line feed, when the file is read-only or kept as it is (KeepFileAsItIs), or
    // when it could not be replaced; the old file is then untouched.
    bool Save() const;

    // The stored value, or "" when the pair is absent.
    std::string GetString(std::string_view section, std::string_view key) const;
    // The stored value read like atoi (digits up to the first other character, 0 without
    // digits), or -1 when the pair is absent.
    int GetInt(std::string_view section, std::string_view key) const;
    // Overwrites the pair in place or appends it, registering a new section at the end.
    void SetValue(std::string section, std::string key, std::string value);
    // Index of the pair in Entries(), or -1.
    int FindEntry(std::string_view section, std::string_view key) const;
    // Empties the store; the path stays.
    void Clear();

    const std::string& Path() const { return m_path; }
    const std::vector<std::string>& Sections() const { return m_sections; }
    const std::vector<ConfigEntry>& Entries() const { return m_entries; }

    // From now on the file is never written, whatever the store holds: the user's file stays
    // as it is (a read-only file, or one that could not be kept aside). Kept by copies.
    void KeepFileAsItIs() { m_keepsFile = true; }
    bool KeepsFileAsItIs() const { return m_keepsFile; }

    // Lets tests make a step of Save fail (see WriteFault). Kept by copies.
    void SetWriteFault(WriteFault fault);
    const WriteFault& InjectedWriteFault() const { return m_writeFault; }

private:
    struct ExactPath {};
    CConfigFile(ExactPath, std::string path);

    void AppendAllOf(const CConfigFile& other);
    void LoadText(std::string_view text);
    std::string FileText() const;
    // False when a line feed in a name or value would let it be read back as other lines
    // (a folder name may hold one): such a store is not written at all. A carriage return
    // inside a line reads back as it was.
    bool FitsOnOneLine() const;

    std::vector<std::string> m_sections;
    std::vector<ConfigEntry> m_entries;
    std::string m_path;
    WriteFault m_writeFault;
    bool m_keepsFile = false;
};

}  // namespace kelvex
