#include "qt/CFolderPickerDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/FolderPickerIds.h"
#include "dialogs/FolderPickerLogic.h"
#include "qt/Artwork.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {
namespace {

constexpr int kImageCount = 15;
constexpr int kFolderImageHeight = 16;

// The real name of an item's folder as the system spells it (a root item: its whole path).
constexpr int kNameRole = Qt::UserRole;

std::string ItemName(const QTreeWidgetItem* item) {
    return item->data(0, kNameRole).toByteArray().toStdString();
}

// The images of the strip, one pixmap each, white made transparent.
std::vector<QPixmap> LoadImageList() {
    const QImage strip =
        LoadBitmap(kFolderImagesBitmap).toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<QPixmap> images;
    for (int index = 0; index < kImageCount; ++index) {
        QImage image =
            strip.copy(index * kFolderImageWidth, 0, kFolderImageWidth, kFolderImageHeight);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == kFolderImagesTransparentColor) {
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
        images.push_back(QPixmap::fromImage(image));
    }
    return images;
}

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CFolderPickerDialog::CFolderPickerDialog(QWidget* parent)
    : CFolderPickerDialog(parent, &ReadMountTable) {}

CFolderPickerDialog::CFolderPickerDialog(QWidget* parent, MountTableSource mounts)
    : QDialog(parent), m_mounts(std::move(mounts)) {
    BuildDialog(*this, GetDialogTemplate(kFolderPickerTemplate));
    UsePanelColors(*this);

    m_pathLabel = ControlAs<QLabel>(this, FolderPickerIds::kPathLabelId);
    m_tree = ControlAs<QTreeWidget>(this, FolderPickerIds::kTreeId);
    UseFieldColors(*m_tree);
    m_tree->setIconSize(QSize(kFolderImageWidth, kFolderImageHeight));
    m_tree->setUniformRowHeights(true);
    // Long names widen the tree's one column and bring a horizontal scroll bar instead of
    // being cut short.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    m_imageList = LoadImageList();

    if (CImageButton* ok = CImageButton::Attach(this, FolderPickerIds::kOkId)) {
        ok->UseTextSetUp();
        ok->setEnabled(false);
        connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
        m_ok = ok;
    }
    if (CImageButton* cancel = CImageButton::Attach(this, FolderPickerIds::kCancelId)) {
        cancel->UseTextSetUp();
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    }

    connect(m_tree, &QTreeWidget::itemExpanded, this, &CFolderPickerDialog::OnItemExpanded);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this,
            &CFolderPickerDialog::OnSelectionChanged);
}

void CFolderPickerDialog::SetInitialPath(const std::string& path) { m_initialPath = path; }

std::string CFolderPickerDialog::GetChosenPath() const { return m_chosenPath; }

void CFolderPickerDialog::done(int result) {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    m_chosenPath = selected.isEmpty() ? std::string() : GetItemPath(selected.first());
    QDialog::done(result);
}

void CFolderPickerDialog::showEvent(QShowEvent* event) {
    if (!m_opened) {
        m_opened = true;
        AddRootItems();
        ExpandAlongInitialPath();
    }
    QDialog::showEvent(event);
}

void CFolderPickerDialog::AddRootItems() {
    AddItems(m_tree->invisibleRootItem(),
             RootFolderNodes(ListRootFolders(m_mounts ? m_mounts() : std::vector<MountPoint>{})));
}

void CFolderPickerDialog::ExpandAlongInitialPath() {
    QTreeWidgetItem* parent = m_tree->invisibleRootItem();
    // A step that names no folder is passed over: the next one is looked for on the same level.
    for (const std::string& step : InitialPathSteps(m_initialPath)) {
        std::vector<std::string> names;
        for (int index = 0; index < parent->childCount(); ++index) {
            names.push_back(ItemName(parent->child(index)));
        }
        if (const std::optional<std::size_t> match = FindFolder(names, step)) {
            parent = parent->child(static_cast<int>(*match));
            m_tree->expandItem(parent);
        }
    }
}

void CFolderPickerDialog::AddItems(QTreeWidgetItem* parent,
                                   const std::vector<FolderNode>& nodes) const {
    // Added together, in the order given: `parent` has no children yet.
    QList<QTreeWidgetItem*> items;
    for (const FolderNode& node : nodes) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(node.shown));
        item->setData(0, kNameRole, QByteArray::fromStdString(node.name));
        item->setIcon(0, ImageIcon(node.image, node.selectedImage));
        // Every folder may have subfolders until a look inside finds none.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        items.push_back(item);
    }
    parent->addChildren(items);
}

std::string CFolderPickerDialog::GetItemPath(const QTreeWidgetItem* item) {
    std::vector<std::string> names;
    for (; item != nullptr; item = item->parent()) names.insert(names.begin(), ItemName(item));
    return FolderPath(names);
}

QIcon CFolderPickerDialog::ImageIcon(int image, int selectedImage) const {
    QIcon icon;
    if (image < 0 || image >= static_cast<int>(m_imageList.size())) return icon;
    icon.addPixmap(m_imageList[static_cast<std::size_t>(image)], QIcon::Normal);
    // Given explicitly, so the style does not tint the selected image.
    icon.addPixmap(m_imageList[static_cast<std::size_t>(selectedImage)], QIcon::Selected);
    return icon;
}

void CFolderPickerDialog::OnItemExpanded(QTreeWidgetItem* item) {
    const WaitCursor wait;
    if (item->childCount() == 0) {
        const std::vector<FolderNode> subfolders = SubfolderNodes(GetItemPath(item));
        AddItems(item, subfolders);
        if (subfolders.empty()) {
            item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        }
        if (!item->isSelected()) m_tree->setCurrentItem(item);
    }
}

void CFolderPickerDialog::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (m_ok != nullptr) m_ok->setEnabled(!selected.isEmpty());
    m_pathLabel->setText(
        selected.isEmpty() ? QString() : QString::fromStdString(GetItemPath(selected.first())));
}

}  // namespace kelvex
