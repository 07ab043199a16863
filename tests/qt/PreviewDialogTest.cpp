// The preview window over its model: rows, texts, buttons of each purpose, and a plan of
// 200,000 files.
#include "qt/CPreviewDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <string>

#include "dialogs/PlanPreview.h"
#include "support/PreviewPlans.h"

namespace kelvex {
namespace {

using Purpose = PlanPreview::Purpose;

using testing::Removal;

// Reads the display text of a top-level cell; the preview keeps folders and files in one flat
// list, so every row is top-level.
QString Cell(const QAbstractItemModel& model, int line, int column) {
    return model.index(line, column).data().toString();
}

TEST(PreviewDialogTest, ShowsTheFoldersWithTheirFilesAndTheTotals) {
    // Three files: one in the root and two in sub, one of those with a newline in its name.
    const Plan plan{Removal("", "a.prt.1", 2048), Removal("sub", "b\nforged.prt.1", 10),
                    Removal("sub", "c.prt.1", 1)};
    const PlanPreview preview(plan, "/work", Purpose::Remove);
    CPreviewDialog dialog(preview);
    dialog.show();
    // processEvents handles the events queued by show before the model is read.
    QApplication::processEvents();

    // One list: each folder's row, then its files'.
    const QAbstractItemModel& model = *dialog.List()->model();
    // Two folder rows, /work and /work/sub, plus three file rows give 5.
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Reason");
    // The newline name appears in $'...' quoting with the newline written as backslash-n, so the
    // row stays on one line.
    const char* const names[] = {"/work", "a.prt.1", "/work/sub", "$'b\\nforged.prt.1'", "c.prt.1"};
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(Cell(model, line, PlanPreview::kNameColumn), names[line]) << line;
        const bool folder = line == 0 || line == 2;
        EXPECT_EQ(model.index(line, 0).data(Qt::FontRole).value<QFont>().bold(), folder) << line;
    }
    // A folder's reason cell counts its files: sub holds b and c.
    EXPECT_EQ(Cell(model, 2, PlanPreview::kReasonColumn), "2 files");
    // 2048 bytes / 1024 = 2.0 KiB.
    EXPECT_EQ(Cell(model, 1, PlanPreview::kSizeColumn), "2.0 KiB");
    EXPECT_EQ(Cell(model, 4, PlanPreview::kReasonColumn), "older version");

    // The total is 2048 + 10 + 1 = 2059 bytes, which is still 2.0 KiB to one decimal.
    EXPECT_EQ(dialog.Summary()->text(), "3 files, 2.0 KiB, in 2 folders: to be removed.");

    // Copying gives the listing lines: a selected folder all of its files, once.
    dialog.List()->selectAll();
    // Both folder rows are selected along with their files, yet each file appears once; the
    // quoting wraps the whole path, not just the name.
    const QString all =
        "remove /work/a.prt.1  (older version)\n"
        "remove $'/work/sub/b\\nforged.prt.1'  (older version)\n"
        "remove /work/sub/c.prt.1  (older version)\n";
    EXPECT_EQ(dialog.SelectedListing(), all);
    dialog.List()->clearSelection();
    dialog.List()->selectRow(4);
    EXPECT_EQ(dialog.SelectedListing(), "remove /work/sub/c.prt.1  (older version)\n");
    ASSERT_NE(dialog.ConfirmButton(), nullptr);
    EXPECT_EQ(dialog.ConfirmButton()->text(), "Remove files");
    EXPECT_EQ(dialog.CloseButton()->text(), "Cancel");
    // With Cancel as the default button, Enter closes the dialog rather than confirming the
    // removal.
    EXPECT_TRUE(dialog.CloseButton()->isDefault());
    EXPECT_EQ(dialog.windowTitle(), "kElvex 3.1 - Preview");
}

TEST(PreviewDialogTest, EachPurposeHasItsButtons) {
    const Plan plan{Removal("", "a.prt.1", 1)};
    struct Case {
        Purpose purpose;
        const char* confirm;  // null: no such button
        const char* close;
    };
    for (const Case& c :
         {Case{Purpose::Remove, "Remove files", "Cancel"},
          Case{Purpose::Trash, "Move to trash", "Cancel"}, Case{Purpose::List, nullptr, "Close"}}) {
        const PlanPreview preview(plan, "/w", c.purpose);
        CPreviewDialog dialog(preview);
        if (c.confirm == nullptr) {
            EXPECT_EQ(dialog.ConfirmButton(), nullptr);
        } else {
            ASSERT_NE(dialog.ConfirmButton(), nullptr);
            EXPECT_EQ(dialog.ConfirmButton()->text(), c.confirm);
            // Each click overwrites result(), so confirm and then close can be checked in turn on
            // the same dialog.
            dialog.ConfirmButton()->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        EXPECT_EQ(dialog.CloseButton()->text(), c.close);
        dialog.CloseButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(PreviewDialogTest, OpensOnTwoHundredThousandRowsAndAnswersForEach) {
    constexpr int kFolders = 1000;
    constexpr int kPerFolder = 200;
    const Plan plan = testing::ManyRemovals(kFolders, kPerFolder);
    const PlanPreview preview(plan, "/big", Purpose::Remove);
    CPreviewDialog dialog(preview);
    dialog.show();
    QApplication::processEvents();

    const QAbstractItemModel& model = *dialog.List()->model();
    // Each of the 1000 folders takes one folder row plus 200 file rows: 1000 × 201 = 201,000 rows.
    ASSERT_EQ(model.rowCount(), kFolders * (1 + kPerFolder));
    EXPECT_EQ(Cell(model, model.rowCount() - 1, PlanPreview::kNameColumn), "part199.prt.1");
    // The last folder's row sits 200 file rows above the last row, at rowCount - 201.
    EXPECT_EQ(Cell(model, model.rowCount() - 1 - kPerFolder, PlanPreview::kNameColumn),
              "/big/f999");
    EXPECT_EQ(dialog.Summary()->text(), "200000 files, 190.7 MiB, in 1000 folders: to be removed.");
    // The view made widgets for none of its rows.
    EXPECT_LT(dialog.findChildren<QWidget*>().size(), 40);
}

}  // namespace
}  // namespace kelvex
