#pragma once

#include <QDialog>

namespace kelvex {

// The usage dialog: the command line's usage text and an OK button.
class CHelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit CHelpDialog(QWidget* parent = nullptr);
};

}  // namespace kelvex
