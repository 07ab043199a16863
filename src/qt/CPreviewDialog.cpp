/*
 * Shows a PlanPreview as a table with a close button and, when there is one, a confirm button.
 * PreviewWindowLogic chooses the template and caption and handles the buttons, and
 * PreviewItemModel supplies the table's rows from the same preview. The constructor builds the
 * template's controls, attaches and finds them, sets up the list, lays the window out, and only
 * then opens the logic.
 */
#include "qt/CPreviewDialog.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <vector>

#include "dialogs/PlanPreview.h"
#include "qt/Artwork.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/DialogUnits.h"
#include "qt/PreviewItemModel.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {
namespace {

using Logic = PreviewWindowLogic;

// The explicit length keeps any embedded NUL and avoids a strlen.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CPreviewDialog::CPreviewDialog(const PlanPreview& preview, QWidget* parent)
    : QDialog(parent), m_preview(preview), m_logic(m_view, preview) {
    // The logic picks the template for this preview; it decides whether a confirm button exists.
    BuildDialog(*this, GetDialogTemplate(Logic::TemplateFor(preview)));
    setWindowTitle(FromUtf8(m_logic.Caption()));
    setWindowIcon(LoadIcon(kApplicationIcon));
    UsePanelColors(*this);

    for (const int id : {Logic::kCloseId, Logic::kConfirmId}) {
        CImageButton* button = CImageButton::Attach(this, id);
        if (button == nullptr) continue;  // a listing has no confirm button
        button->UseTextSetUp();
        // Each click reaches the logic as a Clicked event with the button's id and an argument of
        // 0.
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { m_logic.Handle(id, ControlEvent::Clicked, 0); });
    }
    m_list = ControlAs<QTableView>(this, Logic::kListId);
    m_summary = ControlAs<QLabel>(this, Logic::kSummaryId);
    m_close = ControlAs<QPushButton>(this, Logic::kCloseId);
    m_confirm = ControlAs<QPushButton>(this, Logic::kConfirmId);
    // LayOut reads the list's position from the template, so it must run before any layout moves
    // the list.
    SetUpList();
    LayOut();
    m_logic.Open();
}

CPreviewDialog::~CPreviewDialog() = default;

void CPreviewDialog::SetUpList() {
    m_model = new PreviewItemModel(m_preview, this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setWordWrap(false);
    m_list->setShowGrid(false);
    UseFieldColors(*m_list);
    // Every row one line high, fixed: the view then lays out only the rows it shows.
    QHeaderView* rows = m_list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font's line height plus 4 pixels.
    rows->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    QHeaderView* columns = m_list->horizontalHeader();
    columns->setStretchLastSection(true);
    columns->setHighlightSections(false);
    for (int column = 0; column < PlanPreview::kColumnCount; ++column) {
        columns->setSectionResizeMode(column, QHeaderView::Interactive);
        // Each column starts as wide as its sample text in the list's font, plus kCellPadding.
        m_list->setColumnWidth(
            column, m_list->fontMetrics().horizontalAdvance(QString::fromLatin1(
                        PlanPreview::WidthSample(static_cast<PlanPreview::Column>(column)))) +
                        Logic::kCellPadding);
    }
    // Ctrl+C (the platform's Copy keys) on the list copies the listing of the selected rows.
    auto* copy = new QShortcut(QKeySequence::Copy, m_list);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(SelectedListing()); });
}

void CPreviewDialog::LayOut() {
    // The list's corner gives the margin all round; the buttons keep the size of their rows.
    const QPoint margin = m_list->geometry().topLeft();
    auto* buttons = new QHBoxLayout;
    // The buttons keep the size the template gave them, so the layout cannot stretch them.
    m_close->setFixedSize(m_close->size());
    buttons->addWidget(m_close);
    buttons->addStretch();
    if (m_confirm != nullptr) {
        m_confirm->setFixedSize(m_confirm->size());
        buttons->addWidget(m_confirm);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin.x(), margin.y(), margin.x(), margin.y());
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);

    // Widened to the columns.
    int columns = 0;
    for (int column = 0; column < PlanPreview::kColumnCount; ++column) {
        columns += m_list->columnWidth(column);
    }
    // The width is the sum of the column widths plus kSpareWidth converted from dialog units; the
    // height stays as it is.
    resize(columns + DluToPixelsX(Logic::kSpareWidth), height());
}

QString CPreviewDialog::SelectedListing() const {
    std::vector<std::size_t> lines;
    // Each selected row's index becomes a line number for ListingOfLines.
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) {
        lines.push_back(static_cast<std::size_t>(index.row()));
    }
    return FromUtf8(m_preview.ListingOfLines(std::move(lines)));
}

}  // namespace kelvex
