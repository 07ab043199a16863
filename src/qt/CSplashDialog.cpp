#include "qt/CSplashDialog.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimerEvent>

#include "qt/DialogBuilder.h"

namespace kelvex {

CSplashDialog::CSplashDialog(std::chrono::milliseconds showFor, QWidget* parent)
    : QDialog(parent), m_showFor(showFor) {
    BuildDialog(*this, GetDialogTemplate(kSplashDialogTemplate));
    // The picture lets clicks through to the dialog, which closes on them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The window is a little larger than the picture; the strip beside it takes the colour of
    // the picture's corner, so that it reads as part of the picture.
    if (const auto* picture = qobject_cast<QLabel*>(ControlByTemplateIndex(this, 0))) {
        const QImage image = picture->pixmap().toImage();
        if (!image.isNull()) {
            QPalette colors = palette();
            colors.setColor(QPalette::Window,
                            image.pixelColor(image.width() - 1, image.height() - 1));
            setPalette(colors);
            setAutoFillBackground(true);
        }
    }
}

void CSplashDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_closeTimer.isActive()) m_closeTimer.start(static_cast<int>(m_showFor.count()), this);
}

void CSplashDialog::timerEvent(QTimerEvent* event) {
    QDialog::timerEvent(event);
    m_closeTimer.stop();
    accept();
}

void CSplashDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

}  // namespace kelvex
