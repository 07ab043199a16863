#include "qt/CMainDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTextOption>

#include "dialogs/IMainDialogWindows.h"
#include "qt/Artwork.h"
#include "qt/ControlEvents.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/QtMainDialogWindows.h"
#include "qt/QtMessageSink.h"
#include "qt/controls/CImageButton.h"
#include "settings/SettingsLocation.h"

namespace kelvex {

namespace {

// Tab stops every eight average characters of the dialog font (5 pixels each).
constexpr qreal kSummaryTabStopPixels = 8 * 5;

}  // namespace

CMainDialog::CMainDialog(QWidget* parent)
    : CMainDialog(QtMessageSink::Instance(), nullptr, parent) {}

CMainDialog::CMainDialog(IMessageSink& messages, IMainDialogWindows& windows, QWidget* parent)
    : CMainDialog(messages, &windows, parent) {}

CMainDialog::CMainDialog(IMessageSink& messages, IMainDialogWindows* windows, QWidget* parent)
    : QDialog(parent),
      m_ownWindows(windows == nullptr ? std::make_unique<QtMainDialogWindows>(messages) : nullptr),
      m_windows(windows != nullptr ? *windows : *m_ownWindows),
      // The settings come first: a missing or outdated file is answered before any window
      // shows.
      m_logic(m_view, messages, std::string(kSettingsFileName)) {
    const DialogTemplate& layout = GetDialogTemplate(kMainDialogTemplate);
    BuildDialog(*this, layout);
    setWindowTitle(Caption());
    setWindowIcon(LoadIcon(kApplicationIcon));
    SetUpControls();
    UseControlColors();
    m_logic.OpenWindowsWith(m_windows, static_cast<QWidget*>(this));
    m_logic.WatchRunsWith(m_runWatcher);
    ConnectControls(*this, layout, m_logic);
    m_logic.Open();
}

CMainDialog::~CMainDialog() = default;

QString CMainDialog::Caption() { return QString::fromStdString(MainDialogLogic::Caption()); }

void CMainDialog::SetUpControls() {
    for (const PictureButton& picture : kMainPictureButtons) {
        if (CImageButton* button = CImageButton::Attach(this, picture.id)) {
            button->UseBitmapSetUp(picture.hotBitmap, picture.normalBitmap);
        }
    }
    for (const int id : kMainTextButtons) {
        if (CImageButton* button = CImageButton::Attach(this, id)) button->UseTextSetUp();
    }

    m_summaryText = ControlAs<QLabel>(this, kSummaryId);
    m_summaryText->installEventFilter(this);
}

void CMainDialog::UseControlColors() {
    // Black text everywhere; the field white; the texts and the group box in the colour of
    // the background picture's panel, so that they blend into it. The buttons paint
    // themselves and the dialog keeps its own colours.
    UseFieldColors(*ControlAs<QWidget>(this, kWorkDirId));
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(child);
        const bool isText = label != nullptr && label->pixmap().isNull();
        if (!isText && qobject_cast<QGroupBox*>(child) == nullptr) continue;
        QPalette colors = child->palette();
        colors.setColor(QPalette::Window, ColorOf(palette::kPanel));
        colors.setColor(QPalette::WindowText, ColorOf(palette::kText));
        child->setPalette(colors);
        child->setAutoFillBackground(true);
    }
}

bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_summaryText && event->type() == QEvent::Paint) {
        PaintSummary();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CMainDialog::PaintSummary() {
    // A label cannot set its tab stops, so the dialog paints the summary with them.
    QPainter painter(m_summaryText);
    painter.fillRect(m_summaryText->rect(), m_summaryText->palette().color(QPalette::Window));
    painter.setFont(m_summaryText->font());
    painter.setPen(m_summaryText->palette().color(QPalette::WindowText));
    QTextOption layout(Qt::AlignLeft | Qt::AlignTop);
    layout.setWrapMode(QTextOption::WordWrap);
    layout.setTabStopDistance(kSummaryTabStopPixels);
    QString text = m_summaryText->text();
    text.remove(u'\r');  // each "\r\n" is one line break
    painter.drawText(QRectF(m_summaryText->contentsRect()), text, layout);
}

void CMainDialog::showEvent(QShowEvent* event) {
    m_logic.Showing();
    QDialog::showEvent(event);
}

}  // namespace kelvex
