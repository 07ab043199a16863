// The folder picker over a tree of its own on a real folder: the way down to the initial
// path, opening a folder (listed once, selected every time), the path and OK following the
// selection, and how the dialog ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/FakeDialogView.h"
#include "dialogs/FolderPickerLogic.h"
#include "platform/files/PathSeparators.h"
#include "settings/PlatformVariants.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Logic = FolderPickerLogic;
using Names = std::vector<std::string>;

// A tree control as plain values, which tells the logic what a tree control tells it.
class FakeTree final : public IFolderTree {
public:
    struct Item {
        int parent;
        std::string shown;
        bool expandButton = true;
    };

    void AddItems(int parent, int firstItem, const std::vector<FolderNode>& folders) override {
        EXPECT_EQ(firstItem, static_cast<int>(items.size()));
        for (const FolderNode& folder : folders) items.push_back({parent, folder.shown});
    }
    void ShowNoSubfolders(int item) override { items[item].expandButton = false; }
    void Expand(int item) override { UserExpands(item); }
    void Select(int item) override { UserSelects(item); }
    void ShowBusy(bool on) override {
        EXPECT_NE(on, busy);
        busy = on;
    }

    void UserExpands(int item) { logic->Expanding(item); }
    void UserSelects(std::optional<int> item) {
        selected = item;
        logic->SelectionChanged(item);
    }
    // The child of `parent` shown as `shown`.
    int Find(int parent, const std::string& shown) const {
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (items[item].parent == parent && items[item].shown == shown) {
                return static_cast<int>(item);
            }
        }
        ADD_FAILURE() << "no item " << shown;
        return Logic::kTopLevel;
    }
    Names Children(int parent) const {
        Names shown;
        for (const Item& item : items) {
            if (item.parent == parent) shown.push_back(item.shown);
        }
        return shown;
    }

    Logic* logic = nullptr;
    std::vector<Item> items;
    std::optional<int> selected;
    bool busy = false;
};

class FolderPickerTree : public ::testing::Test {
protected:
    // Opens the picker at `path`, below the temporary folder; the root it lies on is the
    // tree's only top-level item.
    void Open(const std::string& path) {
        const std::string root =
            work.Root().substr(0, work.Root().find_first_of(kPathSeparators) + 1);
        logic = std::make_unique<Logic>(view, tree, [root] {
            return std::vector<RootFolder>{{root, DriveType::Fixed}};
        });
        tree.logic = logic.get();
        logic->SetInitialPath(path);
        logic->Open();
    }
    // The item of the folder `relative` below the temporary folder, once opened along it.
    int Item(const std::string& relative) const {
        int item = Logic::kTopLevel;
        for (const std::string& step : InitialPathSteps(work.Path(relative))) {
            item = tree.Find(item, PrettifyName(step));
        }
        return item;
    }
    std::string ChosenFor(const std::string& relative) const {
        return FolderPath(InitialPathSteps(work.Path(relative)));
    }

    testing::TempTree work;
    testing::FakeDialogView view;
    FakeTree tree;
    std::unique_ptr<Logic> logic;
};

TEST_F(FolderPickerTree, OpensAlongTheInitialPathAndSelectsItsFolder) {
    work.Folder("Work/Models");
    work.Folder("Work/Other");
    Open(work.Path("Work/Models"));

    EXPECT_EQ(tree.selected, Item("Work/Models"));
    EXPECT_EQ(tree.Children(Item("Work")), (Names{"Models", "Other"}));
    EXPECT_EQ(logic->Chosen(), ChosenFor("Work/Models"));
    EXPECT_EQ(view[Logic::kPathLabelId].text, ChosenFor("Work/Models"));
    EXPECT_TRUE(view[Logic::kOkId].enabled);
    EXPECT_FALSE(tree.busy);

    logic->Handle(Logic::kOkId, ControlEvent::Clicked, 0);
    EXPECT_EQ(view.ended, true);
}

TEST_F(FolderPickerTree, AStepThatNamesNoFolderIsPassedOver) {
    work.Folder("Models");
    Open(work.Path("Missing/Models"));
    EXPECT_EQ(logic->Chosen(), ChosenFor("Models"));
}

TEST_F(FolderPickerTree, WithoutTheExactNameTheFirstInOrderThatDiffersInLetterCase) {
    if (kTargetPlatform == TargetPlatform::Windows) {
        GTEST_SKIP() << "Windows folder names differ in more than letter case";
    }
    // Two folders whose names differ in letter case only, both shown as "Models".
    work.Folder("Work/Models");
    work.Folder("Work/MODELS");
    struct Case {
        const char* initial;
        const char* chosen;
    };
    for (const Case& c : {Case{"work/models", "Work/MODELS"}, Case{"Work/MODELS", "Work/MODELS"},
                          Case{"Work/Models", "Work/Models"}}) {
        SCOPED_TRACE(c.initial);
        tree = {};
        Open(work.Path(c.initial));
        EXPECT_EQ(logic->Chosen(), ChosenFor(c.chosen));
    }
}

// Opening a folder looks into it once; it becomes the selected folder every time it opens,
// also after another was chosen meanwhile.
TEST_F(FolderPickerTree, OpeningAFolderListsItOnceAndSelectsItEveryTime) {
    work.Folder("Work/Empty");
    work.Folder("Work/Full/Inner");
    Open(work.Path("Work"));
    const int empty = Item("Work/Empty");
    const int full = Item("Work/Full");
    EXPECT_TRUE(tree.items[empty].expandButton);

    tree.UserExpands(empty);
    EXPECT_FALSE(tree.items[empty].expandButton);
    EXPECT_EQ(tree.selected, empty);
    EXPECT_FALSE(tree.busy);

    tree.UserExpands(full);
    EXPECT_EQ(tree.Children(full), Names{"Inner"});
    EXPECT_TRUE(tree.items[full].expandButton);
    EXPECT_EQ(tree.selected, full);

    work.Folder("Work/Full/Later");
    tree.UserSelects(empty);
    tree.UserExpands(full);
    EXPECT_EQ(tree.Children(full), Names{"Inner"});
    EXPECT_EQ(tree.selected, full);
    EXPECT_EQ(view[Logic::kPathLabelId].text, ChosenFor("Work/Full"));
}

TEST_F(FolderPickerTree, OkAndThePathFollowTheSelectionAndEndTheDialogOnlyWithOne) {
    Open("");
    EXPECT_EQ(tree.selected, std::nullopt);
    EXPECT_EQ(tree.Children(Logic::kTopLevel).size(), 1u);
    // OK and Enter without a selection: the default button takes Enter even while disabled.
    logic->Handle(Logic::kOkId, ControlEvent::Clicked, 0);
    logic->Handle(Logic::kTreeId, ControlEvent::Enter, 0);
    EXPECT_EQ(view.ended, std::nullopt);

    tree.UserSelects(0);
    EXPECT_TRUE(view[Logic::kOkId].enabled);
    EXPECT_EQ(view[Logic::kPathLabelId].text, logic->Chosen());
    EXPECT_FALSE(logic->Chosen().empty());

    tree.UserSelects(std::nullopt);
    EXPECT_FALSE(view[Logic::kOkId].enabled);
    EXPECT_EQ(view[Logic::kPathLabelId].text, "");
    EXPECT_EQ(logic->Chosen(), "");

    tree.UserSelects(0);
    logic->Handle(Logic::kTreeId, ControlEvent::Enter, 0);
    EXPECT_EQ(view.ended, true);
    view.ended.reset();
    logic->Handle(Logic::kCancelId, ControlEvent::Clicked, 0);
    EXPECT_EQ(view.ended, false);
}

}  // namespace
}  // namespace kelvex
