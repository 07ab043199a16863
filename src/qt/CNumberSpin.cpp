/*
 * Spin arrows that hold no value. The constructor hides the box's own edit field, and paintEvent
 * draws only the two arrows. Each arrow click and each Up or Down key in the buddy field reaches
 * stepBy, which reports it as stepped.
 */
#include "qt/CNumberSpin.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>

namespace kelvex {

CNumberSpin::CNumberSpin(QWidget* parent) : QAbstractSpinBox(parent) {
    // Only the arrows show; the number lives in the buddy field.
    lineEdit()->hide();
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Wrapping is on and stepEnabled enables both directions, so neither arrow is ever greyed out.
    setWrapping(true);
    setFrame(false);
    setAttribute(Qt::WA_Hover);
}

void CNumberSpin::SetBuddy(QLineEdit* buddy) {
    // The filter comes off the old buddy, so its keys stop stepping these arrows.
    if (m_buddy != nullptr) m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy != nullptr) m_buddy->installEventFilter(this);
}

void CNumberSpin::stepBy(int steps) { emit stepped(steps); }

QAbstractSpinBox::StepEnabled CNumberSpin::stepEnabled() const {
    // The number wraps at both ends, so both arrows always step.
    return StepUpEnabled | StepDownEnabled;
}

bool CNumberSpin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Up steps by +1 and Down by -1; the key is consumed so the field never sees it.
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void CNumberSpin::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Only the arrow parts are drawn, without the edit field or a frame.
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
}

}  // namespace kelvex
