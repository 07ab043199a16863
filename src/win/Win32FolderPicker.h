#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "win/Win32Dialog.h"

namespace kelvex {

struct FolderNode;

// The folder picker "Select directory" (template 134) over FolderPickerLogic: a tree of the
// drives whose folders are listed the first time each opens, opened along the initial path
// so that the folder it names is selected. After OK, Chosen() is the chosen folder's path as
// the system spells it, ending in a backslash ("C:\Work\Models\").
class Win32FolderPicker final : public Win32Dialog {
public:
    explicit Win32FolderPicker(std::string initialPath);
    ~Win32FolderPicker() override;

    const std::string& Chosen() const { return m_chosen; }

private:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

    HTREEITEM AddItem(HTREEITEM parent, const FolderNode& node);
    std::vector<HTREEITEM> Children(HTREEITEM parent, std::vector<std::string>& names) const;
    std::string ItemPath(HTREEITEM item) const;
    void Expanding(HTREEITEM item);
    void Selected(HTREEITEM item);

    std::string m_initialPath;
    std::string m_chosen;
    HWND m_tree = nullptr;
    HIMAGELIST m_images = nullptr;
    std::map<HTREEITEM, std::string> m_names;  // each item's folder name as the system spells it
    std::set<HTREEITEM> m_filled;
};

}  // namespace kelvex
