// CConfigFile::Load on any bytes; then what was loaded must survive a Save and a Load
// unchanged, and a second Save must give the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/files/WholeFile.h"
#include "settings/CConfigFile.h"

namespace {

// A private folder, on a memory file system when there is one: Save flushes to the disk.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        m_path = std::string(base) + "/kelvex-fuzz-XXXXXX";
        if (::mkdtemp(m_path.data()) == nullptr) std::abort();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& Folder() {
    static const ScratchFolder folder;
    return folder.Path();
}

// The entries section after section, each section's keys in their order: what a Save
// writes, and so what a store read back from its own file holds.
std::vector<kelvex::ConfigEntry> BySection(const kelvex::CConfigFile& store) {
    std::vector<kelvex::ConfigEntry> entries;
    for (const std::string& section : store.Sections()) {
        for (const kelvex::ConfigEntry& entry : store.Entries()) {
            if (entry.section == section) entries.push_back(entry);
        }
    }
    return entries;
}

using kelvex::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Folder() + "/input.conf";
    const std::string output = Folder() + "/output.conf";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    kelvex::CConfigFile loaded = kelvex::CConfigFile::AtPath(input);
    Check(loaded.Load());
    for (const kelvex::ConfigEntry& entry : loaded.Entries()) {
        // Lookups agree with the entries, and read numbers without overflow.
        Check(loaded.GetString(entry.section, entry.key) == entry.value);
        (void)loaded.GetInt(entry.section, entry.key);
    }

    kelvex::CConfigFile copy = kelvex::CConfigFile::AtPath(output);
    copy = loaded;
    Check(copy.Save());
    const std::optional<std::string> written = kelvex::ReadWholeFile(output);
    kelvex::CConfigFile reloaded = kelvex::CConfigFile::AtPath(output);
    Check(written && reloaded.Load());
    Check(reloaded.Sections() == loaded.Sections());
    Check(BySection(reloaded) == BySection(loaded));
    Check(reloaded.Save());
    Check(kelvex::ReadWholeFile(output) == written);
    return 0;
}
