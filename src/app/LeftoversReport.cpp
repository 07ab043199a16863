/*
 * Turns what a run left undone into text. FailureText names each failure reason, and some of its
 * words come from kWords, so they follow the platform. LeftoversText writes a files section and
 * then a folders section, each a count line followed by the quoted paths from AddPaths.
 * ResultBoxText appends that to a box's result after a blank line, capped at kPathsInABox paths of
 * each kind.
 */
#include "app/LeftoversReport.h"

#include <algorithm>
#include <vector>

#include "app/PlanListing.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

// The count stays in the heading, as in "1 file could not be removed:".
std::string Files(int count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

// Folders carries its whole heading, including the colon that comes before the path lines.
std::string Folders(int count) {
    return count == 1
               ? "1 folder could not be read; nothing in it was touched:"
               : std::to_string(count) + " folders could not be read; nothing in them was touched:";
}

// Lists the first `shown` kept paths, then one tail line for the rest of `count`, which may be
// larger than kept.size(); for example, count 14 with 10 kept and shown 10 gives ten lines and "…
// and 4 more".
void AddPaths(std::string& text, const std::vector<Leftover>& kept, int count,
              const std::string& top, std::size_t shown, std::string_view more, UserShell shell) {
    const std::size_t listed = std::min(kept.size(), shown);
    for (std::size_t i = 0; i < listed; ++i) {
        text += "\n  " + QuotedFor(shell, PathUnder(top, kept[i].path, shell)) + "  (" +
                FailureText(kept[i].failure) + ")";
    }
    if (static_cast<std::size_t>(count) > listed) {
        text += "\n  " + std::string(more) + " and " +
                std::to_string(static_cast<std::size_t>(count) - listed) + " more";
    }
}

}  // namespace

std::string FailureText(Failure failure) {
    switch (failure) {
        case Failure::None:
            return "done";
        case Failure::PermissionDenied:
            return "permission denied";
        case Failure::ReadOnlyFileSystem:
            return "read-only file system";
        case Failure::NoTrash:
            return kWords.noTrash;
        case Failure::TrashRefused:
            return kWords.trashRefused;
        case Failure::TrashOnAnotherMount:
            return kWords.trashElsewhere;
        case Failure::NameTooLong:
            return "name too long";
        case Failure::PathTooLongForTrash:
            return kWords.pathTooLong;
        case Failure::DiskFull:
            return "disk full";
        case Failure::ChangedSincePreview:
            return "changed since the preview";
        case Failure::Gone:
            return "no longer there";
        case Failure::InUse:
            return "in use";
        case Failure::NameNotTaken:
            return kWords.nameNotTaken;
        case Failure::FolderNotTaken:
            return kWords.folderNotTaken;
        case Failure::NotAFile:
            return "not a plain file";
        case Failure::Other:
            break;
    }
    // Failure::Other, and any value outside the listed cases, leaves the switch and gets this
    // text.
    return "system error";
}

std::string LeftoversText(const Leftovers& leftovers, const std::string& top, bool toTrash,
                          std::size_t shown, std::string_view more, UserShell shell) {
    std::string text;
    if (leftovers.filesStayed > 0) {
        text = Files(leftovers.filesStayed) +
               (toTrash ? " could not be moved to " + std::string(kWords.trash) + ":"
                        : std::string(" could not be removed:"));
        AddPaths(text, leftovers.files, leftovers.filesStayed, top, shown, more, shell);
    }
    if (leftovers.directoriesUnread > 0) {
        // The folders section starts on a new line only when a files section came before it, so
        // the text never begins with a line feed.
        if (!text.empty()) text += '\n';
        text += Folders(leftovers.directoriesUnread);
        AddPaths(text, leftovers.directories, leftovers.directoriesUnread, top, shown, more, shell);
    }
    return text;
}

std::string ResultBoxText(std::string result, const Leftovers& leftovers, const std::string& top,
                          bool toTrash) {
    // With nothing left over, the result comes back unchanged, with no trailing blank line.
    if (!leftovers.Any()) return result;
    return result + "\n\n" + LeftoversText(leftovers, top, toTrash, kPathsInABox, "\u2026");
}

}  // namespace kelvex
