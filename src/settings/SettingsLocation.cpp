/*
 * Finds the settings path under the profile folder. It creates the folder only when it is missing,
 * and refuses a link, a non-folder or an unusable folder with a message ending in the not-saved
 * note. The overload taking a profile and a probe lets tests stand in for the disk.
 */
#include "settings/SettingsLocation.h"

#include <utility>

#include "platform/files/PathSeparators.h"
#include "platform/process/ProfileFolder.h"

namespace kelvex {
namespace {

constexpr std::string_view kNotSavedText =
    "\nThe settings start from the defaults and are not saved.";

// Only the first "%s" takes the folder; a text without one shows no folder.
std::string Refusal(std::string_view what, const std::string& folder = {}) {
    std::string text(what);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, folder);
    }
    text += kNotSavedText;
    return text;
}

}  // namespace

SettingsFileLocation LocateSettingsFile(std::string fileName) {
    return LocateSettingsFile(std::move(fileName), ProfileFolder(), ProbeDirectory);
}

SettingsFileLocation LocateSettingsFile(std::string fileName,
                                        const std::optional<std::string>& profile,
                                        const DirectoryStateProbe& probe) {
    // An empty profile is refused like an unset one; otherwise the folder would be the separator
    // followed by the folder name, a path from the root.
    if (!profile || profile->empty()) {
        return {{}, Refusal("No user profile folder is set, so the settings have no folder.")};
    }
    std::string folder = *profile + kPathSeparator;
    folder += kSettingsFolderName;

    DirectoryState state = probe(folder);
    // Only a missing folder is made: whatever else stands there stays as it is.
    if (state == DirectoryState::Missing) {
        // The callback reports whether a path probes as Usable.
        EnsureDirectory(folder, [&probe](const std::string& path) {
            return probe(path) == DirectoryState::Usable;
        });
        // Whatever making the folder returned, the decision rests on the folder's state probed
        // afterwards.
        state = probe(folder);
    }
    switch (state) {
        case DirectoryState::Usable:
            return {folder + kPathSeparator + fileName, {}};
        case DirectoryState::Link:
            return {{},
                    Refusal("The settings folder\n%s\nis a link or junction, not a plain folder.",
                            folder)};
        case DirectoryState::NotADirectory:
            return {{}, Refusal("The settings folder\n%s\nis not a folder.", folder)};
        // A folder still missing after the attempt gets the same "cannot be made or written"
        // refusal as an unusable one.
        case DirectoryState::Missing:
        case DirectoryState::Unusable:
            break;
    }
    return {{}, Refusal("The settings folder\n%s\ncannot be made or written.", folder)};
}

}  // namespace kelvex
