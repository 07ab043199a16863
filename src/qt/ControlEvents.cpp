#include "qt/ControlEvents.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <utility>

#include "dialogs/IDialogLogic.h"
#include "qt/CNumberSpin.h"
#include "qt/DialogBuilder.h"

namespace kelvex {

namespace {

// Turns the events Qt has no signal for into the logic's: Enter on the dialog, and the focus
// leaving an edit field.
class KeyAndFocusFilter final : public QObject {
public:
    KeyAndFocusFilter(QDialog& dialog, std::function<void(int, ControlEvent)> handle)
        : QObject(&dialog), m_dialog(dialog), m_handle(std::move(handle)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog && event->type() == QEvent::KeyPress) {
            if (!IsEnterKey(*static_cast<QKeyEvent*>(event))) return false;
            // Enter presses the push button that has the focus; anywhere else it is the
            // logic's, and never ends the dialog by itself.
            QWidget* focus = m_dialog.focusWidget();
            if (auto* button = qobject_cast<QPushButton*>(focus)) {
                button->click();
            } else {
                m_handle(focus != nullptr ? ControlId(focus) : kNoControlId, ControlEvent::Enter);
            }
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Only the focus moving on to another control of this dialog counts. A menu takes
            // it for a moment; another window becoming active takes it until this one is
            // active again, when the field has it back.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                m_handle(ControlId(static_cast<QWidget*>(watched)), ControlEvent::FocusLost);
            }
        }
        return false;
    }

private:
    QDialog& m_dialog;
    std::function<void(int, ControlEvent)> m_handle;
};

}  // namespace

void ConnectControls(QDialog& dialog, const DialogTemplate& dialogTemplate, IDialogLogic& logic) {
    const auto handle = [&logic](int id, ControlEvent event, int steps) {
        logic.Handle(id, event, steps);
    };
    auto* filter = new KeyAndFocusFilter(
        dialog, [handle](int id, ControlEvent event) { handle(id, event, 0); });
    dialog.installEventFilter(filter);
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.id == kNoControlId) continue;
        const int id = control.id;
        QWidget* widget = ControlById(&dialog, id);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QObject::connect(button, &QAbstractButton::clicked, &dialog,
                             [handle, id] { handle(id, ControlEvent::Clicked, 0); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QObject::connect(edit, &QLineEdit::textChanged, &dialog,
                             [handle, id] { handle(id, ControlEvent::Edited, 0); });
            edit->installEventFilter(filter);
        } else if (auto* spin = qobject_cast<CNumberSpin*>(widget)) {
            QObject::connect(spin, &CNumberSpin::stepped, &dialog,
                             [handle, id](int steps) { handle(id, ControlEvent::Stepped, steps); });
        }
    }
}

}  // namespace kelvex
