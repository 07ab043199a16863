#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/FolderPickerIds.h"
#include "dialogs/IDialogLogic.h"
#include "platform/files/Mounts.h"

namespace kelvex {

class IDialogView;

// What the folder picker decides: the folders its tree offers, in which order and under
// which text, the folders it opens along the initial path, what is selected, and the path it
// returns. The window keeps the tree (IFolderTree) and hands FolderPickerLogic what the user
// does to it.

// One folder of the tree.
struct FolderNode {
    std::string name;  // as the system spells it (a root: its whole path)
    std::string shown;
    int image = 0;          // index into the picker's image strip
    int selectedImage = 0;  // the same when selected
};

// The text shown for a name: unchanged when it holds a lower-case letter a-z, else in lower
// case with the first letter in upper case ("PROGRAM FILES" -> "Program files").
std::string PrettifyName(std::string_view name);

// The root folders (ListRootFolders on POSIX, ListLogicalDrives on Windows), each with the
// image of its drive type, in tree order. A root is named by its path without the final
// separator ("C:" for "C:\"), except the root folder "/" itself.
std::vector<FolderNode> RootFolderNodes(std::vector<RootFolder> roots);
// The folders in the folder `path`, hidden ones included, in tree order; none when it cannot
// be read.
std::vector<FolderNode> SubfolderNodes(const std::string& path);

// The names to follow down the tree to open it at `path`, one for each level: the pieces
// between separators (kPathSeparators), the root of an absolute path named by the separator
// ("/home/ann" gives "/", "home", "ann"; "C:\Work" gives "C:", "Work").
std::vector<std::string> InitialPathSteps(const std::string& path);
// Which of the `names` of one level a step means: the same name, else the first that differs
// only in letter case.
std::optional<std::size_t> FindFolder(const std::vector<std::string>& names, std::string_view step);

// The path the picker returns for a folder, from the names on the way down to it: each
// followed by one separator (kPathSeparator), "C:\Work\" or "/home/ann/".
std::string FolderPath(const std::vector<std::string>& namesFromRoot);

// The folder tree as FolderPickerLogic sees it: items it adds and names by the numbers it
// gives them. Each window system implements it over its tree control.
class IFolderTree {
public:
    // Adds `folders` in their order as the last items under `parent` (the item, or
    // FolderPickerLogic::kTopLevel), each with an expand button; they are numbered from
    // `firstItem` on.
    virtual void AddItems(int parent, int firstItem, const std::vector<FolderNode>& folders) = 0;
    // The item has no subfolders: its expand button goes.
    virtual void ShowNoSubfolders(int item) = 0;
    // Opens the item, which the logic has listed and selected already: the tree may tell the
    // logic as it does for the user's (Expanding), which then changes nothing.
    virtual void Expand(int item) = 0;
    // Selects the item, and tells the logic as it does for the user's choice.
    virtual void Select(int item) = 0;
    // The wait cursor while `busy`.
    virtual void ShowBusy(bool busy) = 0;

protected:
    ~IFolderTree() = default;
};

// The folder picker "Select directory": a tree of the root folders, whose folders are listed
// the first time each opens, opened along the initial path. Opening a folder selects it; OK
// and the path above the tree follow the selection.
class FolderPickerLogic final : public IDialogLogic, public FolderPickerIds {
public:
    static constexpr int kTopLevel = -1;
    // The root folders (ListRootFolders on POSIX, ListLogicalDrives on Windows).
    using RootSource = std::function<std::vector<RootFolder>()>;

    FolderPickerLogic(IDialogView& view, IFolderTree& tree, RootSource roots);

    // The folder to open the tree at; set before Open().
    void SetInitialPath(std::string path) { m_initialPath = std::move(path); }
    // Fills the top level, then opens each folder of the initial path that exists, down to
    // the deepest, which ends up selected.
    void Open() override;
    // OK, and Enter, end the dialog with the selected folder (nothing without one); Cancel
    // ends it without.
    void Handle(int id, ControlEvent event, int steps) override;
    // The user opens `item`: the first time, its subfolders are listed (it loses its expand
    // button when there are none); every time it becomes the selected item.
    void Expanding(int item);
    // The tree's selection is now `item`, or none.
    void SelectionChanged(std::optional<int> item);
    // The selected folder's path (FolderPath), empty with none: the choice once the dialog
    // ended with OK.
    std::string Chosen() const;

private:
    struct Item {
        std::string name;
        int parent;
        bool listed = false;
    };
    void AddItems(int parent, const std::vector<FolderNode>& folders);
    std::vector<int> ChildrenOf(int parent) const;
    std::string ItemPath(int item) const;

    IDialogView& m_view;
    IFolderTree& m_tree;
    RootSource m_roots;
    std::string m_initialPath;
    std::vector<Item> m_items;  // by the numbers the tree knows them by
    std::optional<int> m_selected;
};

}  // namespace kelvex
