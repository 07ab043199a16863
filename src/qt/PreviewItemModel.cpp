/*
 * Serves a plan preview to a table view as a flat table. Row and column counts come from the
 * preview, and each cell's text, alignment and font are fetched from the preview only when the
 * view asks for them.
 */
#include "qt/PreviewItemModel.h"

#include <QFont>

#include "dialogs/PlanPreview.h"

namespace kelvex {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PreviewItemModel::PreviewItemModel(const PlanPreview& preview, QObject* parent)
    : QAbstractTableModel(parent), m_preview(preview) {}

int PreviewItemModel::rowCount(const QModelIndex& parent) const {
    // A child index has no rows, so the table stays flat with no tree beneath any row.
    return parent.isValid() ? 0 : static_cast<int>(m_preview.LineCount());
}

int PreviewItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PlanPreview::kColumnCount;
}

QVariant PreviewItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto line = static_cast<std::size_t>(index.row());
    const auto column = static_cast<PlanPreview::Column>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The tooltip repeats the cell's text, so a text cut off by a narrow column can still
            // be read whole.
            return FromUtf8(m_preview.LineText(line, column));
        case Qt::TextAlignmentRole:
            return column == PlanPreview::kSizeColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            // A folder's row is bold in every column; other rows keep the view's own font.
            if (m_preview.LineAt(line).IsFolder()) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
    }
}

QVariant PreviewItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column titles have text; row headers and every other role get an empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return FromUtf8(PlanPreview::HeaderText(static_cast<PlanPreview::Column>(section)));
}

}  // namespace kelvex
