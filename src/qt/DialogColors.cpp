#include "qt/DialogColors.h"

#include <QPalette>
#include <QWidget>

#include "qt/Artwork.h"

namespace kelvex {

void UsePanelColors(QWidget& dialog) {
    QPalette colors = dialog.palette();
    const QColor panel = QColor::fromRgb(kPanelColor);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
        colors.setColor(role, panel);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        colors.setColor(role, Qt::black);
    }
    dialog.setPalette(colors);
    dialog.setAutoFillBackground(true);
}

}  // namespace kelvex
