#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <chrono>

#include "dialogs/SplashWindow.h"

namespace kelvex {

// The splash picture shown after a command: it closes by itself after `showFor`, or at the
// first left click.
class CSplashDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSplashDialog(std::chrono::milliseconds showFor = kSplashShowsFor,
                           QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::chrono::milliseconds m_showFor;
    QBasicTimer m_closeTimer;
};

}  // namespace kelvex
