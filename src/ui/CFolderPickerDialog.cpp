#include "ui/CFolderPickerDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "platform/FileSystem.h"
#include "ui/Artwork.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogColors.h"
#include "ui/controls/CImageButton.h"

namespace kelvex {
namespace {

constexpr int kPathLabelId = 1016;
constexpr int kTreeId = 1001;

// Images of the strip by index.
constexpr int kOpenFolderImage = 0;
constexpr int kClosedFolderImage = 1;
constexpr int kImageCount = 15;
constexpr int kFolderImageHeight = 16;

// The real name of an item's folder as the system spells it (a root item: its whole path).
constexpr int kNameRole = Qt::UserRole;

std::string ItemName(const QTreeWidgetItem* item) {
    return item->data(0, kNameRole).toByteArray().toStdString();
}

QString DisplayName(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

// The tree's order: shown texts ignoring letter case; names that look alike keep a fixed
// order by their real spelling.
bool SortsBefore(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    const int order = QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : ItemName(a) < ItemName(b);
}

// The pieces of a path between slashes, the piece after the last slash included (empty when
// the path ends in one). An empty path has one empty piece.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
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

    m_pathLabel = ControlAs<QLabel>(this, kPathLabelId);
    m_tree = ControlAs<QTreeWidget>(this, kTreeId);
    QPalette treeColors = m_tree->palette();
    treeColors.setColor(QPalette::Base, Qt::white);
    treeColors.setColor(QPalette::Text, Qt::black);
    m_tree->setPalette(treeColors);
    m_tree->setIconSize(QSize(kFolderImageWidth, kFolderImageHeight));
    m_tree->setUniformRowHeights(true);
    // Long names widen the tree's one column and bring a horizontal scroll bar instead of
    // being cut short.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    m_imageList = LoadImageList();

    if (CImageButton* ok = CImageButton::Attach(this, kIdOk)) {
        ok->UseTextSetUp();
        ok->setEnabled(false);
        connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
        m_ok = ok;
    }
    if (CImageButton* cancel = CImageButton::Attach(this, kIdCancel)) {
        cancel->UseTextSetUp();
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    }

    connect(m_tree, &QTreeWidget::itemExpanded, this, &CFolderPickerDialog::OnItemExpanded);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this,
            &CFolderPickerDialog::OnSelectionChanged);
}

void CFolderPickerDialog::SetInitialPath(const std::string& path) { m_initialPath = path; }

std::string CFolderPickerDialog::GetChosenPath() const { return m_initialPath; }

QString CFolderPickerDialog::PrettifyName(const QString& name) {
    const bool hasLowerCase = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z');
    });
    if (hasLowerCase || name.isEmpty()) return name;
    QString pretty = name.toLower();
    pretty[0] = pretty[0].toUpper();
    return pretty;
}

void CFolderPickerDialog::done(int result) {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    m_initialPath = selected.isEmpty() ? std::string() : GetItemPath(selected.first());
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
    QList<QTreeWidgetItem*> roots;
    for (const RootFolder& root :
         ListRootFolders(m_mounts ? m_mounts() : std::vector<MountPoint>{})) {
        const int image = static_cast<int>(root.type);
        roots.push_back(MakeTreeItem(root.path, image, image));
    }
    AddSorted(m_tree->invisibleRootItem(), roots);
}

void CFolderPickerDialog::ExpandAlongInitialPath() {
    QTreeWidgetItem* parent = m_tree->invisibleRootItem();
    const std::vector<std::string> parts = PathParts(m_initialPath);
    for (std::size_t n = 0; n < parts.size(); ++n) {
        // An absolute path starts with an empty piece: the root folder.
        const bool isRoot = n == 0 && parts[n].empty() && !m_initialPath.empty();
        if (QTreeWidgetItem* match = FindChild(parent, isRoot ? "/" : parts[n])) {
            parent = match;
            m_tree->expandItem(match);
        }
    }
}

QTreeWidgetItem* CFolderPickerDialog::MakeTreeItem(const std::string& name, int image,
                                                   int selectedImage) const {
    auto* item = new QTreeWidgetItem;
    item->setText(0, PrettifyName(DisplayName(name)));
    item->setData(0, kNameRole, QByteArray::fromStdString(name));
    item->setIcon(0, ImageIcon(image, selectedImage));
    // Every folder may have subfolders until a look inside finds none.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void CFolderPickerDialog::AddSorted(QTreeWidgetItem* parent, QList<QTreeWidgetItem*> items) const {
    // Sorted once and added together: the order of sorted insertion one by one, without its
    // cost in folders of many thousand entries. `parent` has no children yet.
    std::stable_sort(items.begin(), items.end(), SortsBefore);
    parent->addChildren(items);
}

QTreeWidgetItem* CFolderPickerDialog::FindChild(QTreeWidgetItem* parent,
                                                const std::string& name) const {
    // Letter case is ignored, but where both spellings exist the exact one is meant.
    QTreeWidgetItem* caseless = nullptr;
    const QString wanted = DisplayName(name);
    for (int index = 0; index < parent->childCount(); ++index) {
        QTreeWidgetItem* child = parent->child(index);
        if (ItemName(child) == name) return child;
        if (caseless == nullptr &&
            QString::compare(DisplayName(ItemName(child)), wanted, Qt::CaseInsensitive) == 0) {
            caseless = child;
        }
    }
    return caseless;
}

bool CFolderPickerDialog::FillChildren(QTreeWidgetItem* item) {
    std::vector<DirEntry> entries;
    const std::unique_ptr<IDirectory> directory =
        SystemFileSystem().OpenDirectory(GetItemPath(item));
    if (!directory || !directory->List(entries)) entries.clear();

    QList<QTreeWidgetItem*> children;
    for (const DirEntry& entry : entries) {
        if (entry.IsDirectoryLike()) {
            children.push_back(MakeTreeItem(entry.name, kClosedFolderImage, kOpenFolderImage));
        }
    }
    AddSorted(item, children);
    if (children.isEmpty()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    return !children.isEmpty();
}

std::string CFolderPickerDialog::GetItemPath(const QTreeWidgetItem* item) const {
    std::string path;
    for (; item != nullptr; item = item->parent()) {
        std::string name = ItemName(item);
        if (!name.ends_with('/')) name += '/';
        path.insert(0, name);
    }
    return path;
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
        FillChildren(item);
        if (!item->isSelected()) m_tree->setCurrentItem(item);
    }
}

void CFolderPickerDialog::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (m_ok != nullptr) m_ok->setEnabled(!selected.isEmpty());
    m_pathLabel->setText(selected.isEmpty() ? QString()
                                            : QFile::decodeName(QByteArray::fromStdString(
                                                  GetItemPath(selected.first()))));
}

}  // namespace kelvex
