/*
 * Builds the fixed English texts the program shows: the report caption, the results of finished
 * and stopped runs, error and notice texts, and the command-line usage. The results of finished
 * runs write the count with std::to_string and a plural word whatever the count, while the stopped
 * texts and the trash and memory notices pick singular or plural. GuardedFolderReason and
 * GuardedFolderText both take their wording from GuardedFolderWhy, so the one-line and the boxed
 * refusal name the same reason.
 */
#include "app/ProgramTexts.h"

#include "app/PlanListing.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

// "1 file", "2 files": for the texts of our own (the specified results keep "1 files").
std::string Files(int count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

std::string Completion(bool withErrors) { return withErrors ? "with errors" : "successfully"; }

}  // namespace

std::string ReportCaption() { return "Morvik Purge Tool " + std::string(kVersionText); }

// PurgeResultText(1, true) reads "Purge command completed with errors." and then "Result: purged 1
// files." on a second line.
std::string PurgeResultText(int count, bool withErrors) {
    return "Purge command completed " + Completion(withErrors) + ".\nResult: purged " +
           std::to_string(count) + " files.";
}

std::string DeleteResultText(int count, bool withErrors) {
    return "Delete command completed " + Completion(withErrors) + ".\nResult: deleted " +
           std::to_string(count) + " files.";
}

std::string TrailResultText(int count, bool withErrors) {
    return "TrailPurge command completed " + Completion(withErrors) + ".\nResult: purged " +
           std::to_string(count) + " trailfiles.";
}

std::string PurgeStoppedText(int count) {
    return "Purge stopped.\nResult: purged " + Files(count) + " before it was stopped.";
}

std::string DeleteStoppedText(int count) {
    return "Delete stopped.\nResult: deleted " + Files(count) + " before it was stopped.";
}

// Picks its own plural, as Files would say "file" and not "trailfile": a count of 1 gives "purged
// 1 trailfile before it was stopped".
std::string TrailStoppedText(int count) {
    return "TrailPurge stopped.\nResult: purged " + std::to_string(count) +
           (count == 1 ? " trailfile" : " trailfiles") + " before it was stopped.";
}

std::string OutputFailedText() {
    return "kelvex: standard output could not be written (closed pipe or full disk); what it "
           "shows is incomplete.";
}

std::string StoppedOnSignalText() {
    return "kelvex: stopped on request between two files; the folders not reached were left "
           "untouched.";
}

std::string DirectoryNotFoundText(std::string_view directory) {
    return "Directory not found or not a directory:\n" + std::string(directory);
}

namespace {

// "a trash folder", "inside the trash folder /x/.Trash-1000", "protected by .kelvexkeep"...
std::string GuardedFolderWhy(const GuardedDirectory& guarded) {
    // Only two reasons are worded here: the trash, and any other reason as protection by the keep
    // file.
    const bool trash = guarded.reason == SkipReason::Trash;
    // When the directory itself is the guarded one, the reason alone says it, with no folder
    // named.
    if (guarded.itself) return SkipReasonText(guarded.reason);
    return trash ? "inside the " + std::string(kWords.trashFolder) + " " + guarded.directory
                 : "inside " + guarded.directory + ", which is protected by " +
                       std::string(kKeepFileName);
}

}  // namespace

// The directory, a colon and the reason on one line, ending in "; no run enters it", for an error
// line of the command line.
std::string GuardedFolderReason(std::string_view directory, const GuardedDirectory& guarded) {
    return std::string(directory) + ": " + GuardedFolderWhy(guarded) + "; no run enters it";
}

std::string GuardedFolderText(std::string_view directory, const GuardedDirectory& guarded) {
    // Every variant ends with this, so the directory always stands alone on the last line.
    const std::string ending = "No run enters it:\n" + std::string(directory);
    if (guarded.itself) return "The directory is " + GuardedFolderWhy(guarded) + ". " + ending;
    // The folder above it is a path too: on a line of its own.
    if (guarded.reason == SkipReason::Trash) {
        return "The directory is inside the " + std::string(kWords.trashFolder) + "\n" +
               guarded.directory + "\n" + ending;
    }
    // Any other reason is worded as protection by the keep file; the protected folder gets a line
    // of its own between the two sentences.
    return "The directory is inside the folder\n" + guarded.directory + "\nwhich is protected by " +
           std::string(kKeepFileName) + ". " + ending;
}

std::string SettingsNotWrittenText(std::string_view path) {
    // No file at all: the start said why, and that the settings are not saved.
    if (path.empty()) {
        return "The settings are not saved this time, as said when the program started.\nThey "
               "hold only until the program ends.";
    }
    return "The settings could not be written to\n" + std::string(path) +
           "\nThey hold only until the program ends.";
}

// WentToTrashText(3) gives "3 files went to " followed by the platform's word for the trash and a
// full stop.
std::string WentToTrashText(int count) { return Files(count) + " went to " + kWords.trash + "."; }

std::string OutOfMemoryText(int removedCount) {
    return "Not enough memory: the run stopped after removing " + Files(removedCount) +
           ".\nThe folders it had not reached were left untouched.";
}

// Built once on the first call, as a function-local static, and returned by reference, so callers
// share the one string for the life of the program.
const std::string& UsageText() {
    static const std::string text =
        "Usage:\n\r\n"
        "\tKelvex\t\tDisplay Graphical User Interface\n"
        "\tKelvex\t/?\tDisplay this help\n"
        "\n"
        "\t\t\tcommand\trequired\t\t\toptional\t\trequired\n"
        "\tKelvex\t\tpurge\t\t/N:num /D:num\t\t/R /G\t\tdirectory\n"
        "\tKelvex\t\tdelete\t\t/E:extensions\t\t/R /G\t\tdirectory\n"
        "\tKelvex\t\ttrail\t\t/N:num\t\t\t/G\t\tdirectory\n"
        "\n"
        "\t/R\t\tInclude subdirectories (recursive)\n"
        "\t/G\t\tShow result dialog\n"
        "\t/N:num\t\tNumber of versions to keep\n"
        "\t/D:num\t\tNumber of days to keep\n"
        "\t\t\tstart counting from most recent file\n"
        "\t\t\t/D:0 skips the days-to-keep check\n"
        "\t/E:extensions\tDelete files with these extensions\n"
        "\t\t\tExample /E:txt,nfo,ini,brt\n"
        "\n"
        "Examples:\n"
        "\n"
        "\tKelvex purge /N:3 /D:0 /R /G c:\\work\n"
        "\tpurge c:\\work and its subdirectories except for last 3 versions and shows result "
        "dialog\n"
        "\t(/D:0 skips the check on days to keep)\n"
        "\n"
        "\tKelvex purge /N:1 /D:2 \"D:\\My Documents\"\n"
        "\tpurge all files except for last version and keep all files of the latest day and 1 "
        "day older\n"
        "\t(in total 2 days to keep)\n"
        "\n"
        "\tKelvex delete /E:txt,tmp /R c:\\work\n"
        "\tdelete all files with extension txt and tmp in c:\\work and its subdirectories\n"
        "\n"
        "\tKelvex trail /N:1 c:\\temp\n"
        "\tpurge all trail.txt.* files except for last version\n";
    return text;
}

}  // namespace kelvex
