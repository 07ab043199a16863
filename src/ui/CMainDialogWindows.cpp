/*
 * Opens the main dialog's secondary windows on request, each call running a modal exec. The
 * picker, preview, about and help dialogs are created fresh on the stack for each call. The
 * settings dialog alone is built once in the constructor and reused for every call.
 */
#include "ui/CMainDialogWindows.h"

#include "ui/CAboutDialog.h"
#include "ui/CFolderPickerDialog.h"
#include "ui/CHelpDialog.h"
#include "ui/CPreviewDialog.h"
#include "ui/CSettingsDialog.h"
#include "ui/controls/CLinkLabel.h"
#include "ui/controls/CSystemLinkLauncher.h"

namespace kelvex {

CMainDialogWindows::CMainDialogWindows(IMessageSink& messages)
    : m_settingsDialog(std::make_unique<CSettingsDialog>(nullptr, &messages)) {}

CMainDialogWindows::~CMainDialogWindows() = default;

std::optional<std::string> CMainDialogWindows::PickFolder(QWidget* owner,
                                                          const std::string& initialPath) {
    CFolderPickerDialog picker(owner);
    picker.SetInitialPath(initialPath);
    // Any way of closing other than accept, such as Cancel or Escape, yields no path.
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    // The picker stored this path in its done() from the selected item, as a slash-joined path.
    return picker.GetChosenPath();
}

bool CMainDialogWindows::EditSettings(CConfigFile& settings) {
    // The caller's object is handed by pointer and must stay alive while exec runs; only the
    // accept result is returned.
    m_settingsDialog->SetConfig(&settings);
    return m_settingsDialog->exec() == QDialog::Accepted;
}

bool CMainDialogWindows::ConfirmPlan(QWidget* owner, const PlanPreview& preview) {
    CPreviewDialog dialog(preview, owner);
    return dialog.exec() == QDialog::Accepted;
}

void CMainDialogWindows::ShowAbout(QWidget* owner) {
    CAboutDialog about(owner);
    about.exec();
}

void CMainDialogWindows::ShowHelp() {
    // Unlike about, help gets no owner.
    CHelpDialog help(nullptr);
    help.exec();
}

void CMainDialogWindows::OpenMakerPage() {
    CLinkLabel::OpenLink(QString::fromLatin1(CAboutDialog::kMakerPageUrl),
                         CSystemLinkLauncher::Instance());
}

}  // namespace kelvex
