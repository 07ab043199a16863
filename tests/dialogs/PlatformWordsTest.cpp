// Where the files of /T go, as each system names it: "the trash" on Linux, "the Recycle Bin"
// on Windows, in every text that says it; and the Windows group of the folder-menu entry,
// which is made for the current user only.
#include <gtest/gtest.h>

#include <string>

#include "app/HelpTexts.h"
#include "app/LeftoversReport.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "app/ProgressTexts.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/PlanPreview.h"
#include "platform/files/PathSeparators.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"

namespace kelvex {
namespace {

#ifdef _WIN32
// Picks at run time which expected column each case compares against, so one table serves both
// builds.
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// The id must name a control of the settings template, because the result of FindControl is
// dereferenced without a check.
std::string ControlText(int id) {
    return FindControl(GetDialogTemplate(kSettingsDialogTemplate), id)->text;
}

// The first line of `text` that holds `start`, from `start` on.
std::string LineFrom(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    // A missing start gives a marker text that matches no expected line, instead of calling substr
    // with npos, which would throw.
    if (at == std::string::npos) return "(no " + start + ")";
    // With no newline after the start, find returns npos. npos - at then exceeds what is left, so
    // substr takes the rest of the text.
    return text.substr(at, text.find('\n', at) - at);
}

TEST(PlatformWords, EachSystemNamesThePlaceOfTheRemovedFilesItsOwnWay) {
    Leftovers stayed;
    stayed.filesStayed = 1;
    // One file that stayed because there was no trash; it feeds both the "what stayed" line and
    // the NoTrash reason.
    stayed.files = {{"a.prt.1", Failure::NoTrash}};
    Plan plan(1);
    plan[0].directory = "";
    plan[0].name = "a.prt.1";
    // The action's size is never set here, and the summary expects 0 bytes.
    const PlanPreview preview(plan, "top", PlanPreview::Purpose::Trash);
    // An empty path with the safety trash key set to "1" makes the settings summary include its
    // "Moving files" line.
    CConfigFile trashOn = CConfigFile::AtPath("");
    trashOn.SetValue("safety", "trash", "1");
    // Totals of 3000 files and 4096 bytes give "of 3000" and "of 4.0 KiB". The 1024 bytes done
    // show as 1.0 KiB, and "work" ends the console line.
    const ProgressFigures ofTotal{0, 584, 1024, "", 3000, 4096, "work"};
    // With no totals, the text counts folders done instead of saying "of".
    const ProgressFigures ownRun{2, 5, 2048, ""};
    struct Case {
        const char* where;
        std::string shown;
        std::string onLinux;
        std::string onWindows;
    };
    const Case cases[] = {
        {"report, one file", WentToTrashText(1), "1 file went to the trash.",
         "1 file went to the Recycle Bin."},
        {"report, files", WentToTrashText(3), "3 files went to the trash.",
         "3 files went to the Recycle Bin."},
        {"what stayed", LineFrom(LeftoversText(stayed, "top", true, 10, "..."), "1 file"),
         "1 file could not be moved to the trash:",
         "1 file could not be moved to the Recycle Bin:"},
        {"why: none", FailureText(Failure::NoTrash), "no trash on its file system",
         "no Recycle Bin on its drive"},
        {"why: refused", FailureText(Failure::TrashRefused),
         "trash refused: a link, not a folder, or not yours", "the Recycle Bin refused it"},
        {"why: another mount", FailureText(Failure::TrashOnAnotherMount),
         "the trash is on another mount; the file stays where it is",
         "the Recycle Bin is on another volume; the file stays where it is"},
        {"why: name", FailureText(Failure::NameNotTaken),
         "a name ending in a dot or blank, which the trash cannot give back",
         "a name ending in a dot or blank, which the Recycle Bin cannot take"},
        {"why: path", FailureText(Failure::PathTooLongForTrash), "a path too long for the trash",
         "a path too long for the Recycle Bin"},
        {"why: folder", FailureText(Failure::FolderNotTaken),
         "its folder's name cannot be passed to the trash",
         "its folder's name cannot be passed to the Recycle Bin"},
        {"preview summary", preview.SummaryText(),
         "1 file, 0 bytes, in 1 folder: to be moved to the trash.",
         "1 file, 0 bytes, in 1 folder: to be moved to the Recycle Bin."},
        {"preview button", preview.ConfirmText(), "Move to trash", "Move to Recycle Bin"},
        {"settings safety box", ControlText(1092),
         "Move files to the trash instead of deleting them",
         "Move files to the Recycle Bin instead of deleting them"},
        {"usage box /T", LineFrom(UsageBoxText(""), "\t/T"),
         "\t/T\t\tMove to the trash instead of deleting",
         "\t/T\t\tMove to the Recycle Bin instead of deleting"},
        {"--help /T", LineFrom(HelpText(), kWindows ? "\t/T" : "  /T"),
         "  /T        move the files to the trash instead of deleting them",
         "\t/T\t\tMove to the Recycle Bin instead of deleting"},
        {"main window summary", LineFrom(SettingsSummaryText(trashOn), " . Moving"),
         " . Moving files to the trash instead of deleting them",
         " . Moving files to the Recycle Bin instead of deleting them"},
        {"progress window", ProgressFiguresText(RunKind::Purge, ofTotal, RunEffect::Trash),
         "Moved 584 of 3000 files to the trash, 1.0 KiB of 4.0 KiB",
         "Moved 584 of 3000 files to the Recycle Bin, 1.0 KiB of 4.0 KiB"},
        {"progress of a run of its own",
         ProgressFiguresText(RunKind::Delete, ownRun, RunEffect::Trash),
         "Deleted 5 files, 2 folders done, 2.0 KiB moved to the trash",
         "Deleted 5 files, 2 folders done, 2.0 KiB moved to the Recycle Bin"},
        {"console progress line",
         TerminalProgressLine(RunKind::Purge, ofTotal, 80, RunEffect::Trash),
         "Moved 584 of 3000 files to the trash, 1.0 KiB of 4.0 KiB: work",
         "Moved 584 of 3000 files to the Recycle Bin, 1.0 KiB of 4.0 KiB: work"},
        {"settings without a file", SettingsNotWrittenText(""),
         "The settings are not saved this time, as said when the program started.\nThey hold "
         "only until the program ends.",
         "The settings are not saved this time, as said when the program started.\nThey hold "
         "only until the program ends."},
        {"/L, a folder left alone", SkipReasonText(SkipReason::Trash), "a trash folder",
         "a Recycle Bin folder"},
        {"a directory inside a bin", GuardedFolderReason("d", {"b", SkipReason::Trash, false}),
         "d: inside the trash folder b; no run enters it",
         "d: inside the Recycle Bin folder b; no run enters it"},
        {"folder-menu group", ControlText(1090), "Add Kelvex to the file manager's folder menu",
         "Add Kelvex to explorer right-mousebutton menu (for your user)"},
    };
    // Each case checks only the running platform's column; the other column states the counterpart
    // text.
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, kWindows ? c.onWindows : c.onLinux) << c.where;
    }
}

// A message box breaks a long path where it likes, and a period after a path reads as part
// of its name: every path of a message stands on a line of its own.
TEST(PlatformWords, EveryPathOfAMessageStandsOnALineOfItsOwn) {
    const std::string home = kWindows ? "C:\\Users\\ann" : "/home/ann";
    // The settings file lies in ".morvik" under the home folder, joined with the platform's
    // separator.
    const std::string file = home + kPathSeparator + ".morvik" + kPathSeparator + "kelvex.conf";
    // Each message template passed here must hold "%s". Only its first occurrence is replaced,
    // with the name of a backup file.
    const auto filled = [&file](std::string_view text) {
        std::string shown(text);
        return shown.replace(shown.find("%s"), 2, file + ".old.2");
    };
    // The probe reports the same state for every directory, and only the refusal text of the
    // located result is kept.
    const auto located = [&home](DirectoryState state) {
        return LocateSettingsFile("kelvex.conf", home,
                                  [state](const std::string&) { return state; })
            .refusal;
    };
    struct Case {
        std::string shown;
        std::string path;
    };
    const std::string folder = home + kPathSeparator + ".morvik";
    const Case cases[] = {
        {filled(kReadOnlySettingsText), file + ".old.2"},
        {filled(kUnreadableReadOnlySettingsText), file + ".old.2"},
        {filled(kOldSettingsKeptText), file + ".old.2"},
        {filled(kOldSettingsNotKeptText), file + ".old.2"},
        {SettingsNotWrittenText(file), file},
        {DirectoryNotFoundText(home), home},
        {located(DirectoryState::Link), folder},
        {located(DirectoryState::NotADirectory), folder},
        {located(DirectoryState::Unusable), folder},
        {GuardedFolderText(home, {folder, SkipReason::Trash, false}), folder},
        {GuardedFolderText(home, {folder, SkipReason::Trash, false}), home},
        {GuardedFolderText(home, {folder, SkipReason::Protected, false}), folder},
        {GuardedFolderText(home, {folder, SkipReason::Protected, true}), home},
    };
    for (const Case& c : cases) {
        // Surrounding the text with newlines lets a path at the very start or end of a message
        // count as a line of its own.
        const std::string text = "\n" + c.shown + "\n";
        EXPECT_NE(text.find("\n" + c.path + "\n"), std::string::npos) << c.shown;
    }
}

// A reason stands in parentheses after its path: one of its own inside would end it early.
TEST(PlatformWords, NoReasonHoldsParentheses) {
    // Walks every value from 0 through Failure::Other. This assumes the enumerators run without
    // gaps from 0, with Other last.
    for (int value = 0; value <= static_cast<int>(Failure::Other); ++value) {
        const std::string reason = FailureText(static_cast<Failure>(value));
        EXPECT_EQ(reason.find_first_of("()"), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace kelvex
