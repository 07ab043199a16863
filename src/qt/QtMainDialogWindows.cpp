/*
 * Opens the Qt dialogs that the main dialog's logic asks for, each modal through exec() and
 * parented to the owner widget where a call passes one. Only the settings dialog is kept between
 * calls; every other dialog is built and dropped within its own call.
 */
#include "qt/QtMainDialogWindows.h"

#include "qt/CAboutDialog.h"
#include "qt/CFolderPickerDialog.h"
#include "qt/CHelpDialog.h"
#include "qt/CPreviewDialog.h"
#include "qt/CSettingsDialog.h"
#include "qt/controls/CLinkLabel.h"
#include "qt/controls/CSystemLinkLauncher.h"

namespace kelvex {

namespace {

// The owner is only ever a widget of this program; the dialogs do not change it.
QWidget* OwnerWidget(const void* owner) { return static_cast<QWidget*>(const_cast<void*>(owner)); }

}  // namespace

QtMainDialogWindows::QtMainDialogWindows(IMessageSink& messages)
    : m_settingsDialog(std::make_unique<CSettingsDialog>(nullptr, &messages)) {}

QtMainDialogWindows::~QtMainDialogWindows() = default;

std::optional<std::string> QtMainDialogWindows::PickFolder(const void* owner,
                                                           const std::string& initialPath) {
    CFolderPickerDialog picker(OwnerWidget(owner));
    picker.SetInitialPath(initialPath);
    // Anything but acceptance, such as Cancel or closing the window, gives nullopt.
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.GetChosenPath();
}

bool QtMainDialogWindows::EditSettings(const void* /*owner*/, CConfigFile& settings) {
    // The settings dialog is a window of its own, as it has always been.
    m_settingsDialog->SetConfig(&settings);
    return m_settingsDialog->exec() == QDialog::Accepted;
}

bool QtMainDialogWindows::ConfirmPlan(const void* owner, const PlanPreview& preview) {
    CPreviewDialog dialog(preview, OwnerWidget(owner));
    // True only when the user accepts the preview; closing it counts as a refusal.
    return dialog.exec() == QDialog::Accepted;
}

void QtMainDialogWindows::ShowAbout(const void* owner) {
    CAboutDialog about(OwnerWidget(owner));
    about.exec();
}

void QtMainDialogWindows::ShowHelp() {
    CHelpDialog help;
    help.exec();
}

void QtMainDialogWindows::OpenMakerPage() {
    CLinkLabel::OpenLink(QString::fromLatin1(CAboutDialog::kMakerPageUrl),
                         CSystemLinkLauncher::Instance());
}

}  // namespace kelvex
