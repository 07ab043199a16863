#include "dialogs/FolderPickerLogic.h"

#include <algorithm>
#include <memory>

#include "dialogs/CaselessText.h"
#include "dialogs/IDialogView.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathSeparators.h"

namespace kelvex {

namespace {

// Images of the strip by index; a root shows the image of its drive type.
constexpr int kOpenFolderImage = 0;
constexpr int kClosedFolderImage = 1;

FolderNode MakeNode(std::string name, int image, int selectedImage) {
    std::string shown = PrettifyName(name);
    return {std::move(name), std::move(shown), image, selectedImage};
}

// The tree's order: shown texts ignoring letter case; names that look alike keep a fixed
// order by their real spelling.
std::vector<FolderNode> Sorted(std::vector<FolderNode> nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const FolderNode& a, const FolderNode& b) {
        const int order = CompareCaseless(a.shown, b.shown);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return nodes;
}

}  // namespace

std::string PrettifyName(std::string_view name) {
    const bool hasLowerCase =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (hasLowerCase) return std::string(name);
    return WithFirstCharacterUpper(ToLowerCase(name));
}

std::vector<FolderNode> RootFolderNodes(std::vector<RootFolder> roots) {
    std::vector<FolderNode> nodes;
    for (RootFolder& root : roots) {
        if (root.path.size() > 1 && root.path.back() == kPathSeparator) root.path.pop_back();
        const int image = static_cast<int>(root.type);
        nodes.push_back(MakeNode(std::move(root.path), image, image));
    }
    return Sorted(std::move(nodes));
}

std::vector<FolderNode> SubfolderNodes(const std::string& path) {
    std::vector<DirEntry> entries;
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(path);
    if (!directory || !directory->List(entries)) return {};
    std::vector<FolderNode> nodes;
    for (DirEntry& entry : entries) {
        if (entry.IsDirectoryLike()) {
            nodes.push_back(MakeNode(std::move(entry.name), kClosedFolderImage, kOpenFolderImage));
        }
    }
    return Sorted(std::move(nodes));
}

std::vector<std::string> InitialPathSteps(const std::string& path) {
    // The pieces between separators, the piece after the last one included (empty when the
    // path ends in one). An empty path has one empty piece.
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (;;) {
        const std::size_t separator = path.find_first_of(kPathSeparators, start);
        steps.push_back(path.substr(start, separator - start));
        if (separator == std::string::npos) break;
        start = separator + 1;
    }
    // An absolute path starts with an empty piece: the root folder.
    if (!path.empty() && steps.front().empty()) steps.front().push_back(kPathSeparator);
    return steps;
}

std::optional<std::size_t> FindFolder(const std::vector<std::string>& names,
                                      std::string_view step) {
    // Letter case is ignored, but where both spellings exist the exact one is meant.
    const auto exact = std::find(names.begin(), names.end(), step);
    if (exact != names.end()) return static_cast<std::size_t>(exact - names.begin());
    const auto caseless = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return CompareCaseless(name, step) == 0;
    });
    if (caseless != names.end()) return static_cast<std::size_t>(caseless - names.begin());
    return std::nullopt;
}

std::string FolderPath(const std::vector<std::string>& namesFromRoot) {
    std::string path;
    for (const std::string& name : namesFromRoot) {
        path += name;
        if (!name.ends_with(kPathSeparator)) path += kPathSeparator;
    }
    return path;
}

FolderPickerLogic::FolderPickerLogic(IDialogView& view, IFolderTree& tree, RootSource roots)
    : m_view(view), m_tree(tree), m_roots(std::move(roots)) {}

void FolderPickerLogic::Open() {
    AddItems(kTopLevel, RootFolderNodes(m_roots ? m_roots() : std::vector<RootFolder>{}));
    int parent = kTopLevel;
    // A step that names no folder is passed over: the next one is looked for on the same level.
    for (const std::string& step : InitialPathSteps(m_initialPath)) {
        const std::vector<int> children = ChildrenOf(parent);
        std::vector<std::string> names;
        for (const int child : children) names.push_back(m_items[child].name);
        if (const std::optional<std::size_t> found = FindFolder(names, step)) {
            parent = children[*found];
            Expanding(parent);
            m_tree.Expand(parent);
        }
    }
}

void FolderPickerLogic::Handle(int id, ControlEvent event, int /*steps*/) {
    if (event == ControlEvent::Enter || (event == ControlEvent::Clicked && id == kOkId)) {
        // Enter reaches the default button even while it is disabled.
        if (m_selected) m_view.End(true);
    } else if (event == ControlEvent::Clicked && id == kCancelId) {
        m_view.End(false);
    }
}

void FolderPickerLogic::Expanding(int item) {
    if (!m_items[item].listed) {
        m_items[item].listed = true;
        m_tree.ShowBusy(true);
        const std::vector<FolderNode> subfolders = SubfolderNodes(ItemPath(item));
        AddItems(item, subfolders);
        if (subfolders.empty()) m_tree.ShowNoSubfolders(item);
        m_tree.ShowBusy(false);
    }
    if (m_selected != item) m_tree.Select(item);
}

void FolderPickerLogic::SelectionChanged(std::optional<int> item) {
    m_selected = item;
    m_view.SetEnabled(kOkId, item.has_value());
    m_view.SetText(kPathLabelId, Chosen());
}

std::string FolderPickerLogic::Chosen() const {
    return m_selected ? ItemPath(*m_selected) : std::string();
}

void FolderPickerLogic::AddItems(int parent, const std::vector<FolderNode>& folders) {
    const int first = static_cast<int>(m_items.size());
    for (const FolderNode& folder : folders) m_items.push_back({folder.name, parent});
    m_tree.AddItems(parent, first, folders);
}

std::vector<int> FolderPickerLogic::ChildrenOf(int parent) const {
    std::vector<int> children;
    for (std::size_t item = 0; item < m_items.size(); ++item) {
        if (m_items[item].parent == parent) children.push_back(static_cast<int>(item));
    }
    return children;
}

std::string FolderPickerLogic::ItemPath(int item) const {
    std::vector<std::string> names;
    for (; item != kTopLevel; item = m_items[item].parent) {
        names.insert(names.begin(), m_items[item].name);
    }
    return FolderPath(names);
}

}  // namespace kelvex
