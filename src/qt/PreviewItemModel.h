#pragma once

#include <QAbstractTableModel>

namespace kelvex {

class PlanPreview;

// A plan preview as one list for a QTableView: each folder's row (in bold), then the rows
// of its files. It asks the preview for a row's texts only when the view paints that row,
// so it holds nothing per row and a plan of any length opens at once.
class PreviewItemModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // `preview` must outlive the model.
    explicit PreviewItemModel(const PlanPreview& preview, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const PlanPreview& m_preview;
};

}  // namespace kelvex
