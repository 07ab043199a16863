#include "qt/QtMessageSink.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kelvex {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A report that names paths has lines longer than the box's usual width: each stays on one
// line, so that a path and its reason read together, as long as the screen has room.
void KeepLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    if (label == nullptr || screen == nullptr) return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The box itself wraps what is wider than its label's least width.
    label->setMinimumWidth(std::min(widest + 1, screen->availableGeometry().width() * 3 / 4));
}

}  // namespace

QtMessageSink& QtMessageSink::Instance() {
    static QtMessageSink sink;
    return sink;
}

void QtMessageSink::ShowMessage(const MessageRequest& message) {
    // The owner is only ever a widget of this program; the box does not change it.
    auto* owner = static_cast<QWidget*>(const_cast<void*>(message.owner));
    QMessageBox box(ToQtIcon(message.icon), QString::fromStdString(message.caption),
                    QString::fromStdString(message.text), QMessageBox::Ok, owner);
    // Texts are shown as they are: a directory name is never read as markup.
    box.setTextFormat(Qt::PlainText);
    // The program's boxes show a plain OK, whatever icons the desktop's theme would add.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    KeepLinesWhole(box);
    box.exec();
}

}  // namespace kelvex
