#pragma once

#include <QDialog>

namespace kelvex {

class CLinkLabel;

// The frameless about panel over the right-hand part of the main window: a line about the
// maker, a link to the maker's page, the warranty disclaimer and an OK button.
class CAboutDialog : public QDialog {
    Q_OBJECT

public:
    // The maker's page that the link opens.
    static const char* const kMakerPageUrl;

    // `owner` is the window the panel lies over; none means the active window.
    explicit CAboutDialog(QWidget* owner = nullptr);

    CLinkLabel* Link() const { return m_link; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_owner;
    CLinkLabel* m_link = nullptr;
};

}  // namespace kelvex
