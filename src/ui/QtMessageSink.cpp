#include "ui/QtMessageSink.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QWidget>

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
    box.exec();
}

}  // namespace kelvex
