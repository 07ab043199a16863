// The listing of /L on a real tree whose names hold line breaks, which exist on POSIX only,
// and its quoting beside that of GNU ls and bash.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CPurgeApp.h"
#include "app/PlanListing.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

// What a command printed on standard output.
std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    ::pclose(pipe);
    return output;
}

// The escapes inside the $'...' parts of a shell word, in order ("\n", "\302"), leaving out
// the quote and the backslash that stand for themselves.
std::vector<std::string> EscapesIn(const std::string& word) {
    std::vector<std::string> escapes;
    bool inDollarQuotes = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (inDollarQuotes) {
            if (c == '\\') {
                const bool octal = word[i + 1] >= '0' && word[i + 1] <= '7';
                const std::string escape = word.substr(i, octal ? 4 : 2);
                if (escape != "\\\\" && escape != "\\'") escapes.push_back(escape);
                i += escape.size() - 1;
            } else if (c == '\'') {
                inDollarQuotes = false;
            }
        } else if (inQuotes) {
            inQuotes = c != '\'';
        } else if (c == '$' && word[i + 1] == '\'') {
            inDollarQuotes = true;
            ++i;
        } else if (c == '\'') {
            inQuotes = true;
        } else if (c == '\\') {
            ++i;
        }
    }
    return escapes;
}

// Names that need escapes are escaped as GNU ls escapes them (ls --quoting-style=shell-escape
// in a UTF-8 locale), and bash reads the quoted name back as the very bytes of the name.
TEST(ShellQuoted, EscapesAsGnuLsDoesAndBashReadsItBack) {
    if (OutputOf("ls --quoting-style=shell-escape -d / 2>/dev/null") != "/\n" ||
        OutputOf("command -v bash").empty()) {
        GTEST_SKIP() << "needs GNU ls and bash";
    }
    const std::string names[] = {
        "a\nb",      "c\u009bd",     "e\u2028f",     "u\u2029v", "g\xffh",        "j\tk\rl",
        "l\x1bm[2J", "q\x7fr",       "\xc2\x85",     "\a\b\f\v", "Größe\x01.prt", "it's\n",
        "\xc3",      "\xed\xa0\x80", "cut\xe2\x80x", "\0331",    "back\\slash\n", "$HOME`x`\n",
    };
    testing::TempTree tree;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(ShellQuoted(name));
        const std::string folder = std::to_string(i);
        tree.File(folder + "/" + name);
        std::string shownByLs =
            OutputOf("LC_ALL=C.UTF-8 ls --quoting-style=shell-escape '" + tree.Path(folder) + "'");
        ASSERT_TRUE(shownByLs.ends_with('\n'));
        shownByLs.pop_back();
        EXPECT_EQ(EscapesIn(ShellQuoted(name)), EscapesIn(shownByLs)) << shownByLs;
        EXPECT_FALSE(EscapesIn(shownByLs).empty()) << shownByLs;

        const std::string script = tree.Path(folder + ".sh");
        std::ofstream(script) << "printf %s " << ShellQuoted(name) << "\n";
        EXPECT_EQ(OutputOf("bash '" + script + "'"), name);
    }
}

TEST(PlanListing, ListsEveryActionAndRemovesNothing) {
    testing::TempTree tree;
    tree.File("a.prt.1", "12345");
    tree.File("a.prt.2");
    tree.File("x\ny.prt.1", "123");
    tree.File("x\ny.prt.2");
    tree.File("sub/b.prt.1", "1");
    tree.File("sub/b.prt.2");
    tree.File("sub/b.prt");
    const auto before = tree.Entries();

    const CPurgeApp app({"purge", "/N:1", "/D:0", "/R", "/L", tree.Root()});
    std::ostringstream out;
    WritePlanListing(app.Outcome().plan, app.Outcome().skipped, tree.Root(), out);
    EXPECT_EQ(out.str(), "remove " + tree.Root() +
                             "/a.prt.1  (older version)\n"
                             "remove $'" +
                             tree.Root() +
                             "/x\\ny.prt.1'  (older version)\n"
                             "remove " +
                             tree.Root() +
                             "/sub/b.prt  (unnumbered file of a numbered group)\n"
                             "remove " +
                             tree.Root() +
                             "/sub/b.prt.1  (older version)\n"
                             "4 files, 9 bytes, in 2 folders; nothing was removed.\n");
    EXPECT_EQ(app.Outcome().removedCount, 4);
    EXPECT_EQ(tree.Entries(), before);
}

}  // namespace
}  // namespace kelvex
