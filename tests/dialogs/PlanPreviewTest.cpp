// What the preview window shows of a plan: grouping by folder, row texts, totals and the
// words of each purpose.
#include "dialogs/PlanPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/PlanListing.h"
#include "app/UserShell.h"
#include "platform/text/PlatformWords.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Purpose = PlanPreview::Purpose;

// Removal fills only the fields the preview reads: the folder relative to the top, the name, the
// reason, the mask and the size. The defaults give an older-version removal with no mask.
PlannedAction Removal(std::string folder, std::string name, std::uint64_t size,
                      ActionReason reason = ActionReason::OlderVersion, std::string mask = {}) {
    PlannedAction action;
    action.directory = std::move(folder);
    action.name = std::move(name);
    action.reason = reason;
    action.mask = std::move(mask);
    action.facts.size = size;
    return action;
}

// A rename is a Removal with reason SurvivorRenamed and a new name. Its 7 bytes must stay out of
// the totals: the rename test expects 1024 + 10 = 1034.
PlannedAction Rename(std::string folder, std::string name, std::string newName) {
    PlannedAction action =
        Removal(std::move(folder), std::move(name), 7, ActionReason::SurvivorRenamed);
    action.newName = std::move(newName);
    return action;
}

// `path` with the separator the user reads: '\\' on Windows.
std::string Native(std::string path) {
    // Only the PowerShell form swaps separators, so the same expected path serves both builds.
    if (kUserShell == UserShell::PowerShell) std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Collects the name column of each row of one folder, in row order.
std::vector<std::string> Names(const PlanPreview& preview, std::size_t folder) {
    std::vector<std::string> names;
    for (std::size_t row = 0; row < preview.RowCount(folder); ++row) {
        names.push_back(preview.RowText(folder, row, PlanPreview::kNameColumn));
    }
    return names;
}

TEST(PlanPreviewTest, GroupsByFolderInTheOrderTheRunReachesThem) {
    // A delete walks the tree once per mask: "sub" comes back after the top.
    const Plan plan{Removal("", "a.bom", 100, ActionReason::MaskMatch, "*.bom"),
                    Removal("sub", "b.bom", 200, ActionReason::MaskMatch, "*.bom"),
                    Removal("", "a.log", 300, ActionReason::MaskMatch, "*.log"),
                    Removal("sub", "b.log", 400, ActionReason::MaskMatch, "*.log"),
                    Removal("sub/deeper", "c.log", 500, ActionReason::MaskMatch, "*.log")};
    const PlanPreview preview(plan, "/work/cad", Purpose::Remove);

    // Folders come in the order of their first action: "" and "sub" from the *.bom pass, then
    // "sub/deeper" from the *.log pass. A folder met again in a later pass is not listed a second
    // time.
    ASSERT_EQ(preview.FolderCount(), 3u);
    // Folders as the listing names them, with the separator the user reads.
    EXPECT_EQ(preview.FolderText(0, PlanPreview::kNameColumn), Native("/work/cad"));
    EXPECT_EQ(preview.FolderText(1, PlanPreview::kNameColumn), Native("/work/cad/sub"));
    EXPECT_EQ(preview.FolderText(2, PlanPreview::kNameColumn), Native("/work/cad/sub/deeper"));
    EXPECT_EQ(Names(preview, 0), (std::vector<std::string>{"a.bom", "a.log"}));
    EXPECT_EQ(Names(preview, 1), (std::vector<std::string>{"b.bom", "b.log"}));
    // Comparing addresses requires the preview to refer to the plan's own elements, so the plan
    // must outlive the preview. plan[3] is b.log, the second row of "sub".
    EXPECT_EQ(&preview.Action(1, 1), &plan[3]);
    // 200 + 400 = 600 bytes for the two files of "sub"; the reason column of a folder counts its
    // files.
    EXPECT_EQ(preview.FolderText(1, PlanPreview::kSizeColumn), "600 bytes");
    EXPECT_EQ(preview.FolderText(1, PlanPreview::kReasonColumn), "2 files");
    EXPECT_EQ(preview.RowText(0, 1, PlanPreview::kReasonColumn), "matches '*.log'");

    // As one list: each folder's row, then its files'.
    ASSERT_EQ(preview.LineCount(), 8u);
    // kAllRows marks a folder's own line. Three folder lines plus five files make the 8 lines.
    const std::pair<std::size_t, std::size_t> lines[] = {{0, PlanPreview::kAllRows}, {0, 0}, {0, 1},
                                                         {1, PlanPreview::kAllRows}, {1, 0}, {1, 1},
                                                         {2, PlanPreview::kAllRows}, {2, 0}};
    for (std::size_t line = 0; line < preview.LineCount(); ++line) {
        const PlanPreview::Line at = preview.LineAt(line);
        EXPECT_EQ(std::pair(at.folder, at.row), lines[line]) << line;
    }
    EXPECT_EQ(preview.LineText(3, PlanPreview::kNameColumn), Native("/work/cad/sub"));
    EXPECT_EQ(preview.LineText(7, PlanPreview::kNameColumn), "c.log");

    // The lines of the listing, in the user's shell's form (the Windows one is the listing's
    // own test).
    if (kUserShell == UserShell::Posix) {
        // With a row, ListingLines gives that one action. Without a row, it gives every row of the
        // folder in row order.
        EXPECT_EQ(preview.ListingLines(1, 0), "remove /work/cad/sub/b.bom  (matches '*.bom')\n");
        EXPECT_EQ(preview.ListingLines(1),
                  "remove /work/cad/sub/b.bom  (matches '*.bom')\n"
                  "remove /work/cad/sub/b.log  (matches '*.log')\n");
    }

    EXPECT_EQ(preview.FileCount(), 5u);
    // 100 + 200 + 300 + 400 + 500 = 1500 bytes, about 1.46 KiB, shown with one decimal as 1.5 KiB.
    EXPECT_EQ(preview.TotalBytes(), 1500u);
    EXPECT_EQ(preview.SummaryText(), "5 files, 1.5 KiB, in 3 folders: to be removed.");
}

TEST(PlanPreviewTest, CopiedLinesAreTheListingOfTheGivenRowsInTheOrderShown) {
    const Plan plan{Removal("", "a.prt.1", 1), Removal("sub", "b.prt.1", 1),
                    Removal("sub", "c.prt.1", 1), Removal("", "d.prt.1", 1)};
    const PlanPreview preview(plan, "/w", Purpose::Remove);
    // Lines: 0 "/w", 1 a, 2 d, 3 "/w/sub", 4 b, 5 c.
    const auto listing = [&](std::vector<std::size_t> rows) {
        std::string expected;
        for (const std::size_t row : rows) expected += ListingLine(plan[row], "/w") + '\n';
        return expected;
    };
    EXPECT_EQ(preview.ListingOfLines({}), "");
    EXPECT_EQ(preview.ListingOfLines({5, 1}), listing({0, 2}));
    // A folder gives each of its files once, with its files' rows given too or not.
    EXPECT_EQ(preview.ListingOfLines({4, 3}), listing({1, 2}));
    // Each file appears once even when both its folder line and its own line are given: a and d
    // (plan 0, 3), then b and c (plan 1, 2).
    EXPECT_EQ(preview.ListingOfLines({0, 1, 2, 3, 4, 5}), listing({0, 3, 1, 2}));
    EXPECT_EQ(preview.ListingOfLines({2, 3}), listing({3, 1, 2}));
}

TEST(PlanPreviewTest, ARenameIsShownButNeitherCountedNorSized) {
    const Plan plan{Removal("", "a.prt.1", 1024),
                    Removal("", "a.prt", 10, ActionReason::UnnumberedMember),
                    Rename("", "a.prt.2", "a.prt.1")};
    // The top is given with a trailing slash, which the folder text keeps as it is.
    const PlanPreview preview(plan, "/w/", Purpose::Trash);

    EXPECT_EQ(preview.FolderText(0, PlanPreview::kNameColumn), Native("/w/"));
    // Of three actions, the rename is counted apart from the files.
    EXPECT_EQ(preview.FolderText(0, PlanPreview::kReasonColumn), "2 files, 1 renamed");
    EXPECT_EQ(preview.RowText(0, 0, PlanPreview::kReasonColumn), "older version");
    EXPECT_EQ(preview.RowText(0, 1, PlanPreview::kReasonColumn),
              "unnumbered file of a numbered group");
    EXPECT_EQ(preview.RowText(0, 2, PlanPreview::kReasonColumn),
              "newest version renamed to a.prt.1");
    EXPECT_EQ(preview.FileCount(), 2u);
    // 1024 + 10 = 1034 bytes, which is 1.01 KiB and rounds to "1.0 KiB"; the rename's 7 bytes are
    // left out.
    EXPECT_EQ(preview.TotalBytes(), 1034u);
    EXPECT_EQ(preview.SummaryText(), "2 files, 1.0 KiB, in 1 folder: to be moved to " +
                                         std::string(kWords.trash) + ". 1 file to be renamed.");
}

TEST(PlanPreviewTest, NamesThatCouldForgeARowAreShownQuoted) {
    // Shown as the user's shell would read them back: POSIX on Linux, PowerShell on Windows.
    struct Case {
        std::string name;
        std::string posix;
        std::string powerShell;
    };
    const Case cases[] = {
        {"plain.prt.1", "plain.prt.1", "plain.prt.1"},
        {"with blank.prt.1", "with blank.prt.1", "with blank.prt.1"},
        {"-leading.prt.1", "-leading.prt.1", "-leading.prt.1"},  // no shell reads the window
        {"Größe.prt.1", "Größe.prt.1", "Größe.prt.1"},
        {"two\nlines.prt.1", "$'two\\nlines.prt.1'", "\"two`nlines.prt.1\""},
        {"esc\x1b[31m.prt.1", "$'esc\\033[31m.prt.1'", "\"esc`u{1b}[31m.prt.1\""},
        {"bad\xff.prt.1", "$'bad\\377.prt.1'", "\"bad`u{fffd}.prt.1\""},
    };
    const bool posix = kUserShell == UserShell::Posix;
    for (const Case& c : cases) {
        // The rename's reason embeds the new name, so pairing it with a removal checks quoting in
        // the reason column too. The top "/top\n" checks quoting of folder names.
        const Plan plan{Removal("", c.name, 1), Rename("", c.name, c.name + ".1")};
        const PlanPreview preview(plan, "/top\n", Purpose::Remove);
        EXPECT_EQ(preview.RowText(0, 0, PlanPreview::kNameColumn), posix ? c.posix : c.powerShell);
        // Even a new name holding a newline must not put a raw newline into the reason text.
        EXPECT_EQ(preview.RowText(0, 1, PlanPreview::kReasonColumn).find('\n'), std::string::npos);
        // In the PowerShell form, the folder also gets the Windows separator before it is quoted.
        EXPECT_EQ(preview.FolderText(0, PlanPreview::kNameColumn),
                  posix ? "$'/top\\n'" : "\"\\top`n\"");
    }
}

TEST(PlanPreviewTest, EachPurposeHasItsWords) {
    struct Case {
        Purpose purpose;
        const char* caption;
        std::string confirm;
        const char* close;
        std::string summaryEnd;
    };
    // Trash words come from kWords, so the expectations follow the platform. A listing has no
    // confirm text and says nothing was removed.
    const Case cases[] = {
        {Purpose::Remove, "kElvex 3.1 - Preview", "Remove files", "Cancel", ": to be removed."},
        {Purpose::Trash, "kElvex 3.1 - Preview", kWords.moveButton, "Cancel",
         ": to be moved to " + std::string(kWords.trash) + "."},
        {Purpose::List, "kElvex 3.1 - Listing", "", "Close", "; nothing was removed."},
    };
    const Plan plan{Removal("", "a.prt.1", 5)};
    for (const Case& c : cases) {
        const PlanPreview preview(plan, "/w", c.purpose);
        EXPECT_EQ(preview.Caption(), c.caption);
        EXPECT_EQ(preview.ConfirmText(), c.confirm);
        EXPECT_EQ(preview.CloseText(), c.close);
        EXPECT_EQ(preview.SummaryText(),
                  std::string("1 file, 5 bytes, in 1 folder") + c.summaryEnd);
    }
    const Plan nothing;
    // An empty plan gives no folders, and every count reads in the plural, "0 files" and "0
    // folders".
    const PlanPreview empty(nothing, "/w", Purpose::List);
    EXPECT_EQ(empty.FolderCount(), 0u);
    EXPECT_EQ(empty.SummaryText(), "0 files, 0 bytes, in 0 folders; nothing was removed.");
}

TEST(PlanPreviewTest, SizesAndDatesReadAsPeopleWriteThem) {
    // Seconds are dropped and every field is zero-padded to its width.
    EXPECT_EQ(DateText(testing::LocalTime(2026, 12, 13, 14, 5, 59)), "2026-12-13 14:05");

    PlannedAction dated = Removal("", "a.prt.1", 3);
    dated.facts.lastWriteTime = testing::LocalTime(2025, 1, 2, 3, 4);
    const Plan plan{dated};
    const PlanPreview preview(plan, "/w", Purpose::Remove);
    EXPECT_EQ(preview.RowText(0, 0, PlanPreview::kDateColumn), "2025-01-02 03:04");
    EXPECT_EQ(preview.RowText(0, 0, PlanPreview::kSizeColumn), "3 bytes");
    // A folder's own row has no date.
    EXPECT_EQ(preview.FolderText(0, PlanPreview::kDateColumn), "");
}

}  // namespace
}  // namespace kelvex
