/*
 * Drives CFolderPickerDialog over a temporary folder tree. It checks opening along an initial
 * path, matching names that differ only in case, dropping the expand button of a folder found to
 * be empty, OK and the label following the selection, and roots taken from a mount list. The
 * fixture builds the dialog with an empty mount list. Open sets the initial path and then shows
 * the dialog without blocking. ChosenAfterOk accepts the dialog and then reads the path, which
 * ends in "/" for a folder.
 */
#include "qt/CFolderPickerDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "qt/DialogBuilder.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

// Even with this empty list, the tree still shows "/" as its first root, and
// OkAndTheLabelFollowTheSelection relies on that.
std::vector<MountPoint> NoMounts() { return {}; }

class FolderPicker : public ::testing::Test {
protected:
    // Opens the picker at `path` the way the main dialog does, without blocking.
    void Open(const std::string& path) {
        // The path is set before show(), and show() returns at once, unlike exec().
        m_dialog.SetInitialPath(path);
        m_dialog.show();
    }

    // 1001 and 1016 are the template ids of the tree and the path label.
    QTreeWidget* Tree() const { return ControlAs<QTreeWidget>(&m_dialog, 1001); }
    QString Label() const { return ControlAs<QLabel>(&m_dialog, 1016)->text(); }
    bool OkEnabled() const { return ControlById(&m_dialog, kIdOk)->isEnabled(); }

    // Returns the first selected item, or nullptr when nothing is selected.
    QTreeWidgetItem* Selected() const {
        const QList<QTreeWidgetItem*> selected = Tree()->selectedItems();
        return selected.isEmpty() ? nullptr : selected.first();
    }

    void Folders(const std::vector<std::string>& folders) const {
        for (const std::string& folder : folders) m_tree.Folder(folder);
    }

    // Returns the first child whose shown text matches, so with two children both shown as
    // "Models" it finds the first one.
    static QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text) return parent->child(i);
        }
        return nullptr;
    }

    static QStringList Texts(const QTreeWidgetItem* parent) {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i) texts << parent->child(i)->text(0);
        return texts;
    }

    // accept() closes the dialog the way OK does, and the chosen path is read afterwards.
    std::string ChosenAfterOk() {
        m_dialog.accept();
        return m_dialog.GetChosenPath();
    }

    // m_tree is declared first, so the folders exist before the dialog is built and outlive it
    // when the fixture is destroyed.
    TempTree m_tree;
    CFolderPickerDialog m_dialog{nullptr, &NoMounts};
};

// Both the label and the chosen path end with "/". No busy cursor may remain once the dialog has
// opened.
TEST_F(FolderPicker, OpensAlongTheInitialPathAndSelectsItsFolder) {
    m_tree.Folder("Work/Models");
    m_tree.Folder("Work/Other");

    Open(m_tree.Path("Work/Models"));

    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->text(0), "Models");
    EXPECT_EQ(Selected()->parent()->text(0), "Work");
    EXPECT_EQ(Label().toStdString(), m_tree.Path("Work/Models/"));
    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ChosenAfterOk(), m_tree.Path("Work/Models/"));
}

struct InitialPathCase {
    const char* name;
    const char* initial;  // below the temporary tree
    const char* chosen;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const InitialPathCase& test, std::ostream* out) { *out << test.name; }

// Which name of a level a step means, and the order of the names, are the logic's; the walk
// down the tree is the window's.
class InitialPath : public FolderPicker, public ::testing::WithParamInterface<InitialPathCase> {};

// "Missing/Models": "Missing" does not exist, so it is skipped, and "Models" is found at the top,
// giving "Models/". "work/models": "Work" is the only match for "work". Then neither child of Work
// matches "models" exactly, so the first in the dialog's order, "MODELS", is taken.
TEST_P(InitialPath, MatchesThePartsThatExist) {
    // Two folders whose names differ in letter case only, both shown as "Models".
    Folders({"Work/Models", "Work/MODELS", "Models", "Plain"});

    Open(m_tree.Path(GetParam().initial));

    EXPECT_EQ(ChosenAfterOk(), m_tree.Path(GetParam().chosen));
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(FolderPicker, InitialPath,
                         ::testing::Values(InitialPathCase{"MissingPartIsSkipped", "Missing/Models",
                                                           "Models/"},
                                           InitialPathCase{"WithoutExactMatchTheFirstInOrder",
                                                           "work/models", "Work/MODELS/"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Both folders are shown as "Models", yet the label and the chosen path keep the real name
// "MODELS".
TEST_F(FolderPicker, ShowsPrettyNamesButChoosesTheRealOne) {
    Folders({"Work/MODELS", "Work/Models"});

    Open(m_tree.Path("Work/MODELS"));

    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Texts(Selected()->parent()), (QStringList{"Models", "Models"}));
    EXPECT_EQ(Label().toStdString(), m_tree.Path("Work/MODELS/"));
    EXPECT_EQ(ChosenAfterOk(), m_tree.Path("Work/MODELS/"));
}

// Before expansion, a folder shows an expand button without knowing whether it has subfolders.
// Expanding an empty one removes its button and selects it, while "Full" keeps its button.
TEST_F(FolderPicker, AFolderWithoutSubfoldersLosesItsExpandButtonAndIsSelected) {
    Folders({"Work/Empty", "Work/Full/Inner"});
    Open(m_tree.Path("Work"));
    QTreeWidgetItem* work = Selected();
    ASSERT_NE(work, nullptr);
    QTreeWidgetItem* empty = Child(work, "Empty");
    QTreeWidgetItem* full = Child(work, "Full");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    Tree()->expandItem(empty);

    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_EQ(Selected(), empty);
    EXPECT_EQ(full->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

TEST_F(FolderPicker, OkAndTheLabelFollowTheSelection) {
    // An empty initial path leaves nothing selected, shows the placeholder text and disables OK.
    Open("");

    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(Label(), "Blar blar blar...");
    EXPECT_FALSE(OkEnabled());

    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_EQ(root->text(0), "/");
    Tree()->setCurrentItem(root);
    EXPECT_TRUE(OkEnabled());
    // The root label is "/" alone, with no second slash added.
    EXPECT_EQ(Label(), "/");

    // Clearing the selection disables OK again and empties the label.
    Tree()->clearSelection();
    EXPECT_FALSE(OkEnabled());
    EXPECT_EQ(Label(), "");
}

TEST_F(FolderPicker, CancelLeavesTheChosenPathOfTheSelection) {
    m_tree.Folder("Work");
    Open(m_tree.Path("Work"));
    // Cancel still leaves the path of the selected folder as the chosen path.
    m_dialog.reject();
    EXPECT_EQ(m_dialog.GetChosenPath(), m_tree.Path("Work/"));
}

// Which mounts are roots is the logic's; the window asks for them and shows them.
TEST(FolderPickerRoots, ShowsTheRootsOfTheMountsItIsGiven) {
    const auto mounts = [] {
        // "/home" is in this list but does not appear among the shown roots. The other four roots
        // keep their order from the list.
        return std::vector<MountPoint>{{"/", "ext4"},
                                       {"/home", "ext4"},
                                       {"/media/ann/USB STICK", "vfat"},
                                       {"/mnt/nas", "nfs4"},
                                       {"/run/media/ann/DVD", "iso9660"}};
    };
    CFolderPickerDialog dialog(nullptr, mounts);
    dialog.show();

    auto* tree = ControlAs<QTreeWidget>(&dialog, 1001);
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) roots << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, (QStringList{"/", "/media/ann/USB STICK", "/mnt/nas", "/run/media/ann/DVD"}));
    // Selecting a root updates the label with its path plus a trailing "/".
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(ControlAs<QLabel>(&dialog, 1016)->text(), "/media/ann/USB STICK/");
}

}  // namespace
}  // namespace kelvex
