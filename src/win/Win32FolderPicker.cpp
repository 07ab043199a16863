#include "win/Win32FolderPicker.h"

#include "dialogs/FolderPickerIds.h"
#include "dialogs/FolderPickerLogic.h"
#include "dialogs/Pictures.h"
#include "platform/LogicalDrives.h"
#include "platform/WideText.h"
#include "win/ArtworkScale.h"

namespace kelvex {
namespace {

constexpr COLORREF kImageMask = ColorRef(palette::kFolderImagesTransparent);

}  // namespace

Win32FolderPicker::Win32FolderPicker(std::string initialPath)
    : Win32Dialog(kFolderPickerTemplate), m_initialPath(std::move(initialPath)) {}

Win32FolderPicker::~Win32FolderPicker() {
    if (m_images != nullptr) ::ImageList_Destroy(m_images);  // a tree does not own its list
}

void Win32FolderPicker::OnInitDialog() {
    UseColors(Colors::PanelWithFields);
    m_tree = Control(FolderPickerIds::kTreeId);
    // The strip in the size built for the screen's resolution, its images one by one.
    const int scale = ArtworkScaleForDpi(Dpi());
    m_images = ::ImageList_LoadImageW(
        ::GetModuleHandleW(nullptr),
        MAKEINTRESOURCEW(ArtworkResourceId(kFolderImagesBitmap, scale)),
        ScaleByPercent(kFolderImageWidth, scale), 1, kImageMask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    TreeView_SetImageList(m_tree, m_images, TVSIL_NORMAL);
    for (const FolderNode& root : RootFolderNodes(ListLogicalDrives())) AddItem(TVI_ROOT, root);
    // A step that names no folder is passed over: the next is looked for on the same level.
    HTREEITEM parent = TVI_ROOT;
    for (const std::string& step : InitialPathSteps(m_initialPath)) {
        std::vector<std::string> names;
        const std::vector<HTREEITEM> children = Children(parent, names);
        if (const std::optional<std::size_t> found = FindFolder(names, step)) {
            parent = children[*found];
            Expanding(parent);
            TreeView_Expand(m_tree, parent, TVE_EXPAND);
        }
    }
}

HTREEITEM Win32FolderPicker::AddItem(HTREEITEM parent, const FolderNode& node) {
    std::wstring text = WidenForDisplay(node.shown);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;  // the logic gives the tree's order
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    insert.item.pszText = text.data();
    insert.item.iImage = node.image;
    insert.item.iSelectedImage = node.selectedImage;
    insert.item.cChildren = 1;  // every folder shows an expand button until it is opened
    const HTREEITEM item = TreeView_InsertItem(m_tree, &insert);
    if (item != nullptr) m_names[item] = node.name;
    return item;
}

std::vector<HTREEITEM> Win32FolderPicker::Children(HTREEITEM parent,
                                                   std::vector<std::string>& names) const {
    std::vector<HTREEITEM> children;
    HTREEITEM child =
        parent == TVI_ROOT ? TreeView_GetRoot(m_tree) : TreeView_GetChild(m_tree, parent);
    for (; child != nullptr; child = TreeView_GetNextSibling(m_tree, child)) {
        children.push_back(child);
        names.push_back(m_names.at(child));
    }
    return children;
}

std::string Win32FolderPicker::ItemPath(HTREEITEM item) const {
    std::vector<std::string> names;
    for (; item != nullptr; item = TreeView_GetParent(m_tree, item)) {
        names.insert(names.begin(), m_names.at(item));
    }
    return FolderPath(names);
}

// An item opening for the first time gets its subfolders, or loses its expand button when it
// has none; either way it becomes the selected item.
void Win32FolderPicker::Expanding(HTREEITEM item) {
    if (m_filled.insert(item).second) {
        const HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        const std::vector<FolderNode> subfolders = SubfolderNodes(ItemPath(item));
        for (const FolderNode& subfolder : subfolders) AddItem(item, subfolder);
        if (subfolders.empty()) {
            TVITEMW state{};
            state.mask = TVIF_HANDLE | TVIF_CHILDREN;
            state.hItem = item;
            state.cChildren = 0;
            TreeView_SetItem(m_tree, &state);
        }
        ::SetCursor(previous);
    }
    if (TreeView_GetSelection(m_tree) != item) TreeView_SelectItem(m_tree, item);
}

void Win32FolderPicker::Selected(HTREEITEM item) {
    ::EnableWindow(Control(FolderPickerIds::kOkId), item != nullptr);
    View().SetText(FolderPickerIds::kPathLabelId, item != nullptr ? ItemPath(item) : std::string());
}

bool Win32FolderPicker::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom != FolderPickerIds::kTreeId) return false;
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    if (header.code == TVN_ITEMEXPANDINGW && (change.action & TVE_EXPAND) != 0) {
        Expanding(change.itemNew.hItem);
    } else if (header.code == TVN_SELCHANGEDW) {
        Selected(change.itemNew.hItem);
    } else {
        return false;
    }
    result = FALSE;  // nothing is refused
    return true;
}

bool Win32FolderPicker::OnCommand(int id, int code) {
    if (id != FolderPickerIds::kOkId || code != BN_CLICKED) return false;
    // Enter reaches the default button even while it is disabled.
    const HTREEITEM selected = TreeView_GetSelection(m_tree);
    if (selected == nullptr) return true;
    m_chosen = ItemPath(selected);
    End(true);
    return true;
}

}  // namespace kelvex
