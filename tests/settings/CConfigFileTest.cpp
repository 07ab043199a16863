/*
 * Tests the CConfigFile line parser, how Load merges into what the store already holds, lookups,
 * the format Save writes, and copying. Load accepts CR LF or LF line ends and drops lines outside
 * a section. It keeps sections and keys in the order they are first seen, and a later value for
 * the same key replaces the earlier one. Save writes each section as a block of "key = value"
 * lines, each ending in CR LF, followed by a blank line. The cases also pin down what that format
 * cannot carry, such as padded keys, an equals sign in a key or an empty section name, and that a
 * line break anywhere makes Save fail.
 */
#include "settings/CConfigFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

// A store loaded from a file holding `text`.
class LoadedStore {
public:
    // m_config is built from Path() before the file is written, which works because m_tree is
    // declared before m_config and so is constructed first.
    explicit LoadedStore(const std::string& text) : m_config(CConfigFile::AtPath(Path())) {
        m_tree.File("kelvex.conf", text);
        // m_loaded keeps the result of Load so that each test can assert it before reading the
        // entries.
        m_loaded = m_config.Load();
    }
    std::string Path() const { return m_tree.Path("kelvex.conf"); }

    TempTree m_tree;
    CConfigFile m_config;
    bool m_loaded = false;
};

struct KeyLineCase {
    const char* name;
    const char* line;
    const char* key;
    const char* value;
};

class KeyLine : public ::testing::TestWithParam<KeyLineCase> {};

TEST_P(KeyLine, SplitsAtTheFirstEqualsSignAndTrimsBothSides) {
    const KeyLineCase& c = GetParam();
    // Each line is placed under a section [s], because lines before the first section are dropped.
    LoadedStore store("[s]\n" + std::string(c.line) + "\n");
    ASSERT_TRUE(store.m_loaded);
    EXPECT_EQ(store.m_config.Entries(), (std::vector<ConfigEntry>{{"s", c.key, c.value}}));
}

// Each case is one line. For example, "a = b = c" splits at the first sign into key a and value "b
// = c", and "; note = 1" shows that a semicolon starts no comment.
INSTANTIATE_TEST_SUITE_P(
    Lines, KeyLine,
    ::testing::Values(
        KeyLineCase{"Plain", "key=value", "key", "value"},
        KeyLineCase{"BlanksAroundTheSign", "key = value", "key", "value"},
        KeyLineCase{"TabsAndBlanksTrimmed", "  \t key \t =  \t value \t ", "key", "value"},
        KeyLineCase{"LaterSignsInTheValue", "a = b = c", "a", "b = c"},
        KeyLineCase{"EmptyKey", "= x", "", "x"}, KeyLineCase{"EmptyValue", "key =", "key", ""},
        KeyLineCase{"InnerBlanksKept", "inner key = inner value", "inner key", "inner value"},
        KeyLineCase{"QuotesAndBackslashesKept", "\"q\" = c:\\x \"y\"", "\"q\"", "c:\\x \"y\""},
        KeyLineCase{"SemicolonIsNoComment", "; note = 1", "; note", "1"},
        KeyLineCase{"BracketsInAKey", "[other] x = 1", "[other] x", "1"},
        KeyLineCase{"CarriageReturnTrimmed", "key = value\r", "key", "value"}),
    [](const auto& test) { return std::string(test.param.name); });

struct FileCase {
    const char* name;
    std::string text;
    std::vector<std::string> sections;
    std::vector<ConfigEntry> entries;
};

// With PrintTo, gtest shows only the case name when a test fails, instead of dumping the whole
// struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class LoadFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LoadFile, GivesSectionsAndEntriesInOrder) {
    const FileCase& c = GetParam();
    LoadedStore store(c.text);
    ASSERT_TRUE(store.m_loaded);
    EXPECT_EQ(store.m_config.Sections(), c.sections);
    EXPECT_EQ(store.m_config.Entries(), c.entries);
}

// In CrLfAndLfAlike, a line holding only CR and a line of blanks and a tab are skipped, and the
// last line needs no line end. In ByteOrderMarkHidesTheFirstSection, the three leading bytes keep
// the first line from being a section header, so the lines under it are dropped. In
// LaterValueKeepsFirstPosition, x = 3 replaces x = 1 but stays ahead of y.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFile,
    ::testing::Values(
        FileCase{"CrLfAndLfAlike",
                 "[a]\r\nx = 1\r\n[b]\ny = 2\n\r\n  \t\nz = 3",
                 {"a", "b"},
                 {{"a", "x", "1"}, {"b", "y", "2"}, {"b", "z", "3"}}},
        FileCase{
            "LinesBeforeTheFirstSectionDropped", "x = 1\n[a]\ny = 2\n", {"a"}, {{"a", "y", "2"}}},
        FileCase{"EmptySectionDropsItsLines",
                 "[a]\nx = 1\n[]\ny = 2\n[a]\nz = 3\n",
                 {"a"},
                 {{"a", "x", "1"}, {"a", "z", "3"}}},
        FileCase{"ByteOrderMarkHidesTheFirstSection",
                 "\xEF\xBB\xBF[general]\nversion = 0803\n[b]\ny = 2\n",
                 {"b"},
                 {{"b", "y", "2"}}},
        FileCase{"BracketTestBeforeEqualsTest", "[a=b]\nx = 1\n", {"a=b"}, {{"a=b", "x", "1"}}},
        FileCase{"BlanksInsideBracketsKept",
                 "[ general ]\nx = 1\n[general]\nx = 2\n",
                 {" general ", "general"},
                 {{" general ", "x", "1"}, {"general", "x", "2"}}},
        FileCase{"SectionLineWithTextAndNoEqualsIgnored",
                 "[a]\n[b] rest\nx = 1\n",
                 {"a"},
                 {{"a", "x", "1"}}},
        FileCase{"CapitalSectionIsAnotherSection",
                 "[General]\nversion = 0803\n[general]\nversion = 0700\n",
                 {"General", "general"},
                 {{"General", "version", "0803"}, {"general", "version", "0700"}}},
        FileCase{"LaterValueKeepsFirstPosition",
                 "[a]\nx = 1\ny = 2\nx = 3\n",
                 {"a"},
                 {{"a", "x", "3"}, {"a", "y", "2"}}},
        FileCase{"RepeatedSectionMerges",
                 "[a]\nx = 1\n[b]\ny = 2\n[a]\nz = 3\n",
                 {"a", "b"},
                 {{"a", "x", "1"}, {"b", "y", "2"}, {"a", "z", "3"}}},
        FileCase{"KeysCompareExactly",
                 "[a]\nKey = 1\nkey = 2\n",
                 {"a"},
                 {{"a", "Key", "1"}, {"a", "key", "2"}}},
        FileCase{"EmptyFile", "", {}, {}}),
    [](const ::testing::TestParamInfo<FileCase>& param) { return param.param.name; });

// AtPath("") gives a store with no file behind it. FindEntry returns the index of the entry, 0
// here, or -1. A trailing blank makes "versions " a different key, and a capital P makes "Purge" a
// different section.
TEST(CConfigFile, LookupsOfAbsentPairsGiveEmptyAndMinusOneAndAddNothing) {
    CConfigFile config = CConfigFile::AtPath("");
    config.SetValue("purge", "versions", "10");
    EXPECT_EQ(config.GetString("purge", "days"), "");
    EXPECT_EQ(config.GetInt("purge", "days"), -1);
    EXPECT_EQ(config.GetInt("Purge", "versions"), -1);
    EXPECT_EQ(config.FindEntry("purge", "versions"), 0);
    EXPECT_EQ(config.FindEntry("purge", "versions "), -1);
    EXPECT_EQ(config.Entries().size(), 1u);
    EXPECT_EQ(config.Sections(), std::vector<std::string>{"purge"});
}

// Reading follows atoi. "12abc" stops at the first non-digit, text with no digits gives 0 (unlike
// an absent key, which gives -1), and "99999999999" overflows to 2147483647.
TEST(CConfigFile, GetIntReadsLikeAtoi) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"10", 10},    {"0", 0},   {"00", 0},
        {"12abc", 12}, {"abc", 0}, {"", 0},
        {" -7", -7},   {"+3", 3},  {"99999999999", 2147483647}};
    CConfigFile config = CConfigFile::AtPath("");
    for (const auto& [value, expected] : cases) {
        config.SetValue("s", "k", value);
        EXPECT_EQ(config.GetInt("s", "k"), expected) << '"' << value << '"';
    }
}

// The entries held in memory come first. The file's value for b/x replaces "memory" in place, and
// a/new is appended at the end, so the sections stay in first-seen order a, b.
TEST(CConfigFile, LoadMergesIntoWhatTheStoreHolds) {
    TempTree tree;
    tree.File("kelvex.conf", "[b]\nx = file\n[a]\nnew = 1\n");
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("a", "kept", "1");
    config.SetValue("b", "x", "memory");
    ASSERT_TRUE(config.Load());
    EXPECT_EQ(config.Sections(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config.Entries(), (std::vector<ConfigEntry>{
                                    {"a", "kept", "1"}, {"b", "x", "file"}, {"a", "new", "1"}}));
}

TEST(CConfigFile, LoadFailsWithoutChangingTheStore) {
    TempTree tree;
    tree.Folder("folder");
    // The three paths are empty, absent and a folder, and each must fail without touching the
    // entry set before Load.
    for (const std::string& path : {std::string(), tree.Path("absent.conf"), tree.Path("folder")}) {
        CConfigFile config = CConfigFile::AtPath(path);
        config.SetValue("a", "x", "1");
        EXPECT_FALSE(config.Load()) << path;
        EXPECT_EQ(config.Entries(), (std::vector<ConfigEntry>{{"a", "x", "1"}}));
    }
}

TEST(CConfigFile, SaveWritesSectionBlocksWithCrLf) {
    TempTree tree;
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("general", "version", "0803");
    config.SetValue("recursion", "enabled", "0");
    config.SetValue("general", "path", "c:\\PurgeDirectory");  // later key, earlier section
    ASSERT_TRUE(config.Save());
    // Entries are grouped by section in section order, so path follows version even though it was
    // set after recursion. Each block ends with an empty CR LF line.
    EXPECT_EQ(tree.Read("kelvex.conf"),
              "[general]\r\nversion = 0803\r\npath = c:\\PurgeDirectory\r\n\r\n"
              "[recursion]\r\nenabled = 0\r\n\r\n");
}

TEST(CConfigFile, SaveOfAnEmptyStoreEmptiesTheFile) {
    TempTree tree;
    tree.File("kelvex.conf", "[a]\r\nx = 1\r\n\r\n");
    // Saving an empty store still replaces the file: the file remains, holding zero bytes.
    EXPECT_TRUE(CConfigFile::AtPath(tree.Path("kelvex.conf")).Save());
    EXPECT_TRUE(tree.Exists("kelvex.conf"));
    EXPECT_EQ(tree.Read("kelvex.conf"), "");
}

TEST(CConfigFile, SaveFailsForAnEmptyPath) {
    CConfigFile config = CConfigFile::AtPath("");
    config.SetValue("a", "x", "1");
    EXPECT_FALSE(config.Save());
}

TEST(CConfigFile, SaveRefusesLineBreaksThatWouldReadBackAsOtherSettings) {
    // A folder name may hold a line break; written as it is, it would plant new settings.
    const std::string planted = "/tmp/x\n[custom]\nmask9 = *";
    const std::pair<const char*, const char*> places[] = {
        {"general", "path"}, {"gen\neral", "path"}, {"general", "pa\nth"}};
    for (const auto& [section, key] : places) {
        LoadedStore store("[general]\r\npath = /old\r\n\r\n");
        // The line break goes into the value, the section or the key in turn. Each time Save must
        // fail and leave the loaded file unchanged.
        store.m_config.SetValue(section, key, planted);
        EXPECT_FALSE(store.m_config.Save()) << section << "/" << key;
        EXPECT_EQ(store.m_tree.Read("kelvex.conf"), "[general]\r\npath = /old\r\n\r\n");
    }
}

TEST(CConfigFile, FileWrittenBySaveLoadsAndSavesByteForByte) {
    // The text covers a padded section name, an empty key, an empty value, quotes, backslashes and
    // a second '=' in a value. All of them survive a load followed by a save unchanged.
    const std::string text =
        "[general]\r\nversion = 0803\r\npath = /home/u/work = here\r\n\r\n"
        "[ spaced ]\r\n = x\r\nkey = \r\n\"q\" = c:\\a\\b\r\n\r\n"
        "[custom]\r\ncount = 2\r\nmask0 = *.tmp\r\nmask1 = \xC3\xA9t\xC3\xA9*\r\nmask2 = "
        "old\r\n\r\n";
    LoadedStore store(text);
    ASSERT_TRUE(store.m_loaded);
    ASSERT_TRUE(store.m_config.Save());
    EXPECT_EQ(store.m_tree.Read("kelvex.conf"), text);
}

TEST(CConfigFile, WhatSaveCannotExpressIsLostOnTheNextLoad) {
    TempTree tree;
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    config.SetValue("a", " padded key ", " padded value ");
    config.SetValue("a", "k=v", "w");
    config.SetValue("", "orphan", "1");
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(tree.Read("kelvex.conf"),
              "[a]\r\n padded key  =  padded value \r\nk=v = w\r\n\r\n[]\r\norphan = 1\r\n\r\n");

    // On reload, the padding is trimmed, "k=v = w" splits at its first sign into key k and value
    // "v = w", and the entry under the empty section [] is dropped.
    CConfigFile reloaded = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.Entries(),
              (std::vector<ConfigEntry>{{"a", "padded key", "padded value"}, {"a", "k", "v = w"}}));
}

// The copy constructor takes the path as well. Assignment keeps the target's own path and replaces
// only the sections and entries, so old/k is gone afterwards.
TEST(CConfigFile, CopiesKeepOrderAndTheRightPath) {
    CConfigFile source = CConfigFile::AtPath("/source.conf");
    source.SetValue("b", "y", "2");
    source.SetValue("a", "x", "1");
    source.SetValue("b", "z", "3");

    const CConfigFile copy(source);
    EXPECT_EQ(copy.Path(), "/source.conf");
    EXPECT_EQ(copy.Sections(), source.Sections());
    EXPECT_EQ(copy.Entries(), source.Entries());

    CConfigFile target = CConfigFile::AtPath("/target.conf");
    target.SetValue("old", "k", "v");
    target = source;
    EXPECT_EQ(target.Path(), "/target.conf");
    EXPECT_EQ(target.Sections(), source.Sections());
    EXPECT_EQ(target.Entries(), source.Entries());

    CConfigFile& alias = target;
    // Self-assignment through a reference must leave the entries intact.
    target = alias;
    EXPECT_EQ(target.Entries(), source.Entries());
}

TEST(CConfigFile, ClearEmptiesTheListsAndKeepsThePath) {
    CConfigFile config = CConfigFile::AtPath("/x.conf");
    config.SetValue("a", "x", "1");
    config.Clear();
    EXPECT_TRUE(config.Sections().empty());
    EXPECT_TRUE(config.Entries().empty());
    EXPECT_EQ(config.Path(), "/x.conf");
}

}  // namespace
}  // namespace kelvex
