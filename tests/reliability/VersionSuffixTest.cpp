// Version suffixes that stretch the reading of numbers: leading zeros, signs, numbers
// beyond the range of int. Whatever they are, the highest version stays.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/CPurgeEngine.h"
#include "support/TempTree.h"

namespace kelvex::reliability {
namespace {

using Names = std::set<std::string>;

// One purge scenario: files and folders laid into a temporary tree, the rename setting, the
// expected entries and the expected count.
struct SuffixCase {
    const char* description;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool rename;
    std::string renameValue;
    // Expected names after the purge, with folders written with a trailing '/', as in "a.prt.7/".
    Names left;
    // The number PurgeDirectory is expected to return, which counts removals and not renames.
    int count;
};

class VersionSuffix : public ::testing::TestWithParam<SuffixCase> {};

// Every case keeps one version with no day limit, at the tree root, without recursion.
TEST_P(VersionSuffix, KeepsTheHighestVersion) {
    const SuffixCase& c = GetParam();
    testing::TempTree tree;
    tree.Files(c.files);
    // Folders are made after the files, so a folder can sit beside files of the same title.
    for (const std::string& folder : c.folders) tree.Folder(folder);
    CPurgeEngine engine;
    EXPECT_EQ(engine.PurgeDirectory(tree.Root(), 1, 0, c.rename, c.renameValue, false), c.count);
    EXPECT_EQ(tree.Entries(), c.left);
}

// In these expectations, "007" ties with "7", so both stay and only "a.prt.6" goes. Twenty nines
// tie with 2147483647. The twenty negative digits and -2147483648 both go beside version 1, giving
// a count of 2. Renaming looks for the survivor under its plain spelling, so a survivor written
// "a.prt.007" stays as it is. A folder that carries the plain spelling is neither renamed nor
// removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionSuffix,
    ::testing::Values(SuffixCase{"leading zeros beside the plain number",
                                 {"a.prt.007", "a.prt.7", "a.prt.6"},
                                 {},
                                 false,
                                 "1",
                                 {"a.prt.007", "a.prt.7"},
                                 1},
                      SuffixCase{"minus one is below every positive version",
                                 {"a.prt.-1", "a.prt.1"},
                                 {},
                                 false,
                                 "1",
                                 {"a.prt.1"},
                                 1},
                      SuffixCase{"only negative versions keep the highest",
                                 {"a.prt.-1", "a.prt.-5"},
                                 {},
                                 false,
                                 "1",
                                 {"a.prt.-1"},
                                 1},
                      SuffixCase{"twenty digits stay the highest",
                                 {"a.prt.99999999999999999999", "a.prt.2147483647", "a.prt.1"},
                                 {},
                                 false,
                                 "1",
                                 {"a.prt.99999999999999999999", "a.prt.2147483647"},
                                 1},
                      SuffixCase{"twenty negative digits are the lowest",
                                 {"a.prt.-99999999999999999999", "a.prt.-2147483648", "a.prt.1"},
                                 {},
                                 false,
                                 "1",
                                 {"a.prt.1"},
                                 2},
                      SuffixCase{"rename finds no survivor spelt with zeros",
                                 {"a.prt.007", "a.prt.3"},
                                 {},
                                 true,
                                 "1",
                                 {"a.prt.007"},
                                 1},
                      // The survivor's plain spelling names a directory: it must not be renamed,
                      // nor removed, and the file written with zeros stays as well.
                      SuffixCase{"a directory bearing the survivor's name is not renamed",
                                 {"a.prt.007", "a.prt.3"},
                                 {"a.prt.7"},
                                 true,
                                 "1",
                                 {"a.prt.007", "a.prt.7/"},
                                 1},
                      SuffixCase{"nor renamed to the bare title",
                                 {"a.prt.007"},
                                 {"a.prt.7"},
                                 true,
                                 "",
                                 {"a.prt.007", "a.prt.7/"},
                                 0}),
    [](const ::testing::TestParamInfo<SuffixCase>& param) {
        // Only letters and digits are kept, as gtest requires of instance names. For example,
        // "minus one is below every positive version" becomes
        // "minusoneisbelowseverypositiveversion".
        std::string name;
        for (const char c : std::string(param.param.description)) {
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        }
        return name;
    });

}  // namespace
}  // namespace kelvex::reliability
