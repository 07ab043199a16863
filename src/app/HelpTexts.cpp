#include "app/HelpTexts.h"

#include "app/ProgramTexts.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {

std::string AddedSwitchesText() {
    return "\n"
           "\t/L\t\tList what would be removed, and remove nothing\n"
           "\t/T\t\t" +
           std::string(kWords.toTrashSwitch) + "\n";
}

std::string UsageBoxText(std::string_view reason) {
    std::string text;
    if (!reason.empty()) text = std::string(reason) + "\n\n";
    return text + UsageText() + AddedSwitchesText();
}

std::string HelpText() { return kWords.windowsHelp ? WindowsHelpText() : LinuxHelpText(); }

std::string WindowsHelpText() {
    // The usage text with /L and /T where its own switches are: in the syntax lines, each
    // taking the tab stop its column had, and among the switches before the examples. The
    // lone carriage return after "Usage:" belongs to the message box, not to a console.
    std::string text = UsageText();
    const auto replace = [&text](std::string_view from, std::string_view to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("Usage:\n\r\n", "Usage:\n\n");
    replace("\t\tpurge\t\t/N:num /D:num\t\t/R /G\t\t",
            "\t\tpurge\t\t/N:num /D:num\t\t/R /G /L /T\t");
    replace("\t\tdelete\t\t/E:extensions\t\t/R /G\t\t",
            "\t\tdelete\t\t/E:extensions\t\t/R /G /L /T\t");
    replace("\t\ttrail\t\t/N:num\t\t\t/G\t\t", "\t\ttrail\t\t/N:num\t\t\t/G /L /T\t");
    replace("\t/G\t\tShow result dialog\n",
            "\t/G\t\tShow result dialog\n" + AddedSwitchesText().substr(1));
    return text +
           "\n"
           "\tKelvex\t--help\tPrint this text\n"
           "\tKelvex\t--version\tPrint the version\n";
}

const std::string& LinuxSynopsisText() {
    static const std::string text =
        "  kelvex                                   open the main window (needs a display)\n"
        "  kelvex purge /N:num /D:num [/R /G /L /T] DIRECTORY\n"
        "  kelvex delete /E:items [/R /G /L /T]     DIRECTORY\n"
        "  kelvex trail /N:num [/G /L /T]           DIRECTORY\n"
        "  kelvex /?                                the usage text the Windows program shows\n"
        "  kelvex --help, -h                        the whole help\n"
        "  kelvex --version                         the version\n";
    return text;
}

std::string RefusedCommandUsageText() {
    // Windows users know the usage text with its c:\ paths; on Linux it would mislead.
    if (kWords.windowsHelp) return UsageText();
    return "Usage:\n" + LinuxSynopsisText() + "See kelvex --help for what each switch does.\n";
}

const std::string& LinuxHelpText() {
    // The directory goes last; switch letters take either case, the command word is lower case.
    static const std::string text =
        "Usage: kelvex [COMMAND SWITCHES... DIRECTORY]\n"
        "Removes old numbered versions of Pro/ENGINEER files (bracket.prt.1, bracket.prt.2, ...),\n"
        "old trail files and side files from working directories.\n"
        "\n" +
        LinuxSynopsisText() +
        "\n"
        "Commands:\n"
        "  purge    keep the newest versions of every file (bracket.prt.1, .2, ...)\n"
        "  delete   remove the files that match the items of /E\n"
        "  trail    keep the newest trail files (trail.txt.1, .2, ...), in every folder below\n"
        "\n"
        "Switches:\n"
        "  /N:num    number of versions to keep (at least 1)\n"
        "  /D:num    number of days to keep, counted from the most recent file;\n"
        "            /D:0 skips the days-to-keep check\n"
        "  /E:items  comma-separated items, each a wildcard pattern, not a file ending:\n"
        "            an item matches the whole name as *.ITEM, letter case included.\n"
        "            /E:txt,tmp removes *.txt and *.tmp, but /E:prt.* removes every\n"
        "            version of every part (*.prt.*). Run with /L first to see what goes.\n"
        "  /R        include subdirectories (purge and delete)\n"
        "  /G        show the result; without a display, print it on standard output\n"
        "  /L        list what the command would remove and rename, and remove nothing\n"
        "  /T        move the files to the trash instead of deleting them\n"
        "  /1        accepted, and without effect\n"
        "\n"
        "Folders no command enters, with everything below them:\n"
        "  the trash: your own, and every folder named .Trash, .Trash-NNN, $RECYCLE.BIN,\n"
        "  RECYCLER or System Volume Information; and a folder that holds a file named\n"
        "  .kelvexkeep (a released design, an archive of versions that must stay).\n"
        "  /L names each on a line of its own; a DIRECTORY in one is refused.\n"
        "\n"
        "Examples:\n"
        "  kelvex purge /N:3 /D:0 /R /G ~/work\n"
        "      purge ~/work and its subdirectories except for the last 3 versions, and\n"
        "      print the result\n"
        "  kelvex purge /N:1 /D:2 \"/srv/cad/My Parts\"\n"
        "      keep the last version, and every version of the latest day and 1 day older\n"
        "  kelvex delete /E:txt,tmp /R /L ~/work\n"
        "      list the files with extension txt and tmp in ~/work and below; remove none\n"
        "  kelvex trail /N:1 ~/work\n"
        "      purge all trail.txt.* files except for the last version\n"
        "\n"
        "Exit status:\n"
        "  0         done, or help or the version asked for\n"
        "  1         the command ran, but something stayed: a file it meant to remove, or\n"
        "            a folder it could not read (named on standard error)\n"
        "  2         the command line was refused (the reason first, on standard error), or\n"
        "            no window can open\n"
        "  3         stopped part way: not enough memory\n"
        "  4         standard output could not be written\n"
        "  130, 143  stopped part way by SIGINT (Ctrl-C) or SIGTERM\n"
        "\n"
        "More in the manual page: man kelvex\n";
    return text;
}

}  // namespace kelvex
