#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "platform/MessageSink.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace kelvex {

class CConfigFile;
class CImageButton;
class CNumberSpin;

// How the dialog reaches the folder context-menu entry of the file managers and the file
// system of the working directory. System() gives the real ones; tests put in their own.
struct ShellEntryAccess {
    std::function<bool()> isPresent;
    std::function<bool(IMessageSink& messages, const void* owner)> add;
    std::function<bool(IMessageSink& messages, const void* owner)> remove;
    // True when the program's current directory lies on a network file system.
    std::function<bool()> currentDirectoryOnNetwork;

    static ShellEntryAccess System();
};

// Edits every option of the program on a copy of the settings store. Each change goes into
// that copy at once; "Save settings" writes the copy to its file, exec() returns Accepted
// for "OK" and Rejected for "Cancel" or Escape. Enter anywhere but on a button adds the
// typed file mask to the list.
class CSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // `messages` null: real message boxes.
    explicit CSettingsDialog(QWidget* parent = nullptr, IMessageSink* messages = nullptr);
    ~CSettingsDialog() override;

    // The store the next run edits; not owned. Every run fills the controls from it again.
    void SetConfig(CConfigFile* config);

    void SetShellEntryAccess(ShellEntryAccess access);

    // Fills the controls from the store before the dialog shows.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ExtensionBox {
        int id;
        const char* key;
        QCheckBox* box;
    };

    void BindControls();
    void ConnectHandlers();
    void ApplyColors();
    void OnInitDialog();

    // The number fields and the rename controls.
    void OnVersionsChanged();  // rule V
    void OnDaysChanged();      // rule D
    void OnRenameClicked();    // rule R
    void OnRenameValueChanged();
    void ShowRenameControls();

    void OnExtensionClicked(const ExtensionBox& extension);
    void SetAllExtensions(bool checked);
    void OnRecursionClicked();

    void OnAdd();
    void OnRemove();
    void AddMaskToList(const QString& mask);
    void StoreMaskList();

    void OnShellEntryClicked();
    void OnSaveSettings();
    void OnOkButton();

    std::string ReadString(const char* section, const char* key) const;
    int ReadInt(const char* section, const char* key) const;
    void Store(const char* section, const std::string& key, const std::string& value);

    IMessageSink& m_messages;
    ShellEntryAccess m_shellEntry;
    CConfigFile* m_pConfig = nullptr;

    std::array<ExtensionBox, 10> m_extensionBoxes;
    QCheckBox* m_chkRename = nullptr;
    QCheckBox* m_chkRecursion = nullptr;
    QCheckBox* m_chkShellEntry = nullptr;
    QLineEdit* m_versionsEdit = nullptr;
    QLineEdit* m_daysEdit = nullptr;
    CNumberSpin* m_versionsSpin = nullptr;
    CNumberSpin* m_daysSpin = nullptr;
    QLineEdit* m_renameValueEdit = nullptr;
    QLineEdit* m_maskEdit = nullptr;
    QListWidget* m_maskList = nullptr;
    QLabel* m_skipDaysLabel = nullptr;
    CImageButton* m_removeButton = nullptr;
    CImageButton* m_addButton = nullptr;
    CImageButton* m_resetButton = nullptr;
    CImageButton* m_selectAllButton = nullptr;
    CImageButton* m_cancelButton = nullptr;
    CImageButton* m_saveButton = nullptr;
    CImageButton* m_okButton = nullptr;
};

}  // namespace kelvex
