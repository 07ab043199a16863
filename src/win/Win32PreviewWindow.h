#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>

#include "dialogs/PreviewWindowIds.h"
#include "win/Win32Dialog.h"

namespace kelvex {

class PlanPreview;

// The preview window as a native dialog: what a Purge or Delete would remove, grouped by
// folder (one list of each folder's row, in bold, followed by its files' rows), the totals,
// and two buttons: the one that goes on, and Cancel, which is the default so that Enter
// removes nothing. For a listing it has Close alone. The list holds nothing per row: it asks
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
    bool OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    void MakeList();
    void FitToColumns();
    void Layout();
    void FillCell(NMLVDISPINFOW& request);
    LRESULT Paint(const NMLVCUSTOMDRAW& draw) const;
    void OnListKey(WORD key);

    const PlanPreview& m_preview;
    HWND m_list = nullptr;
    HFONT m_folderFont = nullptr;  // the list's font in bold
    SIZE m_minimumSize{};          // of the whole window
};

}  // namespace kelvex
