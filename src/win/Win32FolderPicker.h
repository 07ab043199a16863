#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "dialogs/FolderPickerLogic.h"
#include "win/Win32Dialog.h"

namespace kelvex {

// The folder picker "Select directory" (template 134): FolderPickerLogic decides what its
// tree of the drives holds, what is selected and the path it returns; this class draws the
// tree and hands it what the user does. After OK, Chosen() is the chosen folder's path as the
// system spells it, ending in a backslash ("C:\Work\Models\").
class Win32FolderPicker final : public Win32Dialog, private IFolderTree {
public:
    explicit Win32FolderPicker(std::string initialPath);
    ~Win32FolderPicker() override;

    std::string Chosen() const { return m_logic.Chosen(); }

private:
    void OnInitDialog() override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

    void AddItems(int parent, int firstItem, const std::vector<FolderNode>& folders) override;
    void ShowNoSubfolders(int item) override;
    void Expand(int item) override;
    void Select(int item) override;
    void ShowBusy(bool busy) override;

    FolderPickerLogic m_logic;
    HWND m_tree = nullptr;
    HIMAGELIST m_images = nullptr;
    std::vector<HTREEITEM> m_items;  // by the logic's numbers, kept in each item's lParam
    HCURSOR m_cursorBeforeBusy = nullptr;
};

}  // namespace kelvex
