#pragma once

#include <QDialog>

class QPushButton;
class QLabel;
class QTableView;

namespace kelvex {

class PlanPreview;
class PreviewItemModel;

// The preview window: what a Purge or Delete would remove, grouped by folder (one list of
// the folders' rows, each followed by its files'), with the totals, and two buttons: the one that
// goes on (accept) and Cancel, which is the default so that Enter removes nothing. For a listing it
// is read-only and has Close alone. Copying (Ctrl+C) puts the listing lines of the selected rows on
// the clipboard.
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
    const PlanPreview& m_preview;
    PreviewItemModel* m_model = nullptr;
    QTableView* m_list = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace kelvex
