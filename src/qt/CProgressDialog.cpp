/*
 * Builds the progress window from its template, gives it the logic's caption and the application
 * icon, and sends the Cancel button's click into the same reject path that Escape and closing the
 * window take.
 */
#include "qt/CProgressDialog.h"

#include <QAbstractButton>

#include "qt/Artwork.h"
#include "qt/DialogBuilder.h"

namespace kelvex {

CProgressDialog::CProgressDialog(QWidget* owner, RunKind kind, std::function<void()> onCancel,
                                 RunEffect effect)
    : QDialog(owner), m_logic(m_view, kind, effect, std::move(onCancel)) {
    BuildDialog(*this, GetDialogTemplate(kProgressDialogTemplate));
    setWindowTitle(QString::fromStdString(m_logic.Caption()));
    setWindowIcon(LoadIcon(kApplicationIcon));
    if (auto* cancel = ControlAs<QAbstractButton>(this, ProgressWindowLogic::kCancelId)) {
        // reject() is overridden to call the logic's Cancel, so this click asks the run to stop
        // and does not close the window.
        connect(cancel, &QAbstractButton::clicked, this, [this] { reject(); });
    }
}

}  // namespace kelvex
