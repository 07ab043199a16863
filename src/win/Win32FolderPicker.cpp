/*
 * Puts FolderPickerLogic's tree of folders on a native tree-view control. The logic calls back
 * through IFolderTree with its own item numbers, and this class keeps the tree's handle for each
 * number in m_items. It also stores each number in the item's lParam, so the tree's expand and
 * selection notifications can be turned back into numbers for the logic. OnInitDialog must run
 * first: it finds the tree, gives it its image strip, routes the dialog to the logic and only then
 * opens it. The image list belongs to this window and is destroyed with it.
 */
#include "win/Win32FolderPicker.h"

#include "dialogs/Pictures.h"
#include "platform/windows/LogicalDrives.h"
#include "platform/windows/WideText.h"
#include "win/ArtworkScale.h"

namespace kelvex {
namespace {

constexpr COLORREF kImageMask = ColorRef(palette::kFolderImagesTransparent);

}  // namespace

Win32FolderPicker::Win32FolderPicker(std::string initialPath)
    : Win32Dialog(kFolderPickerTemplate), m_logic(View(), *this, &ListLogicalDrives) {
    m_logic.SetInitialPath(std::move(initialPath));
}

Win32FolderPicker::~Win32FolderPicker() {
    if (m_images != nullptr) ::ImageList_Destroy(m_images);  // a tree does not own its list
}

void Win32FolderPicker::OnInitDialog() {
    UseColors(Colors::PanelWithFields);
    m_tree = Control(FolderPickerLogic::kTreeId);
    // The strip in the size built for the screen's resolution, its images one by one.
    const int scale = ArtworkScaleForDpi(Dpi());
    // Each image is as wide as kFolderImageWidth scaled by the same percentage as the strip. The
    // list grows by one when full, and the pixels of kImageMask become transparent.
    m_images = ::ImageList_LoadImageW(
        ::GetModuleHandleW(nullptr),
        MAKEINTRESOURCEW(ArtworkResourceId(kFolderImagesBitmap, scale)),
        ScaleByPercent(kFolderImageWidth, scale), 1, kImageMask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    TreeView_SetImageList(m_tree, m_images, TVSIL_NORMAL);
    UseLogic(m_logic);
    // Called last, since opening adds the tree's items and these need the tree and its images in
    // place.
    m_logic.Open();
}

void Win32FolderPicker::AddItems(int parent, int firstItem,
                                 const std::vector<FolderNode>& folders) {
    // Each folder gets the next number and its handle is appended to m_items, so a number only
    // indexes m_items when firstItem equals the count already added. For example, three drives
    // added at 0 become numbers 0 to 2 in m_items[0..2]. `parent` must be an item added earlier,
    // or kTopLevel.
    int number = firstItem;
    for (const FolderNode& folder : folders) {
        std::wstring text = WidenForDisplay(folder.shown);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent == FolderPickerLogic::kTopLevel
                             ? TVI_ROOT
                             : m_items[static_cast<std::size_t>(parent)];
        insert.hInsertAfter = TVI_LAST;  // the logic gives the tree's order
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
        insert.item.pszText = text.data();
        insert.item.iImage = folder.image;
        insert.item.iSelectedImage = folder.selectedImage;
        insert.item.cChildren = 1;  // every folder shows an expand button until it is opened
        insert.item.lParam = number++;
        m_items.push_back(TreeView_InsertItem(m_tree, &insert));
    }
}

// Setting cChildren to 0 takes away the expand button that every item starts with.
void Win32FolderPicker::ShowNoSubfolders(int item) {
    TVITEMW state{};
    state.mask = TVIF_HANDLE | TVIF_CHILDREN;
    state.hItem = m_items[static_cast<std::size_t>(item)];
    state.cChildren = 0;
    TreeView_SetItem(m_tree, &state);
}

void Win32FolderPicker::Expand(int item) {
    TreeView_Expand(m_tree, m_items[static_cast<std::size_t>(item)], TVE_EXPAND);
}

void Win32FolderPicker::Select(int item) {
    TreeView_SelectItem(m_tree, m_items[static_cast<std::size_t>(item)]);
}

// The cursor in use is kept when busy begins and put back when it ends.
void Win32FolderPicker::ShowBusy(bool busy) {
    if (busy) {
        m_cursorBeforeBusy = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    } else {
        ::SetCursor(m_cursorBeforeBusy);
    }
}

bool Win32FolderPicker::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom != FolderPickerLogic::kTreeId) return false;
    // Both handled codes send an NMTREEVIEWW, whose itemNew carries the item's lParam, which is
    // the logic's number.
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    const auto item = static_cast<int>(change.itemNew.lParam);
    // TVN_ITEMEXPANDING also arrives for collapsing; only an expansion is passed on.
    if (header.code == TVN_ITEMEXPANDINGW && (change.action & TVE_EXPAND) != 0) {
        m_logic.Expanding(item);
    } else if (header.code == TVN_SELCHANGEDW) {
        // itemNew.hItem is null when the selection is cleared, and the logic then gets no item.
        m_logic.SelectionChanged(change.itemNew.hItem != nullptr ? std::optional(item)
                                                                 : std::nullopt);
    } else {
        return false;
    }
    // For TVN_ITEMEXPANDING, FALSE lets the expansion go ahead.
    result = FALSE;  // nothing is refused
    return true;
}

}  // namespace kelvex
