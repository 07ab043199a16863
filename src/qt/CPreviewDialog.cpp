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
#include "qt/PreviewItemModel.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {
namespace {

constexpr int kCellPadding = 16;
constexpr int kButtonWidth = 123;  // as wide as the settings dialog's OK button
constexpr int kButtonHeight = 24;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* MakeButton(const std::string& text, QWidget* parent) {
    auto* button = new CImageButton(parent);
    button->setText(FromUtf8(text));
    button->setFont(DialogFont());
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setAutoDefault(false);
    button->UseTextSetUp();
    return button;
}

}  // namespace

CPreviewDialog::CPreviewDialog(const PlanPreview& preview, QWidget* parent)
    : QDialog(parent), m_preview(preview) {
    setWindowTitle(FromUtf8(preview.Caption()));
    setWindowIcon(LoadIcon(kApplicationIcon));
    setFont(DialogFont());
    UsePanelColors(*this);

    m_model = new PreviewItemModel(preview, this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("previewList"));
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
    rows->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    int width = 0;
    QHeaderView* columns = m_list->horizontalHeader();
    columns->setStretchLastSection(true);
    columns->setHighlightSections(false);
    for (int column = 0; column < PlanPreview::kColumnCount; ++column) {
        columns->setSectionResizeMode(column, QHeaderView::Interactive);
        const int columnWidth =
            m_list->fontMetrics().horizontalAdvance(QString::fromLatin1(
                PlanPreview::WidthSample(static_cast<PlanPreview::Column>(column)))) +
            kCellPadding;
        m_list->setColumnWidth(column, columnWidth);
        width += columnWidth;
    }
    auto* copy = new QShortcut(QKeySequence::Copy, m_list);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(SelectedListing()); });

    m_summary = new QLabel(FromUtf8(preview.SummaryText()), this);
    m_summary->setObjectName(QStringLiteral("previewSummary"));
    m_summary->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    m_close = MakeButton(preview.CloseText(), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    buttons->addStretch();
    if (const std::string confirm = preview.ConfirmText(); !confirm.empty()) {
        m_confirm = MakeButton(confirm, this);
        m_confirm->setObjectName(QStringLiteral("confirmButton"));
        connect(m_confirm, &QAbstractButton::clicked, this, &QDialog::accept);
        buttons->addWidget(m_confirm);
    }
    // Enter and the first focus go to Cancel (or Close): nothing is removed by accident.
    m_close->setDefault(true);
    m_close->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);  // the templates' margin of 7 dialog units
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);

    resize(width + 60, 480);
}

CPreviewDialog::~CPreviewDialog() = default;

QString CPreviewDialog::SelectedListing() const {
    std::vector<std::size_t> lines;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) {
        lines.push_back(static_cast<std::size_t>(index.row()));
    }
    return FromUtf8(m_preview.ListingOfLines(std::move(lines)));
}

}  // namespace kelvex
