#include "qt/CHelpDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextOption>

#include "app/ProgramTexts.h"
#include "dialogs/HelpDialogIds.h"
#include "dialogs/StandInFont.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {

CHelpDialog::CHelpDialog(QWidget* parent) : QDialog(parent) {
    BuildDialog(*this, GetDialogTemplate(kHelpDialogTemplate));
    UsePanelColors(*this);
    if (CImageButton* ok = CImageButton::Attach(this, HelpDialogIds::kOkId)) {
        ok->UseTextSetUp();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    m_usage = ControlAs<QLabel>(this, HelpDialogIds::kUsageTextId);
    if (m_usage != nullptr) {
        m_usage->setText(QString::fromStdString(UsageText()));
        m_usage->installEventFilter(this);
    }
}

bool CHelpDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_usage || event->type() != QEvent::Paint) {
        return QDialog::eventFilter(watched, event);
    }
    // A label cannot set its tab stops, so the dialog paints the text with the right ones.
    QPainter painter(m_usage);
    QFont font = m_usage->font();
    font.setStretch(kUsageFontStretchPercent);
    painter.setFont(font);
    painter.setPen(m_usage->palette().color(QPalette::WindowText));
    QTextOption layout(Qt::AlignLeft | Qt::AlignTop);
    layout.setWrapMode(QTextOption::WordWrap);
    layout.setTabStopDistance(kUsageTabStopPixels);
    QString text = m_usage->text();
    text.remove(u'\r');  // "\r\n" is one line break, as the "\n" before it is another
    painter.drawText(QRectF(m_usage->contentsRect()), text, layout);
    return true;
}

}  // namespace kelvex
