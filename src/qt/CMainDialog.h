#pragma once

#include <QDialog>
#include <memory>

#include "dialogs/MainDialogLogic.h"
#include "qt/QtDialogView.h"
#include "qt/QtRunWindows.h"

class QLabel;

namespace kelvex {

class IMainDialogWindows;
class IMessageSink;

// The window of the window mode: the working directory with its browse button, the summary
// of the current settings, the Purge and Delete buttons, and the ways to the settings, help,
// about and the maker's page. MainDialogLogic decides what each of them does; this class
// draws its state and hands it the user's actions.
class CMainDialog : public QDialog, public MainDialogIds {
    Q_OBJECT

public:
    // With the program's message boxes and dialogs.
    explicit CMainDialog(QWidget* parent = nullptr);
    // With the given message boxes and dialogs; both must outlive this dialog.
    CMainDialog(IMessageSink& messages, IMainDialogWindows& windows, QWidget* parent = nullptr);
    ~CMainDialog() override;

    const CConfigFile& Config() const { return m_logic.Config(); }

    // Purge and Delete reach the files through `fileSystem` (tests slow it down or break it).
    void UseFileSystem(IFileSystem& fileSystem) { m_logic.RunOn(fileSystem); }

    // "kElvex 3.1 - The Tool to purge Pro/ENGINEER files".
    static QString Caption();

    // Escape and the close box.
    void reject() override { m_logic.Close(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CMainDialog(IMessageSink& messages, IMainDialogWindows* windows, QWidget* parent);

    void SetUpControls();
    void UseControlColors();
    void PaintSummary();

    std::unique_ptr<IMainDialogWindows> m_ownWindows;
    IMainDialogWindows& m_windows;
    QtDialogView m_view{*this};
    MainDialogLogic m_logic;
    QtRunWindows m_runWindows{this};
    WindowRunWatcher m_runWatcher{m_runWindows};
    QLabel* m_summaryText = nullptr;
};

}  // namespace kelvex
