#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

namespace kelvex {

// Up and down arrows that drive a number typed in a separate edit field, their buddy. The
// position is the last valid number: a buddy text that is empty or outside the range leaves
// it as it was. Stepping wraps around from one end of the range to the other, and the
// arrow keys step while the buddy has the focus.
class CNumberSpin : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit CNumberSpin(QWidget* parent = nullptr);

    // Couples the spin with its field. Connect to the field's textChanged after this call, so
    // that handlers see the position the new text gives.
    void SetBuddy(QLineEdit* buddy);
    void SetRange(int minimum, int maximum);

    // Clamps `position` into the range, keeps it and writes it into the buddy.
    void SetPosition(int position);
    int Position() const { return m_position; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeBuddyText(const QString& text);

    QLineEdit* m_buddy = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};

}  // namespace kelvex
