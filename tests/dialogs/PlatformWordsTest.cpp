// Where the files of /T go, as each system names it: "the trash" on Linux, "the Recycle Bin"
// on Windows, in every text that says it; and the Windows group of the folder-menu entry,
// which is made for the current user only.
#include <gtest/gtest.h>

#include <string>

#include "app/HelpTexts.h"
#include "app/OutcomeReport.h"
#include "app/ProgramTexts.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/PlanPreview.h"

namespace kelvex {
namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

std::string ControlText(int id) {
    return FindControl(GetDialogTemplate(kSettingsDialogTemplate), id)->text;
}

// The first line of `text` that holds `start`, from `start` on.
std::string LineFrom(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "(no " + start + ")";
    return text.substr(at, text.find('\n', at) - at);
}

TEST(PlatformWords, EachSystemNamesThePlaceOfTheRemovedFilesItsOwnWay) {
    Outcomes stayed;
    stayed.filesStayed = 1;
    stayed.files = {{"a.prt.1", Failure::NoTrash}};
    Plan plan(1);
    plan[0].folder = "";
    plan[0].name = "a.prt.1";
    const PlanPreview preview(plan, "top", PlanPreview::Purpose::Trash);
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
        {"what stayed", LineFrom(OutcomeReportText(stayed, "top", true, 10, "..."), "1 file"),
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
         "a name the trash cannot give back (it ends in a dot or blank)",
         "a name the Recycle Bin cannot take (it ends in a dot or blank)"},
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
        {"folder-menu group", ControlText(1090), "Add Kelvex to the file manager's folder menu",
         "Add Kelvex to explorer right-mousebutton menu (for your user)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, kWindows ? c.onWindows : c.onLinux) << c.where;
    }
}

}  // namespace
}  // namespace kelvex
