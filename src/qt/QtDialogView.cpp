/*
 * Carries the dialog logic's reads and writes, by control id, to the widgets of a Qt dialog. Each
 * call looks up the widget of that id and acts only when it is a kind the call handles. An unknown
 * id or a widget of the wrong kind reads as empty, false or nothing selected, and a write to it
 * does nothing.
 */
#include "qt/QtDialogView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalBlocker>

#include "qt/DialogBuilder.h"

namespace kelvex {

std::string QtDialogView::Text(int id) const {
    // Line edits are tried before labels and buttons; the first kind that matches gives the text,
    // and no match gives an empty string.
    if (auto* edit = ControlAs<QLineEdit>(&m_dialog, id)) return edit->text().toStdString();
    if (auto* label = ControlAs<QLabel>(&m_dialog, id)) return label->text().toStdString();
    if (auto* button = ControlAs<QAbstractButton>(&m_dialog, id)) {
        return button->text().toStdString();
    }
    return {};
}

void QtDialogView::SetText(int id, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (auto* edit = ControlAs<QLineEdit>(&m_dialog, id)) {
        const QSignalBlocker blocker(edit);
        edit->setText(shown);
    } else if (auto* label = ControlAs<QLabel>(&m_dialog, id)) {
        label->setText(shown);
    } else if (auto* button = ControlAs<QAbstractButton>(&m_dialog, id)) {
        button->setText(shown);
    }
}

bool QtDialogView::Checked(int id) const {
    auto* button = ControlAs<QAbstractButton>(&m_dialog, id);
    // A missing control, or one that is not a button, reads as unchecked.
    return button != nullptr && button->isChecked();
}

void QtDialogView::SetChecked(int id, bool checked) {
    if (auto* button = ControlAs<QAbstractButton>(&m_dialog, id)) {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
}

void QtDialogView::SetVisible(int id, bool visible) {
    if (QWidget* control = ControlAs<QWidget>(&m_dialog, id)) control->setVisible(visible);
}

void QtDialogView::SetEnabled(int id, bool enabled) {
    if (QWidget* control = ControlAs<QWidget>(&m_dialog, id)) control->setEnabled(enabled);
}

void QtDialogView::SetItems(int id, const std::vector<std::string>& items,
                            std::optional<std::size_t> selected) {
    auto* list = ControlAs<QListWidget>(&m_dialog, id);
    if (list == nullptr) return;
    const QSignalBlocker blocker(list);
    // The logic gives the order; the list keeps it.
    list->setSortingEnabled(false);
    list->clear();
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
    // The selection is cleared after filling, so no row is selected unless `selected` names a row
    // in range; an index past the end leaves the list with nothing selected.
    list->selectionModel()->clear();
    if (selected && *selected < items.size()) {
        list->setCurrentRow(static_cast<int>(*selected));
    }
}

std::optional<std::size_t> QtDialogView::SelectedItem(int id) const {
    auto* list = ControlAs<QListWidget>(&m_dialog, id);
    if (list == nullptr) return std::nullopt;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    // The first selected item gives the row; no list or no selection gives nullopt.
    return static_cast<std::size_t>(list->row(selected.front()));
}

void QtDialogView::SetProgress(int id, std::optional<int> permille) {
    auto* bar = ControlAs<QProgressBar>(&m_dialog, id);
    if (bar == nullptr) return;
    // An empty value hides the bar and leaves its last value in place; a value shows the bar
    // again.
    if (permille) bar->setValue(*permille);
    bar->setVisible(permille.has_value());
}

void QtDialogView::FocusAndSelectAll(int id) {
    if (QWidget* control = ControlAs<QWidget>(&m_dialog, id)) {
        control->setFocus(Qt::OtherFocusReason);
        // Only a line edit has its text selected; other controls just take the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    }
}

void QtDialogView::End(bool accepted) {
    // Not through accept() or reject(): a dialog may hand those to its logic, which ends it
    // here.
    m_dialog.done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace kelvex
