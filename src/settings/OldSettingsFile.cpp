#include "settings/OldSettingsFile.h"

#include <memory>
#include <optional>

#include "platform/files/FileSystem.h"
#include "platform/files/PathSeparators.h"
#include "platform/files/WriteAccess.h"

namespace kelvex {
namespace {

std::string OldName(const std::string& name, int number) {
    return name + ".old" + (number == 1 ? std::string() : "." + std::to_string(number));
}

}  // namespace

SetAside SetAsideAsOld(const std::string& path) {
    const std::size_t slash = path.find_last_of(kPathSeparators);
    if (path.empty() || slash == std::string::npos || slash + 1 == path.size()) return {};
    const std::string folder = path.substr(0, slash + 1);
    const std::string name = path.substr(slash + 1);
    const std::unique_ptr<IDirectory> directory = SystemFileSystem().OpenDirectory(folder);
    if (!directory) {
        // A folder that cannot be opened holds nothing to keep unless the file is seen there.
        if (WriteAccessOf(path) == WriteAccess::Absent) return {};
        return {SetAside::Outcome::NotKept, {}};
    }
    const std::optional<EntryFacts> facts = directory->Facts(name);
    if (!facts || facts->size == 0) return {};

    for (int number = 1; number <= kMaxOldSettingsFiles; ++number) {
        const std::string oldName = OldName(name, number);
        if (directory->RenameNoReplace(name, oldName)) {
            return {SetAside::Outcome::Kept, folder + oldName};
        }
        // Only a name already taken sends it on to the next one.
        if (!directory->Facts(oldName)) break;
    }
    return {SetAside::Outcome::NotKept, {}};
}

}  // namespace kelvex
