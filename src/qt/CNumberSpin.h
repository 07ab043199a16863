#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

namespace kelvex {

// Up and down arrows beside a number typed in a separate edit field, their buddy. They hold
// no number: each click, and each arrow key while the buddy has the focus, is reported as
// stepped(+1 or -1) for the dialog logic to act on.
class CNumberSpin : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit CNumberSpin(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);

    void stepBy(int steps) override;

signals:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
};

}  // namespace kelvex
