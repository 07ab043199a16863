#include "qt/CHelpDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextOption>

#include "app/HelpTexts.h"
#include "dialogs/HelpDialogIds.h"
#include "dialogs/StandInFont.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {

CHelpDialog::CHelpDialog(std::string_view reason, QWidget* parent) : QDialog(parent) {
    BuildDialog(*this, GetDialogTemplate(kHelpDialogTemplate));
    UsePanelColors(*this);
    if (CImageButton* ok = CImageButton::Attach(this, HelpDialogIds::kOkId)) {
        ok->UseTextSetUp();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    m_usage = ControlAs<QLabel>(this, HelpDialogIds::kUsageTextId);
    if (m_usage != nullptr) {
        m_usage->setText(QString::fromStdString(UsageBoxText(reason)));
        m_usage->installEventFilter(this);
    }
}

QFont CHelpDialog::UsageFont(QFont dialogFont) {
    dialogFont.setStretch(kUsageFontStretchPercent);
    return dialogFont;
}

QStringList CHelpDialog::UsageLines(QString text) {
    text.remove(u'\r');  // "\r\n" is one line break, as the "\n" before it is another
    if (text.endsWith(u'\n')) text.chop(1);  // ends the last line
    return text.split(u'\n');
}

bool CHelpDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_usage || event->type() != QEvent::Paint) {
        return QDialog::eventFilter(watched, event);
    }
    // A label cannot set its tab stops, so the dialog paints the text with the right ones,
    // each line the font's height below the one before, as the Windows dialog does: the
    // longest text, a refused command line's reason above the usage, then fits.
    QPainter painter(m_usage);
    const QFont font = UsageFont(m_usage->font());
    painter.setFont(font);
    painter.setPen(m_usage->palette().color(QPalette::WindowText));
    QTextOption layout(Qt::AlignLeft | Qt::AlignTop);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(kUsageTabStopPixels);
    QRectF line(m_usage->contentsRect());
    line.setHeight(QFontMetrics(font).height());
    for (const QString& text : UsageLines(m_usage->text())) {
        painter.drawText(line, text, layout);
        line.translate(0, line.height());
    }
    return true;
}

}  // namespace kelvex
