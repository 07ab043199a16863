/*
 * Sets palettes from the program's fixed RGB values. A dialog gets the panel colour for both its
 * window and its input areas, with matching text; each control can then take the field colour for
 * its input area.
 */
#include "qt/DialogColors.h"

#include <QPalette>
#include <QWidget>

namespace kelvex {

QColor ColorOf(palette::Rgb color) { return {color.red, color.green, color.blue}; }

void UsePanelColors(QWidget& dialog) {
    QPalette colors = dialog.palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
        colors.setColor(role, ColorOf(palette::kPanel));
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        colors.setColor(role, ColorOf(palette::kText));
    }
    dialog.setPalette(colors);
    // Without auto-fill a child widget would not paint its Window colour behind itself.
    dialog.setAutoFillBackground(true);
}

void UseFieldColors(QWidget& control) {
    QPalette colors = control.palette();
    colors.setColor(QPalette::Base, ColorOf(palette::kField));
    colors.setColor(QPalette::Text, ColorOf(palette::kText));
    control.setPalette(colors);
}

}  // namespace kelvex
