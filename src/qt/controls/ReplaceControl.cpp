/*
 * Swaps one widget for another in a dialog, copying identity, layout and state, so that code
 * looking the control up by name or id reaches the new widget.
 */
#include "qt/controls/ReplaceControl.h"

#include <QVariant>

namespace kelvex {

void ReplaceControl(QWidget* source, QWidget* replacement) {
    QWidget* parent = source->parentWidget();
    replacement->setParent(parent);
    replacement->setObjectName(source->objectName());
    // Dynamic properties carry what the dialog builder keeps about the control (its id).
    for (const QByteArray& name : source->dynamicPropertyNames()) {
        replacement->setProperty(name.constData(), source->property(name.constData()));
    }
    replacement->setGeometry(source->geometry());
    replacement->setFont(source->font());
    replacement->setToolTip(source->toolTip());
    replacement->setEnabled(source->isEnabled());
    replacement->setFocusPolicy(source->focusPolicy());
    // Placing the replacement right after the source in the tab chain gives it the source's slot
    // once the source is gone.
    if (parent != nullptr) QWidget::setTabOrder(source, replacement);
    replacement->stackUnder(source);
    // Focus is read before the delete, which would move it away.
    const bool hadFocus = source->hasFocus();
    // isHidden reflects only an explicit hide, so a control in a dialog not yet shown still
    // becomes visible with the dialog.
    replacement->setVisible(!source->isHidden());
    delete source;
    if (hadFocus) replacement->setFocus(Qt::OtherFocusReason);
}

}  // namespace kelvex
