// Entries put back from a Recycle Bin folder as Explorer puts them back: the "$R" entry moved
// to the path its "$I" record holds, never replacing, and the record removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/trash/TrashRestore.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

// Writes the low `size` bytes of `value`, lowest byte first, and drops any higher bits; for
// example, value 5 with size 4 gives the bytes 05 00 00 00.
std::string LittleEndian(std::uint64_t value, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// A record of `version` for the original path `path`.
std::string Record(int version, const std::wstring& path) {
    // The record is three 8-byte little-endian fields: `version`, then two fixed values. The path
    // follows. Version 2 writes a 4-byte count of UTF-16 units that includes the closing null,
    // then that many units. Any other version writes no count and pads the path with nulls to
    // exactly 260 units. For L"C:\\a" under version 2 that is 24 + 4 + 5 * 2 = 38 bytes.
    std::string bytes = LittleEndian(static_cast<std::uint64_t>(version), 8) + LittleEndian(4, 8) +
                        LittleEndian(133000000000000000ULL, 8);
    std::wstring held = path;
    if (version == 2) {
        bytes += LittleEndian(path.size() + 1, 4);
        held += L'\0';
    } else {
        held.resize(260, L'\0');
    }
    // Each character is narrowed to 16 bits before it is written as two bytes.
    for (const wchar_t c : held) bytes += LittleEndian(static_cast<std::uint16_t>(c), 2);
    return bytes;
}

// m_bin is the folder handed to RestoreFromTrash as the bin, and m_work is the folder the entries
// are recycled from.
class TrashRestoreWindows : public ::testing::Test {
protected:
    // Puts `relative` of the work folder into the bin as "$R<id>.prt" with its record.
    std::string Recycle(const std::string& relative, int version = 2,
                        const std::string& id = "A1B2C3") {
        // Creates the file with the contents "kept", so that after a restore the moved entry can
        // be recognised by what it reads.
        m_work.File(relative, "kept");
        const std::filesystem::path original = std::filesystem::path(m_work.Path(relative));
        const std::string stored = "$R" + id + ".prt";
        // Once the entry is renamed into the bin, its work path no longer exists.
        std::filesystem::rename(original, std::filesystem::path(m_bin.Path(stored)));
        // The record holds the lexically normalised path, the same form Original() returns, so a
        // record written here matches the path a test expects.
        std::ofstream(std::filesystem::path(m_bin.Path("$I" + id + ".prt")), std::ios::binary)
            << Record(version, original.lexically_normal().wstring());
        return stored;
    }

    std::string Original(const std::string& relative) const {
        return std::filesystem::path(m_work.Path(relative)).lexically_normal().string();
    }

    TempTree m_bin;
    TempTree m_work;
};

// Both record layouts go through the same steps. Each pass recreates the file under the same id,
// because the restore before it removed both bin entries.
TEST_F(TrashRestoreWindows, PutsTheEntryBackAndRemovesItsRecord) {
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        const std::string stored = Recycle("gone\\deeper\\a.prt.1", version);
        // Removing "gone" takes away both parent folders, so this test passes only if the restore
        // creates them again.
        std::filesystem::remove_all(std::filesystem::path(m_work.Path("gone")));
        const RestoreResult result =
            RestoreFromTrash(m_bin.Root(), stored, Original("gone\\deeper\\a.prt.1"));
        EXPECT_EQ(result.failure, RestoreFailure::None);
        EXPECT_EQ(result.path, Original("gone\\deeper\\a.prt.1"));
        EXPECT_FALSE(result.recordLeft);
        EXPECT_EQ(m_work.Read("gone\\deeper\\a.prt.1"), "kept");
        EXPECT_FALSE(m_bin.Exists(stored));
        EXPECT_FALSE(m_bin.Exists("$IA1B2C3.prt"));
    }
}

// Each case changes one thing after recycling, and then requires that neither tree changed at all:
// nothing moved, made or deleted.
TEST_F(TrashRestoreWindows, LeavesWhatItCannotPutBackAndSaysWhy) {
    struct Case {
        const char* name;
        void (*change)(const TempTree& work, const TempTree& bin);
        RestoreFailure failure;
    };
    const Case cases[] = {
        {"path taken", [](const TempTree& w, const TempTree&) { w.File("f\\a.prt.1", "newer"); },
         RestoreFailure::PathTaken},
        {"a file where its folder was",
         [](const TempTree& w, const TempTree&) {
             std::filesystem::remove_all(std::filesystem::path(w.Path("f")));
             w.File("f", "in the way");
         },
         RestoreFailure::PathTaken},
        {"gone from the bin",
         [](const TempTree&, const TempTree& b) {
             std::filesystem::remove(std::filesystem::path(b.Path("$RA1B2C3.prt")));
         },
         RestoreFailure::GoneFromTrash},
        {"record missing",
         [](const TempTree&, const TempTree& b) {
             std::filesystem::remove(std::filesystem::path(b.Path("$IA1B2C3.prt")));
         },
         RestoreFailure::RecordMissing},
        {"record of another version",
         [](const TempTree&, const TempTree& b) {
             // A version-3 record takes the padded branch of Record, so only its version tells it
             // apart from a readable one.
             std::ofstream(std::filesystem::path(b.Path("$IA1B2C3.prt")), std::ios::binary)
                 << Record(3, L"C:\\a");
         },
         RestoreFailure::RecordUnreadable},
        {"record cut short",
         [](const TempTree&, const TempTree& b) {
             // The full record for "C:\\a" is 38 bytes. The first 30 keep the 24-byte header, the
             // 4-byte count and only the character 'C'.
             std::ofstream(std::filesystem::path(b.Path("$IA1B2C3.prt")), std::ios::binary)
                 << Record(2, L"C:\\a").substr(0, 30);
         },
         RestoreFailure::RecordUnreadable},
        {"record naming another path",
         [](const TempTree&, const TempTree& b) {
             // The record is well formed but names a different path from the one asked for.
             std::ofstream(std::filesystem::path(b.Path("$IA1B2C3.prt")), std::ios::binary)
                 << Record(2, L"C:\\elsewhere\\a.prt.1");
         },
         RestoreFailure::NotThePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = Recycle("f\\a.prt.1");
        c.change(m_work, m_bin);
        // The snapshots are taken after the change and before the call, so any entry the failed
        // restore added or removed shows up as a difference.
        const std::set<std::string> work = m_work.Entries();
        const std::set<std::string> bin = m_bin.Entries();
        EXPECT_EQ(RestoreFromTrash(m_bin.Root(), stored, Original("f\\a.prt.1")).failure,
                  c.failure);
        EXPECT_EQ(m_work.Entries(), work);
        EXPECT_EQ(m_bin.Entries(), bin);
        // This clears both trees so the next case recycles into an empty bin under the same id.
        // remove_all also deletes "f" when a case made it a file.
        std::filesystem::remove_all(std::filesystem::path(m_work.Path("f")));
        for (const std::string& entry : bin) {
            std::filesystem::remove(std::filesystem::path(m_bin.Path(entry)));
        }
    }
    // This two-argument call passes no expected path. A bin folder that does not exist is refused
    // as a whole.
    EXPECT_EQ(RestoreFromTrash(m_bin.Path("missing"), "$RX.prt").failure,
              RestoreFailure::TrashRefused);
    // A stored name that is not present in the bin, and does not start with "$R", reports
    // GoneFromTrash.
    EXPECT_EQ(RestoreFromTrash(m_bin.Root(), "a.prt").failure, RestoreFailure::GoneFromTrash);
}

}  // namespace
}  // namespace kelvex
