/*
 * The Windows side of the folder context-menu entry, kept as two registry keys named in
 * ExplorerVerb.h and handled through CRegistryKey. Adding first checks that the program file
 * exists and shows a stop message naming it when it does not. It then writes the verb's menu text
 * and flags, then the command that purges the chosen folder. A failed write deletes both keys
 * again, and removing deletes the command key before the verb key and reports the result.
 */
#include "settings/ExplorerVerb.h"
#include "settings/ShellEntry.h"

#include <windows.h>

#include "platform/process/ApplicationName.h"
#include "platform/process/ProgramPath.h"
#include "platform/text/PlatformWords.h"
#include "platform/windows/CRegistryKey.h"
#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

// True only for an existing path that is not a directory; a path SystemPath cannot convert counts
// as absent.
bool IsFile(const std::string& path) {
    const std::optional<std::wstring> full = SystemPath(path);
    if (!full) return false;
    const DWORD attributes = ::GetFileAttributesW(full->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path comes
// back; "C:\bin\kelvex.exe" gives "kelvex.exe".
std::string FileNameOf(const std::string& path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

void Show(IMessageSink& messages, std::string text, MessageIcon icon, const void* owner) {
    messages.ShowMessage(MessageRequest{ApplicationName(), std::move(text), icon, owner});
}

bool RemoveKeys(CRegistryKey& registry) {
    return registry.DeleteKey(std::string(kExplorerCommandKey)) &&
           registry.DeleteKey(std::string(kExplorerVerbKey));
}

}  // namespace

// The program path and %1 are both quoted, so a space in either stays within one argument.
std::string ExplorerCommand(std::string_view programPath) {
    return "\"" + std::string(programPath) + "\" purge /N:1 /D:0 /G \"%1\"";
}

// Only the verb key is tested; the command key under it is not checked.
bool IsShellEntryPresent() {
    CRegistryKey registry;
    return registry.Open(std::string(kExplorerVerbKey), false);
}

bool AddShellEntry(IMessageSink& messages, const void* owner) {
    return AddShellEntryFor(ProgramPath().value_or(""), messages, owner);
}

bool AddShellEntryFor(const std::string& programPath, IMessageSink& messages, const void* owner) {
    if (!IsFile(programPath)) {
        std::string text(kFileNotFoundText);
        text.replace(text.find("%1"), 2,
                     programPath.empty() ? ApplicationName() : FileNameOf(programPath));
        Show(messages, std::move(text), MessageIcon::Stop, owner);
        return false;
    }
    CRegistryKey registry;
    // The writes stop at the first failure, and the verb key's unnamed value holds the menu text.
    const bool written = registry.Open(std::string(kExplorerVerbKey), true) &&
                         registry.WriteString("", std::string(kShellEntryMenuText)) &&
                         registry.WriteDword("EditFlags", 1) &&
                         registry.Open(std::string(kExplorerCommandKey), true) &&
                         registry.WriteString("", ExplorerCommand(programPath));
    if (!written) {
        // Half an entry would show a menu item that runs nothing, or the wrong thing.
        RemoveKeys(registry);
        return false;
    }
    Show(messages, std::string(kWords.shellEntryAdded), MessageIcon::Exclamation, owner);
    return true;
}

bool RemoveShellEntry(IMessageSink& messages, const void* owner) {
    CRegistryKey registry;
    const bool removed = RemoveKeys(registry);
    Show(messages, std::string(removed ? kWords.shellEntryRemoved : kShellEntryNotRemovedText),
         MessageIcon::Exclamation, owner);
    return removed;
}

}  // namespace kelvex
