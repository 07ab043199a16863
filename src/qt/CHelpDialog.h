#pragma once

#include <QDialog>

class QLabel;

namespace kelvex {

// The usage dialog: the command line's usage text and an OK button.
class CHelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit CHelpDialog(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_usage = nullptr;
};

}  // namespace kelvex
