/*
 * Has no home trash identity on Windows. It lists a folder and its parents by converting the path
 * with SystemPath and Narrow, then trimming the text one backslash component at a time down to the
 * root that RootLength measures.
 */
#include "platform/trash/TrashFolders.h"

#include <algorithm>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

// Where the root of a long-form path ends: after "\\?\C:\" or "\\?\UNC\server\share\".
std::size_t RootLength(const std::string& path) {
    constexpr std::string_view kUnc = "\\\\?\\UNC\\";
    // The drive root "\\?\C:\" is seven bytes long.
    if (!path.starts_with(kUnc)) return std::min<std::size_t>(path.size(), 7);
    const std::size_t server = path.find('\\', kUnc.size());
    const std::size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    // "\\?\UNC\srv\sh\a" finds the server's backslash at 11 and the share's at 14, so the root is
    // its first 15 bytes.
    return share == std::string::npos ? path.size() : share + 1;
}

}  // namespace

std::optional<FileIdentity> HomeTrashIdentity() { return std::nullopt; }

std::vector<std::string> FolderAndItsParents(const std::string& path) {
    const std::optional<std::wstring> wide = SystemPath(path);
    const std::optional<std::string> full = wide ? Narrow(*wide) : std::nullopt;
    if (!full) return {};
    std::string folder = *full;
    while (folder.size() > 7 && folder.back() == '\\') folder.pop_back();
    const std::size_t root = RootLength(folder);
    std::vector<std::string> folders;
    while (folder.size() > root) {
        folders.push_back(folder);
        // "\\?\C:\a\b" is cut after its last backslash to "\\?\C:\a\" and loses that backslash,
        // giving "\\?\C:\a". It then becomes "\\?\C:\", which ends the loop and is added last.
        folder.resize(std::max(folder.find_last_of('\\'), root - 1) + 1);
        if (folder.size() > root) folder.pop_back();
    }
    folders.push_back(folder);
    return folders;
}

}  // namespace kelvex
