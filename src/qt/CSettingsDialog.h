#pragma once

#include <QDialog>

#include "dialogs/SettingsDialogLogic.h"
#include "qt/QtDialogView.h"

namespace kelvex {

class CConfigFile;

// The settings dialog's window over SettingsDialogLogic, which decides everything: this
// class builds the controls and colours them; ConnectControls hands each user action to the
// logic. exec() returns Accepted for "OK" and Rejected for "Cancel" or Escape. Enter anywhere
// but on a button adds the typed file mask to the list.
class CSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // `messages` null: real message boxes.
    explicit CSettingsDialog(QWidget* parent = nullptr, IMessageSink* messages = nullptr);
    ~CSettingsDialog() override;

    // The store the next run edits; not owned. Every run fills the controls from it again.
    void SetConfig(CConfigFile* config) { m_logic.SetConfig(config); }
    void SetShellEntryAccess(ShellEntryAccess access) {
        m_logic.SetShellEntryAccess(std::move(access));
    }

    // Fills the controls from the store before the dialog shows.
    void setVisible(bool visible) override;

private:
    void SetUpControls();
    void ApplyColors();

    QtDialogView m_view{*this};
    SettingsDialogLogic m_logic;
};

}  // namespace kelvex
