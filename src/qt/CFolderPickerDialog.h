#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/FolderPickerLogic.h"
#include "platform/files/Mounts.h"
#include "qt/QtDialogView.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kelvex {

// Where the picker learns which file systems are mounted; tests pass their own table.
using MountTableSource = std::function<std::vector<MountPoint>()>;

// The modal "Select directory" dialog: FolderPickerLogic decides what its tree holds, what
// is selected and the path it returns; this class draws the tree and hands it what the user
// does.
//
//   CFolderPickerDialog picker(this);
//   picker.SetInitialPath(workingDirectory);
//   if (picker.exec() == QDialog::Accepted) workingDirectory = picker.GetChosenPath();
class CFolderPickerDialog : public QDialog, private IFolderTree {
    Q_OBJECT

public:
    explicit CFolderPickerDialog(QWidget* parent = nullptr);
    CFolderPickerDialog(QWidget* parent, MountTableSource mounts);

    // The folder to open the tree at; set before the dialog is shown.
    void SetInitialPath(const std::string& path) { m_logic.SetInitialPath(path); }

    // The selected folder's path from the real folder names, ending in "/".
    std::string GetChosenPath() const { return m_logic.Chosen(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddItems(int parent, int firstItem, const std::vector<FolderNode>& folders) override;
    void ShowNoSubfolders(int item) override;
    void Expand(int item) override;
    void Select(int item) override;
    void ShowBusy(bool busy) override;

    QIcon ImageIcon(int image, int selectedImage) const;
    void OnSelectionChanged();

    QtDialogView m_view{*this};
    FolderPickerLogic m_logic;
    QTreeWidget* m_tree = nullptr;
    std::vector<QPixmap> m_imageList;
    std::vector<QTreeWidgetItem*> m_items;  // by the logic's numbers
    bool m_opened = false;
};

}  // namespace kelvex
