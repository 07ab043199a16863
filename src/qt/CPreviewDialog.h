#pragma once

#include <QDialog>

#include "dialogs/PreviewWindowLogic.h"
#include "qt/QtDialogView.h"

class QPushButton;
class QLabel;
class QTableView;

namespace kelvex {

class PlanPreview;
class PreviewItemModel;

// The preview window: what a Purge or Delete would remove, grouped by folder (one list of the
// folders' rows, each followed by its files'), with the totals, Cancel and the button that
// goes on; for a listing Close alone. PreviewWindowLogic decides; this class lays the window
// out, draws the list and hands it the buttons' clicks. Copying (Ctrl+C) puts the listing
// lines of the selected rows on the clipboard.
class CPreviewDialog : public QDialog {
    Q_OBJECT

public:
    // `preview` must outlive the dialog.
    explicit CPreviewDialog(const PlanPreview& preview, QWidget* parent = nullptr);
    ~CPreviewDialog() override;

    QTableView* List() const { return m_list; }
    QLabel* Summary() const { return m_summary; }
    // Null for a listing.
    QPushButton* ConfirmButton() const { return m_confirm; }
    QPushButton* CloseButton() const { return m_close; }

    // The listing lines of the selected rows, in the order shown; a selected folder gives
    // the lines of all its files.
    QString SelectedListing() const;

private:
    void SetUpList();
    void LayOut();

    const PlanPreview& m_preview;
    QtDialogView m_view{*this};
    PreviewWindowLogic m_logic;
    PreviewItemModel* m_model = nullptr;
    QTableView* m_list = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace kelvex
