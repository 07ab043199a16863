#include "qt/controls/CGroupBox.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>

namespace kelvex {

namespace {

constexpr int kTitleLeft = 8;  // pixels from the frame's left edge to the title
constexpr int kTitleGap = 2;   // blank pixels of the frame line on each side of the title

}  // namespace

void CGroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    QRect frame = rect();
    frame.setTop(metrics.height() / 2 - 1);
    // A sunken shade of one pixel is the etched line: dark outside, light inside.
    qDrawShadeRect(&painter, frame, palette(), true, 1);

    const QString text = title();
    if (text.isEmpty()) return;
    const QRect titleRect(kTitleLeft, 0, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(titleRect.adjusted(-kTitleGap, 0, kTitleGap, 0),
                     palette().color(backgroundRole()));
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace kelvex
