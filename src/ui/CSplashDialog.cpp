/*
 * Shows the splash template and accepts itself after m_showTimeMs or on a left click; its children
 * let mouse presses through so any click on it closes it.
 */
#include "ui/CSplashDialog.h"

#include <QMouseEvent>
#include <QTimerEvent>

#include "ui/DialogBuilder.h"

namespace kelvex {

CSplashDialog::CSplashDialog(int showTimeMs, QWidget* parent)
    : QDialog(parent), m_showTimeMs(showTimeMs) {
    BuildDialog(*this, GetDialogTemplate(kSplashDialogTemplate));
    // The picture lets clicks through to the dialog, which closes on them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void CSplashDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started only when idle, so a second show does not restart the countdown.
    if (!m_closeTimer.isActive()) m_closeTimer.start(m_showTimeMs, this);
}

void CSplashDialog::timerEvent(QTimerEvent* event) {
    QDialog::timerEvent(event);
    // Stopped so it fires once.
    m_closeTimer.stop();
    accept();
}

void CSplashDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

}  // namespace kelvex
