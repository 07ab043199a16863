#include "settings/ShellEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/DirectoryState.h"
#include "platform/files/WholeFile.h"
#include "platform/process/ApplicationName.h"
#include "platform/process/ProgramPath.h"
#include "platform/process/XdgDirectories.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

constexpr std::string_view kCommandArguments = "purge /N:1 /D:0 /G";
constexpr std::string_view kEntryFileStem = "Morvik_Purge_Tool_Purge_to_1_version";

enum EntryFile { kDolphinFile, kNautilusFile, kNemoFile, kEntryFileCount };

// Backslash, new line, tab and carriage return as a key-file string value writes them, so
// that the value stays on one line and reads back unchanged.
std::string EscapeKeyFileValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// One argument of a desktop-entry Exec line: in double quotes, with ", `, $ and \ escaped
// by a backslash and % doubled, so that it is always exactly one literal argument.
std::string QuoteDesktopExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

// One word for the POSIX shell (and the shell-like parsers of file managers): in single
// quotes, where nothing is special, with each ' written as '\''.
std::string QuoteShellWord(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + '\'';
}

std::string DoubledPercents(std::string_view text) {
    std::string doubled;
    for (const char c : text) {
        doubled += c;
        if (c == '%') doubled += '%';
    }
    return doubled;
}

// KDE service menu: %f makes Dolphin pass one local path, one run per folder.
std::string DolphinServiceMenu(const std::string& program) {
    const std::string exec =
        QuoteDesktopExecArgument(program) + " " + std::string(kCommandArguments) + " %f";
    const std::string name(kShellEntryMenuText);
    return "[Desktop Entry]\n"
           "Type=Service\n"
           "Name=" +
           name +
           "\n"
           "MimeType=inode/directory;\n"
           "Actions=purgeToOneVersion;\n"
           "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
           "\n"
           "[Desktop Action purgeToOneVersion]\n"
           "Name=" +
           name +
           "\n"
           "Exec=" +
           EscapeKeyFileValue(exec) + "\n";
}

// Nautilus offers its scripts on files too, and gives a script the chosen items as its
// arguments (relative to the folder it shows, which is the working directory; search results
// give absolute paths, in any order). A chosen folder is purged; a chosen file stands for the
// folder that holds it. Each folder is purged once, wherever its items are in the selection.
// The arguments are used, not NAUTILUS_SCRIPT_SELECTED_FILE_PATHS, whose lines break at a
// new line in a name.
std::string NautilusScript(const std::string& program) {
    return "#!/bin/sh\n"
           "# " +
           std::string(kShellEntryMenuText) +
           ": each chosen folder to one version; for a chosen file, its folder.\n"
           "count=$#\n"
           "for item in \"$@\"; do\n"
           "    if [ -d \"$item\" ]; then\n"
           "        folder=$item\n"
           "    else\n"
           "        case $item in\n"
           "            */*) folder=${item%/*}; [ -n \"$folder\" ] || folder=/ ;;\n"
           "            *) folder=$PWD ;;\n"
           "        esac\n"
           "    fi\n"
           "    set -- \"$@\" \"$folder\"\n"
           "done\n"
           "shift \"$count\"\n"
           "index=0\n"
           "for folder in \"$@\"; do\n"
           "    index=$((index + 1))\n"
           "    earlier=0\n"
           "    for other in \"$@\"; do\n"
           "        earlier=$((earlier + 1))\n"
           "        [ \"$earlier\" -lt \"$index\" ] || break\n"
           "        [ \"$other\" = \"$folder\" ] && continue 2\n"
           "    done\n"
           "    " +
           QuoteShellWord(program) + " " + std::string(kCommandArguments) +
           " \"$folder\"\n"
           "done\n";
}

// Nemo splits Exec like a shell without expansions; with Quote=single it puts the folder
// into %F in single quotes, each ' as '\''.
std::string NemoAction(const std::string& program) {
    const std::string exec =
        DoubledPercents(QuoteShellWord(program)) + " " + std::string(kCommandArguments) + " %F";
    return "[Nemo Action]\n"
           "Name=" +
           std::string(kShellEntryMenuText) +
           "\n"
           "Exec=" +
           EscapeKeyFileValue(exec) +
           "\n"
           "Selection=s\n"
           "Extensions=dir;\n"
           "Quote=single\n";
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Everyone who may read the file may run it.
bool MakeExecutable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    const mode_t mode = info.st_mode & 07777;
    return ::chmod(path.c_str(), mode | ((mode & 0444) >> 2)) == 0;
}

bool WriteEntryFile(const std::string& path, const std::string& contents, bool executable) {
    return EnsureDirectory(FolderOf(path)) && WriteFileAtomically(path, contents) &&
           (!executable || MakeExecutable(path));
}

bool RemoveEntryFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

void Show(IMessageSink& messages, std::string text, MessageIcon icon, const void* owner) {
    messages.ShowMessage(MessageRequest{ApplicationName(), std::move(text), icon, owner});
}

}  // namespace

ShellEntryLocation DefaultShellEntryLocation() {
    return ShellEntryLocation{XdgDataHome().value_or(""), ProgramPath().value_or("")};
}

std::vector<std::string> ShellEntryFiles(const ShellEntryLocation& location) {
    if (location.xdgDataHome.empty()) return {};
    const std::string& home = location.xdgDataHome;
    const std::string stem(kEntryFileStem);
    return {home + "/kio/servicemenus/" + stem + ".desktop",
            home + "/nautilus/scripts/" + std::string(kShellEntryMenuText),
            home + "/nemo/actions/" + stem + ".nemo_action"};
}

bool IsShellEntryPresent() { return IsShellEntryPresent(DefaultShellEntryLocation()); }

bool IsShellEntryPresent(const ShellEntryLocation& location) {
    const std::vector<std::string> files = ShellEntryFiles(location);
    if (files.empty()) return false;
    for (const std::string& file : files) {
        if (::access(file.c_str(), W_OK) != 0) return false;
    }
    return true;
}

bool AddShellEntry(IMessageSink& messages, const void* owner) {
    return AddShellEntry(DefaultShellEntryLocation(), messages, owner);
}

bool AddShellEntry(const ShellEntryLocation& location, IMessageSink& messages, const void* owner) {
    const std::string& program = location.programPath;
    if (!IsRegularFile(program)) {
        std::string text(kFileNotFoundText);
        text.replace(text.find("%1"), 2, program.empty() ? ApplicationName() : FileNameOf(program));
        Show(messages, std::move(text), MessageIcon::Stop, owner);
        return false;
    }
    const std::vector<std::string> files = ShellEntryFiles(location);
    if (files.empty()) return false;
    const bool written = WriteEntryFile(files[kDolphinFile], DolphinServiceMenu(program), true) &&
                         WriteEntryFile(files[kNautilusFile], NautilusScript(program), true) &&
                         WriteEntryFile(files[kNemoFile], NemoAction(program), false);
    if (!written) {
        // Half an entry would show in some file managers and count as absent.
        for (const std::string& file : files) RemoveEntryFile(file);
        return false;
    }
    Show(messages, kWords.shellEntryAdded, MessageIcon::Exclamation, owner);
    return true;
}

bool RemoveShellEntry(IMessageSink& messages, const void* owner) {
    return RemoveShellEntry(DefaultShellEntryLocation(), messages, owner);
}

bool RemoveShellEntry(const ShellEntryLocation& location, IMessageSink& messages,
                      const void* owner) {
    bool removed = true;
    for (const std::string& file : ShellEntryFiles(location)) {
        removed = RemoveEntryFile(file) && removed;
    }
    Show(messages,
         removed ? std::string(kWords.shellEntryRemoved) : std::string(kShellEntryNotRemovedText),
         MessageIcon::Exclamation, owner);
    return removed;
}

}  // namespace kelvex
