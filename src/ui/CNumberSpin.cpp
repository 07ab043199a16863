/*
 * Draws only the up and down arrows of a spin box and keeps a clamped integer position, which it
 * mirrors into a separate line edit, the buddy. The buddy's textChanged feeds valid numbers back
 * into the position. An event filter on the buddy turns the Up and Down keys into steps. Every
 * step goes through SetPosition, which clamps the value and rewrites the buddy's text.
 */
#include "ui/CNumberSpin.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace kelvex {

CNumberSpin::CNumberSpin(QWidget* parent) : QAbstractSpinBox(parent) {
    // Only the arrows show; the number lives in the buddy field.
    lineEdit()->hide();
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setWrapping(true);
    setFrame(false);
    setAttribute(Qt::WA_Hover);
}

void CNumberSpin::SetBuddy(QLineEdit* buddy) {
    if (m_buddy != nullptr) {
        m_buddy->removeEventFilter(this);
        // Drops every connection from the old buddy to this spin, so it no longer updates the
        // position.
        disconnect(m_buddy, nullptr, this, nullptr);
    }
    m_buddy = buddy;
    if (m_buddy == nullptr) return;
    m_buddy->installEventFilter(this);
    connect(m_buddy, &QLineEdit::textChanged, this, &CNumberSpin::TakeBuddyText);
}

void CNumberSpin::SetRange(int minimum, int maximum) {
    // Reversed bounds are swapped, so SetRange(10, 1) gives the range 1 to 10.
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
}

void CNumberSpin::SetPosition(int position) {
    m_position = std::clamp(position, m_minimum, m_maximum);
    // Setting the text emits textChanged, and TakeBuddyText then stores the same value again.
    if (m_buddy != nullptr) m_buddy->setText(QString::number(m_position));
}

void CNumberSpin::stepBy(int steps) {
    int next = m_position + steps;
    if (wrapping()) {
        const int span = m_maximum - m_minimum + 1;
        // With range 1 to 12, stepping +1 from 12 gives 13, and (12 % 12 + 12) % 12 = 0 maps it to
        // 1. Stepping -1 from 1 gives 0, and (-1 + 12) % 12 = 11 maps it to 12.
        next = m_minimum + (((next - m_minimum) % span) + span) % span;
    }
    SetPosition(next);
}

QAbstractSpinBox::StepEnabled CNumberSpin::stepEnabled() const {
    // The constructor turns wrapping on, so both arrows stay enabled unless wrapping is later
    // switched off.
    if (wrapping()) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (m_position < m_maximum) enabled |= StepUpEnabled;
    if (m_position > m_minimum) enabled |= StepDownEnabled;
    return enabled;
}

bool CNumberSpin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed, so the buddy's cursor does not move as well.
            return true;
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void CNumberSpin::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Only the arrow sub-controls are drawn, without the frame or the edit area.
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
}

void CNumberSpin::TakeBuddyText(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // An invalid or out-of-range text leaves the position as it was and does not write back into
    // the buddy.
    if (isNumber && number >= m_minimum && number <= m_maximum) m_position = number;
}

}  // namespace kelvex
