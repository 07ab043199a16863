#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/FolderPickerLogic.h"
#include "platform/files/Mounts.h"

class QAbstractButton;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvex {

// Where the picker learns which file systems are mounted; tests pass their own table.
using MountTableSource = std::function<std::vector<MountPoint>()>;

// The modal "Select directory" dialog: a tree of the root folders and their subfolders,
// filled the first time a folder is expanded, opened along the initial path. What the tree
// holds and the path it returns come from FolderPickerLogic.
//
//   CFolderPickerDialog picker(this);
//   picker.SetInitialPath(workingDirectory);
//   if (picker.exec() == QDialog::Accepted) workingDirectory = picker.GetChosenPath();
class CFolderPickerDialog : public QDialog {
    Q_OBJECT

public:
    explicit CFolderPickerDialog(QWidget* parent = nullptr);
    CFolderPickerDialog(QWidget* parent, MountTableSource mounts);

    // The folder to open the tree at; set before the dialog is shown.
    void SetInitialPath(const std::string& path);

    // After OK: the selected folder's path from the real folder names, ending in "/".
    std::string GetChosenPath() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddRootItems();
    void ExpandAlongInitialPath();
    void AddItems(QTreeWidgetItem* parent, const std::vector<FolderNode>& nodes) const;
    static std::string GetItemPath(const QTreeWidgetItem* item);
    QIcon ImageIcon(int image, int selectedImage) const;

    void OnItemExpanded(QTreeWidgetItem* item);
    void OnSelectionChanged();

    MountTableSource m_mounts;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_pathLabel = nullptr;
    QAbstractButton* m_ok = nullptr;
    std::vector<QPixmap> m_imageList;
    std::string m_initialPath;
    std::string m_chosenPath;  // the selected folder once the dialog has ended
    bool m_opened = false;
};

}  // namespace kelvex
