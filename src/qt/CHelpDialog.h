#pragma once

#include <QDialog>
#include <string_view>

class QLabel;

namespace kelvex {

// The usage dialog: the usage text of the command line with the switches it lacks
// (UsageBoxText), for a refused command line its reason first, and an OK button.
class CHelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit CHelpDialog(std::string_view reason = {}, QWidget* parent = nullptr);

    // The font the text is painted in: the dialog's, narrowed.
    static QFont UsageFont(QFont dialogFont);
    // The lines the text is painted in, one below the other.
    static QStringList UsageLines(QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_usage = nullptr;
};

}  // namespace kelvex
