/*
 * Checks that the message sink's box shows its text exactly as given, with one OK button and no
 * button icons, even under a style that asks for icons on dialog buttons. A zero-delay timer is
 * queued before the blocking ShowMessage call, so it fires inside the box's modal loop. There it
 * reads the box and accepts it so that the call returns. The old style is restored by name
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>

#include "qt/QtMessageSink.h"

namespace kelvex {
namespace {

// The style of a desktop whose theme puts stock icons on dialog buttons.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Answering 1 to this hint makes dialog button boxes put icons on standard buttons.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(MessageBoxTest, ShowsItsTextWithAPlainOkButton) {
    const QString oldStyle = QApplication::style()->name();
    QApplication::setStyle(new IconButtonsStyle);

    QString text;
    QStringList buttons;
    bool anyIcon = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            anyIcon = anyIcon || !button->icon().isNull();
        }
        // Accepting ends the modal loop; without it ShowMessage would never return.
        box->accept();
    });
    QtMessageSink::Instance().ShowMessage({"kelvex",
                                           "Directory not found or not a directory:\n<b>x</b>",
                                           MessageIcon::None, nullptr});
    QApplication::setStyle(oldStyle);

    EXPECT_EQ(text, "Directory not found or not a directory:\n<b>x</b>");
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_FALSE(anyIcon);
}

}  // namespace
}  // namespace kelvex
