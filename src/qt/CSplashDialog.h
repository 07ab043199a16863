#pragma once

#include <QBasicTimer>
#include <QDialog>

namespace kelvex {

// The splash picture shown after a command: it closes by itself after a while, or at the
// first left click.
class CSplashDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kShowTimeMs = 3000;

    explicit CSplashDialog(int showTimeMs = kShowTimeMs, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_showTimeMs;
    QBasicTimer m_closeTimer;
};

}  // namespace kelvex
