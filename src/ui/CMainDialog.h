#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "settings/CConfigFile.h"

class QLabel;
class QLineEdit;

namespace kelvex {

class IMainDialogWindows;
class IMessageSink;

// The window of the window mode: the working directory with its browse button, the summary
// of the current settings, the Purge and Delete buttons, and the ways to the settings, help,
// about and the maker's page. It owns the program's settings store for its whole life and
// writes the settings file whenever the user accepts a new working directory.
class CMainDialog : public QDialog {
    Q_OBJECT

public:
    // Control ids of the main dialog's template.
    static constexpr int kPurgeId = 1002;
    static constexpr int kDeleteId = 1003;
    static constexpr int kChangeSettingsId = 1005;
    static constexpr int kWorkDirId = 1007;
    static constexpr int kBrowseId = 1009;
    static constexpr int kHelpId = 1046;
    static constexpr int kAboutId = 1048;
    static constexpr int kSummaryId = 1062;
    static constexpr int kWebsiteId = 1065;
    static constexpr int kExitId = 1075;

    // With the program's message boxes and dialogs.
    explicit CMainDialog(QWidget* parent = nullptr);
    // With the given message boxes and dialogs; both must outlive this dialog.
    CMainDialog(IMessageSink& messages, IMainDialogWindows& windows, QWidget* parent = nullptr);
    ~CMainDialog() override;

    const CConfigFile& Config() const { return m_config; }

    // "kElvex 3.1 - The Tool to purge Pro/ENGINEER files".
    static QString Caption();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    CMainDialog(IMessageSink& messages, IMainDialogWindows* windows, QWidget* parent);

    void SetUpControls();
    void UseControlColors();
    void PaintSummary();

    // Enter outside the buttons, and the keyboard focus moving from the field to another
    // control.
    void OnOK();
    void OnBrowse();
    void OnChangeSettings();
    void OnPurge();
    void OnDelete();
    void OnAbout();
    void OnHelp();
    void OnWebsite();
    void UpdateSettingsSummary();

    // Stores a new working directory and writes the whole settings file.
    void AcceptWorkingDirectory(const std::string& directory);
    // The field's directory as bytes; SetWorkingDirectoryText keeps a path exactly, even one
    // that is not valid UTF-8 and so cannot pass through the field's text unchanged.
    std::string WorkingDirectoryText() const;
    void SetWorkingDirectoryText(const std::string& directory);
    bool IsRecursive() const;

    IMessageSink& m_messages;
    std::unique_ptr<IMainDialogWindows> m_ownWindows;
    IMainDialogWindows& m_windows;
    CConfigFile m_config;
    QLineEdit* m_workDirEdit = nullptr;
    QLabel* m_summaryText = nullptr;
    std::string m_shownDirectory;  // the bytes behind the field's text, while it is unchanged
    // A commit shows a message box, which takes the focus from the field: that must not
    // commit again.
    bool m_committing = false;
    // Once the dialog ends, the field losing the focus commits nothing.
    bool m_ending = false;
};

}  // namespace kelvex
