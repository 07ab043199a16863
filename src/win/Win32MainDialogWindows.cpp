/*
 * Carries out the main window's dialog requests with native dialogs, each built on the stack and
 * run modally over its owner. The owner arrives as an opaque pointer and is turned back into an
 * HWND. Results come from each dialog's RunModal, or from the picker's choice for a folder.
 */
#include "win/Win32MainDialogWindows.h"

#include <windows.h>

#include "dialogs/AboutTexts.h"
#include "win/Win32FolderPicker.h"
#include "win/Win32LinkLabel.h"
#include "win/Win32PreviewWindow.h"
#include "win/Win32SettingsDialog.h"
#include "win/Win32SmallDialogs.h"

namespace kelvex {
namespace {

HWND OwnerWindow(const void* owner) { return static_cast<HWND>(const_cast<void*>(owner)); }

}  // namespace

std::optional<std::string> Win32MainDialogWindows::PickFolder(const void* owner,
                                                              const std::string& initialPath) {
    Win32FolderPicker picker(initialPath);
    // Nothing is returned when the picker was not confirmed.
    if (!picker.RunModal(OwnerWindow(owner))) return std::nullopt;
    return picker.Chosen();
}

bool Win32MainDialogWindows::EditSettings(const void* owner, CConfigFile& settings) {
    Win32SettingsDialog settingsDialog(settings, m_messages);
    return settingsDialog.RunModal(OwnerWindow(owner));
}

bool Win32MainDialogWindows::ConfirmPlan(const void* owner, const PlanPreview& preview) {
    Win32PreviewWindow window(preview);
    return window.RunModal(OwnerWindow(owner));
}

void Win32MainDialogWindows::ShowAbout(const void* owner) {
    Win32AboutDialog about(m_messages);
    about.RunModal(OwnerWindow(owner));
}

void Win32MainDialogWindows::ShowHelp() {
    Win32HelpDialog help;
    // Shown without an owner.
    help.RunModal(nullptr);
}

void Win32MainDialogWindows::OpenMakerPage() {
    OpenLink(kMakerPageAddress);  // a failure is not reported
}

}  // namespace kelvex
