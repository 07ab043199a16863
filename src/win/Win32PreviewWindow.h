#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>

#include "dialogs/PreviewWindowLogic.h"
#include "win/Win32Dialog.h"

namespace kelvex {

class PlanPreview;

// The preview window as a native dialog: what a Purge or Delete would remove, grouped by
// folder (one list of each folder's row, in bold, followed by its files' rows), the totals,
// Cancel and the button that goes on; for a listing Close alone. PreviewWindowLogic decides;
// this class lays the window out and draws the list. The list holds nothing per row: it asks
// the preview for a row's texts when it shows the row, so a plan of any length opens at once.
// Ctrl+C in the list copies the listing lines of the selected rows. The window can be
// resized, and the list grows with it.
class Win32PreviewWindow final : public Win32Dialog, public PreviewWindowIds {
public:
    // `preview` must outlive the window. RunModal is true when the user confirmed.
    explicit Win32PreviewWindow(const PlanPreview& preview);
    ~Win32PreviewWindow() override;

    // The listing lines of the selected rows, in the order shown.
    std::string SelectedListing() const;

private:
    void OnInitDialog() override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    void SetUpList();
    void FitToColumns();
    void Layout();
    void FillCell(NMLVDISPINFOW& request);
    LRESULT Paint(const NMLVCUSTOMDRAW& draw) const;
    void OnListKey(WORD key);

    const PlanPreview& m_preview;
    PreviewWindowLogic m_logic;
    HWND m_list = nullptr;
    HFONT m_folderFont = nullptr;  // the list's font in bold
    SIZE m_minimumSize{};          // of the whole window
};

}  // namespace kelvex
