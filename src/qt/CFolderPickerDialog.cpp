/*
 * Draws the folder picker's tree for FolderPickerLogic and passes the user's actions back to it.
 * The logic calls the IFolderTree overrides to add, mark, expand and select items. Expansion and
 * selection travel back as the logic's item numbers. m_items maps each number to its
 * QTreeWidgetItem by position, so every AddItems call must start at the count of items added so
 * far. The logic is opened on the first show only, so a path given through SetInitialPath before
 * exec is in place.
 */
#include "qt/CFolderPickerDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "qt/Artwork.h"
#include "qt/ControlEvents.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {
namespace {

// The strip holds the images side by side: image i starts at x = i * kFolderImageWidth and is
// kFolderImageHeight pixels high.
constexpr int kImageCount = 15;
constexpr int kFolderImageHeight = 16;

// The logic's number of an item.
constexpr int kItemRole = Qt::UserRole;

// The images of the strip, one pixmap each, white made transparent.
std::vector<QPixmap> LoadImageList() {
    // The strip is converted to ARGB32 so that its pixels can be compared with an opaque QRgb and
    // given a zero alpha.
    const QImage strip =
        LoadBitmap(kFolderImagesBitmap).toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<QPixmap> images;
    for (int index = 0; index < kImageCount; ++index) {
        QImage image =
            strip.copy(index * kFolderImageWidth, 0, kFolderImageWidth, kFolderImageHeight);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only pixels that match the colour exactly become transparent.
                if (image.pixel(x, y) == kFolderImagesTransparentColor) {
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
        images.push_back(QPixmap::fromImage(image));
    }
    return images;
}

}  // namespace

CFolderPickerDialog::CFolderPickerDialog(QWidget* parent)
    : CFolderPickerDialog(parent, &ReadMountTable) {}

// The mount source is moved into the lister that finds the root folders. An empty std::function
// gives an empty mount table instead of being called.
CFolderPickerDialog::CFolderPickerDialog(QWidget* parent, MountTableSource mounts)
    : QDialog(parent), m_logic(m_view, *this, [mounts = std::move(mounts)] {
          return ListRootFolders(mounts ? mounts() : std::vector<MountPoint>{});
      }) {
    const DialogTemplate& layout = GetDialogTemplate(kFolderPickerTemplate);
    BuildDialog(*this, layout);
    UsePanelColors(*this);

    m_tree = ControlAs<QTreeWidget>(this, FolderPickerLogic::kTreeId);
    UseFieldColors(*m_tree);
    m_tree->setIconSize(QSize(kFolderImageWidth, kFolderImageHeight));
    m_tree->setUniformRowHeights(true);
    // Long names widen the tree's one column and bring a horizontal scroll bar instead of
    // being cut short.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    m_imageList = LoadImageList();

    // OK and Cancel are set up as text buttons; a button the template lacks is skipped.
    for (const int id : {FolderPickerLogic::kOkId, FolderPickerLogic::kCancelId}) {
        if (CImageButton* button = CImageButton::Attach(this, id)) button->UseTextSetUp();
    }
    // ConnectControls wires the template's controls to the logic. The tree's own signals are
    // connected by hand below.
    ConnectControls(*this, layout, m_logic);
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { m_logic.Expanding(item->data(0, kItemRole).toInt()); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this,
            &CFolderPickerDialog::OnSelectionChanged);
}

void CFolderPickerDialog::showEvent(QShowEvent* event) {
    // The guard keeps a dialog that is shown again from reloading its tree.
    if (!m_opened) {
        m_opened = true;
        m_logic.Open();
    }
    QDialog::showEvent(event);
}

void CFolderPickerDialog::AddItems(int parent, int firstItem,
                                   const std::vector<FolderNode>& folders) {
    // Added together: `parent` has no children yet.
    QList<QTreeWidgetItem*> items;
    // Consecutive numbers from firstItem; each is stored on its item and matches the item's
    // position in m_items.
    int number = firstItem;
    for (const FolderNode& folder : folders) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(folder.shown));
        item->setData(0, kItemRole, number++);
        item->setIcon(0, ImageIcon(folder.image, folder.selectedImage));
        // Every folder may have subfolders until a look inside finds none.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        items.push_back(item);
        m_items.push_back(item);
    }
    // kTopLevel means the tree's invisible root; any other parent number is an index into m_items.
    QTreeWidgetItem* under = parent == FolderPickerLogic::kTopLevel
                                 ? m_tree->invisibleRootItem()
                                 : m_items[static_cast<std::size_t>(parent)];
    under->addChildren(items);
}

// Removes the expand arrow once a look inside has found no subfolders.
void CFolderPickerDialog::ShowNoSubfolders(int item) {
    m_items[static_cast<std::size_t>(item)]->setChildIndicatorPolicy(
        QTreeWidgetItem::DontShowIndicator);
}

void CFolderPickerDialog::Expand(int item) {
    m_tree->expandItem(m_items[static_cast<std::size_t>(item)]);
}

void CFolderPickerDialog::Select(int item) {
    m_tree->setCurrentItem(m_items[static_cast<std::size_t>(item)]);
}

// Override cursors stack, so each ShowBusy(true) needs a matching ShowBusy(false) to restore the
// cursor.
void CFolderPickerDialog::ShowBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QIcon CFolderPickerDialog::ImageIcon(int image, int selectedImage) const {
    QIcon icon;
    // An image number outside the strip gives an empty icon.
    if (image < 0 || image >= static_cast<int>(m_imageList.size())) return icon;
    icon.addPixmap(m_imageList[static_cast<std::size_t>(image)], QIcon::Normal);
    // Given explicitly, so the style does not tint the selected image.
    icon.addPixmap(m_imageList[static_cast<std::size_t>(selectedImage)], QIcon::Selected);
    return icon;
}

void CFolderPickerDialog::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    // An empty selection is reported as nothing; otherwise the first selected item's number is
    // reported.
    m_logic.SelectionChanged(selected.isEmpty()
                                 ? std::nullopt
                                 : std::optional(selected.first()->data(0, kItemRole).toInt()));
}

}  // namespace kelvex
