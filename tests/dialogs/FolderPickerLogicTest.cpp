// The folder picker's decisions: the folders offered, their order and texts, the way down
// the tree to the initial path, and the path returned.
#include "dialogs/FolderPickerLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/CaselessText.h"

namespace kelvex {
namespace {

using Names = std::vector<std::string>;

TEST(FolderPickerLogic, PrettifyName) {
    // "MODELS" becomes "Models" and "ÄRGER" becomes "Ärger". "Work", "x", "C:" and "123" stay as
    // they are. In "éCOLE" the first letter is raised, while in ".HIDDEN" the leading dot is left
    // and the rest lowered. "×÷ß" have no case pairs and are unchanged, and invalid UTF-8 is left
    // alone.
    const std::vector<std::pair<std::string, std::string>> cases{{"PROGRAM FILES", "Program files"},
                                                                 {"C:", "C:"},
                                                                 {"Work", "Work"},
                                                                 {"MODELS", "Models"},
                                                                 {"x", "x"},
                                                                 {"123", "123"},
                                                                 {"", ""},
                                                                 {"ÄRGER", "Ärger"},
                                                                 {"MÜLLER ÉTÉ", "Müller été"},
                                                                 {"ÀÉ", "Àé"},
                                                                 {"éCOLE", "École"},
                                                                 {"×÷ß", "×÷ß"},
                                                                 {".HIDDEN", ".hidden"},
                                                                 {"A\xff\xfe", "A\xff\xfe"}};
    // The name is streamed on failure, so the failing case is identified.
    for (const auto& [name, shown] : cases) EXPECT_EQ(PrettifyName(name), shown) << name;
}

TEST(FolderPickerLogic, CaselessOrderFoldsTheLatinLettersOnly) {
    EXPECT_EQ(CompareCaseless("Models", "MODELS"), 0);
    EXPECT_EQ(CompareCaseless("Äb", "äB"), 0);
    EXPECT_LT(CompareCaseless("_x", "a"), 0);  // '_' sorts before the letters, as lower case
    // Letters beyond ASCII sort after 'z', so "Zeta" comes before "Ärger" even when case is
    // ignored.
    EXPECT_LT(CompareCaseless("Zeta", "Ärger"), 0);
    // The first letters fold to equal, so the second letters decide: 'a' before 'b'.
    EXPECT_LT(CompareCaseless("Äa", "äb"), 0);
    // A prefix sorts before any longer name that starts with it.
    EXPECT_LT(CompareCaseless("a", "ab"), 0);
    EXPECT_NE(CompareCaseless("Ωx", "ωx"), 0);  // beyond Latin-1, case is not folded
}

TEST(FolderPickerLogic, FindFolderPrefersTheExactNameThenTheFirstCaselessOne) {
    // "Models" and "MODELS" both appear, so the exact spelling must decide between them.
    const Names names{"Models", "MODELS", "Plain"};
    struct Case {
        const char* step;
        std::optional<std::size_t> found;
    };
    for (const Case& find :
         {Case{"MODELS", 1}, Case{"Models", 0}, Case{"models", 0}, Case{"PLAIN", 2},
          Case{"Missing", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(FindFolder(names, find.step), find.found) << find.step;
    }
}
}  // namespace
}  // namespace kelvex
