// Runs each file manager's command the way that file manager would, on folder names built to
// break out of a command line, with a recorder in place of the program.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/ShellEntry.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

class NullSink final : public IMessageSink {
public:
    void ShowMessage(const MessageRequest&) override {}
};

// A key-file string value as it reads back: \s \n \t \r \\ undone; any other escape is wrong.
std::optional<std::string> UnescapeKeyFileValue(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
            case 's':
                text += ' ';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return text;
}

// The value of `key` in `group` of a key file, unescaped.
std::optional<std::string> KeyFileValue(const std::string& contents, const std::string& group,
                                        const std::string& key) {
    std::string current;
    std::size_t start = 0;
    while (start < contents.size()) {
        const std::size_t end = std::min(contents.find('\n', start), contents.size());
        const std::string line = contents.substr(start, end - start);
        start = end + 1;
        if (line.starts_with('[')) {
            current = line.substr(1, line.size() - 2);
        } else if (current == group && line.starts_with(key + "=")) {
            return UnescapeKeyFileValue(line.substr(key.size() + 1));
        }
    }
    return std::nullopt;
}

// The Exec rules of freedesktop.org desktop entries, strictly: arguments split at blanks,
// an argument either plain (no reserved character) or wholly in double quotes with ", `, $
// and \ escaped; quoting undone first, then %% and %f expanded.
std::optional<std::vector<std::string>> ExpandDesktopExec(std::string_view exec,
                                                          const std::string& file) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        if (exec[i] == '"') {
            for (++i;; ++i) {
                if (i == exec.size()) return std::nullopt;
                if (exec[i] == '"') break;
                if (exec[i] == '\\') {
                    if (++i == exec.size() ||
                        std::string_view("\"`$\\").find(exec[i]) == std::string_view::npos) {
                        return std::nullopt;
                    }
                } else if (std::string_view("`$").find(exec[i]) != std::string_view::npos) {
                    return std::nullopt;
                }
                argument += exec[i];
            }
            ++i;
            if (i < exec.size() && exec[i] != ' ') return std::nullopt;
        } else {
            for (; i < exec.size() && exec[i] != ' '; ++i) {
                if (kReserved.find(exec[i]) != std::string_view::npos) return std::nullopt;
                argument += exec[i];
            }
        }
        std::string expanded;
        for (std::size_t k = 0; k < argument.size(); ++k) {
            if (argument[k] != '%') {
                expanded += argument[k];
            } else if (k + 1 < argument.size() && argument[k + 1] == '%') {
                expanded += '%';
                ++k;
            } else if (k + 1 < argument.size() && argument[k + 1] == 'f') {
                expanded += file;
                ++k;
            } else {
                return std::nullopt;
            }
        }
        arguments.push_back(expanded);
    }
    return arguments;
}

// Nemo with Quote=single: %F becomes the path in single quotes (each ' as '\''), %% a
// percent sign; a % before anything else ends the substitutions.
std::string ExpandNemoExec(std::string_view exec, const std::string& file) {
    std::string expanded;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%' || i + 1 == exec.size()) {
            expanded += exec[i];
        } else if (exec[i + 1] == 'F') {
            expanded += '\'';
            for (const char c : file)
                expanded += c == '\'' ? std::string("'\\''") : std::string(1, c);
            expanded += '\'';
            ++i;
        } else if (exec[i + 1] == '%') {
            expanded += '%';
            ++i;
        } else {
            expanded += exec.substr(i);
            break;
        }
    }
    return expanded;
}

// Word splitting as the POSIX shell does it without any expansion (what GLib's
// g_shell_parse_argv does): blanks split, '...' literal, "..." with \ before $ ` " \ and new
// line, \ quotes the next character, # at the start of a word begins a comment.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view line) {
    std::vector<std::string> words;
    std::optional<std::string> word;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (word) words.push_back(*word);
            word.reset();
        } else if (c == '#' && !word) {
            i = std::min(line.find('\n', i), line.size());
        } else if (c == '\\') {
            if (++i == line.size()) return std::nullopt;
            if (line[i] != '\n') word = word.value_or("") + line[i];
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            word = word.value_or("") + std::string(line.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '"') {
            std::string part;
            for (++i;; ++i) {
                if (i == line.size()) return std::nullopt;
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("$`\"\\\n").find(line[i + 1]) != std::string_view::npos) {
                    if (line[++i] != '\n') part += line[i];
                } else {
                    part += line[i];
                }
            }
            word = word.value_or("") + part;
        } else {
            word = word.value_or("") + c;
        }
    }
    if (word) words.push_back(*word);
    return words;
}

// Starts a program without a shell in `folder` and waits for it; its exit status.
int RunWithoutShell(const std::vector<std::string>& arguments, const std::string& folder) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each argument of the recorder's last run, from lines "<byte count>:<bytes>".
std::vector<std::string> ReadRecord(const std::string& text) {
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t colon = text.find(':', at);
        const std::size_t length = std::stoul(text.substr(at, colon - at));
        arguments.push_back(text.substr(colon + 1, length));
        at = colon + 1 + length + 1;
    }
    return arguments;
}

bool AnyEntryNamed(const std::string& root, const std::string& name) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename() == name) return true;
    }
    return false;
}

enum class FileManager { Dolphin, Nautilus, Nemo };

struct LaunchCase {
    const char* name;
    FileManager fileManager;
};

void PrintTo(const LaunchCase& launch, std::ostream* out) { *out << launch.name; }

class ShellEntryLaunch : public ::testing::TestWithParam<LaunchCase> {
protected:
    void SetUp() override {
        // The program's own folder has blanks, quotes, $ and field codes in its name too.
        const std::string programFolder = "bin $HOME 'q' \"d\" %f %F %% ;`x`";
        m_program = m_tree.Path(programFolder + "/recorder");
        m_record = m_tree.Path("record");
        m_tree.File(programFolder + "/recorder",
                    "#!/bin/sh\nLC_ALL=C; : > '" + m_record +
                        "'\nfor a in \"$@\"; do printf '%s:%s\\n' \"${#a}\" \"$a\" >> '" +
                        m_record + "'; done\n");
        std::filesystem::permissions(m_program, std::filesystem::perms::owner_all);
        m_location = ShellEntryLocation{m_tree.Path("data"), m_program};
        NullSink sink;
        ASSERT_TRUE(AddShellEntry(m_location, sink, nullptr));
    }

    // The command line the file manager would start for `folder`.
    std::vector<std::string> Command(FileManager fileManager, const std::string& folder) const {
        const std::vector<std::string> files = ShellEntryFiles(m_location);
        switch (fileManager) {
            case FileManager::Dolphin: {
                const auto exec =
                    KeyFileValue(m_tree.Read("data/kio/servicemenus/" + FileNameOf(files[0])),
                                 "Desktop Action purgeToOneVersion", "Exec");
                const auto command = exec ? ExpandDesktopExec(*exec, folder) : std::nullopt;
                EXPECT_TRUE(command.has_value()) << exec.value_or("(no Exec)");
                return command.value_or(std::vector<std::string>{});
            }
            case FileManager::Nautilus:
                return {files[1], folder};
            case FileManager::Nemo: {
                const auto exec =
                    KeyFileValue(m_tree.Read("data/nemo/actions/" + FileNameOf(files[2])),
                                 "Nemo Action", "Exec");
                const auto command =
                    exec ? SplitShellWords(ExpandNemoExec(*exec, folder)) : std::nullopt;
                EXPECT_TRUE(command.has_value()) << exec.value_or("(no Exec)");
                return command.value_or(std::vector<std::string>{});
            }
        }
        return {};
    }

    static std::string FileNameOf(const std::string& path) {
        return path.substr(path.rfind('/') + 1);
    }

    TempTree m_tree;
    std::string m_program;
    std::string m_record;
    ShellEntryLocation m_location;
};

TEST_P(ShellEntryLaunch, HandsEveryFolderNameOverAsOneArgumentAndRunsNothingElse) {
    const std::vector<std::string> folderNames{
        "a b;$(touch pwned)\"'x",
        "back\\slash `touch pwned` \\\"; touch pwned; '\nnew line\ttab",
        "-dash %f %F %% $HOME #hash & | > pwned",
    };
    for (const std::string& name : folderNames) {
        SCOPED_TRACE(name);
        const std::string folder = m_tree.Path("work/" + name);
        m_tree.Folder("work/" + name);
        std::filesystem::remove(m_record);

        const std::vector<std::string> command = Command(GetParam().fileManager, folder);
        ASSERT_FALSE(command.empty());
        EXPECT_EQ(command[0], GetParam().fileManager == FileManager::Nautilus
                                  ? ShellEntryFiles(m_location)[1]
                                  : m_program);
        EXPECT_EQ(RunWithoutShell(command, m_tree.Path("work")), 0);

        EXPECT_EQ(ReadRecord(m_tree.Read("record")),
                  (std::vector<std::string>{"purge", "/N:1", "/D:0", "/G", folder}));
        EXPECT_FALSE(AnyEntryNamed(m_tree.Root(), "pwned"));
        EXPECT_FALSE(std::filesystem::exists("pwned"));
    }
}

INSTANTIATE_TEST_SUITE_P(FileManagers, ShellEntryLaunch,
                         ::testing::Values(LaunchCase{"Dolphin", FileManager::Dolphin},
                                           LaunchCase{"Nautilus", FileManager::Nautilus},
                                           LaunchCase{"Nemo", FileManager::Nemo}),
                         [](const auto& test) { return std::string(test.param.name); });

// Nautilus offers its scripts on files too, giving the chosen names relative to the folder it
// shows (search results: absolute paths in any order): a chosen file purges the folder that
// holds it, each folder once, and is never run itself.
TEST(NautilusScript, PurgesTheFolderOfAChosenFileAndNeverRunsTheFile) {
    TempTree tree;
    const std::string record = tree.Path("record");
    tree.File("bin/recorder",
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s:%s\\n' \"${#a}\" \"$a\" >> '" + record +
                  "'; done\n");
    std::filesystem::permissions(tree.Path("bin/recorder"), std::filesystem::perms::owner_all);
    const ShellEntryLocation location{tree.Path("data"), tree.Path("bin/recorder")};
    NullSink sink;
    ASSERT_TRUE(AddShellEntry(location, sink, nullptr));

    const std::string shown = "work \n $(touch pwned)";
    const std::string work = tree.Path(shown);
    const std::string file = "new\nline 'part'.prt.1";
    const std::string folder = "sub\nfolder ";
    tree.File(shown + "/" + file, "#!/bin/sh\ntouch pwned\n");
    std::filesystem::permissions(work + "/" + file, std::filesystem::perms::owner_all);
    tree.File(shown + "/b.prt.2");
    tree.Folder(shown + "/" + folder);
    tree.File("other dir/c.prt.3");

    struct Selection {
        std::vector<std::string> chosen;
        std::vector<std::string> purged;
    };
    const std::vector<Selection> selections{
        {{file}, {work}},
        {{file, "b.prt.2"}, {work}},
        {{folder}, {folder}},
        {{folder, file, "b.prt.2"}, {folder, work}},
        {{tree.Path("other dir/c.prt.3")}, {tree.Path("other dir")}},
        // Search results: absolute paths, one folder's files apart.
        {{work + "/" + file, tree.Path("other dir/c.prt.3"), work + "/b.prt.2"},
         {work, tree.Path("other dir")}},
        {{folder, file, folder, "b.prt.2"}, {folder, work}},
    };
    for (const Selection& selection : selections) {
        SCOPED_TRACE(selection.chosen.front());
        std::filesystem::remove(record);
        std::vector<std::string> command{ShellEntryFiles(location)[1]};
        command.insert(command.end(), selection.chosen.begin(), selection.chosen.end());
        EXPECT_EQ(RunWithoutShell(command, work), 0);

        std::vector<std::string> expected;
        for (const std::string& purged : selection.purged) {
            expected.insert(expected.end(), {"purge", "/N:1", "/D:0", "/G", purged});
        }
        EXPECT_EQ(ReadRecord(tree.Read("record")), expected);
    }
    EXPECT_FALSE(AnyEntryNamed(tree.Root(), "pwned"));
}

// Everything the freedesktop.org validator checks in the service menu holds: groups, keys,
// the Exec quoting and its field code. It knows no type "Service" (KDE's own) and then
// refuses MimeType and Actions, so it reads the file as the application entry it otherwise is.
TEST(ShellEntryFiles, ServiceMenuPassesTheDesktopEntryValidator) {
    if (::system("command -v desktop-file-validate > /dev/null") != 0) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    TempTree tree;
    tree.File("bin $HOME 'q' \"d\" %f\\x/kelvex", "");
    NullSink sink;
    const ShellEntryLocation location{tree.Path("data"),
                                      tree.Path("bin $HOME 'q' \"d\" %f\\x/kelvex")};
    ASSERT_TRUE(AddShellEntry(location, sink, nullptr));
    std::string menu = tree.Read(ShellEntryFiles(location)[0].substr(tree.Root().size() + 1));
    const std::size_t type = menu.find("Type=Service\n");
    ASSERT_NE(type, std::string::npos);
    tree.File("check.desktop", menu.replace(type, 12, "Type=Application"));

    const std::string command = "desktop-file-validate '" + tree.Path("check.desktop") + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string report;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) report += buffer;
    EXPECT_EQ(::pclose(pipe), 0) << report;
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace kelvex
