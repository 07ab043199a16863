#include "ui/CMainDialog.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextOption>
#include <utility>

#include "settings/SettingsLocation.h"
#include "ui/Artwork.h"
#include "ui/CMainDialogWindows.h"
#include "ui/DialogBuilder.h"
#include "ui/QtMessageSink.h"
#include "ui/controls/CImageButton.h"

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
      m_ownWindows(windows == nullptr ? std::make_unique<CMainDialogWindows>(messages) : nullptr),
      m_windows(windows != nullptr ? *windows : *m_ownWindows),
      // The settings come first: a missing or outdated file is answered before any window
      // shows.
      m_logic(m_view, messages, std::string(kSettingsFileName)) {
    BuildDialog(*this, GetDialogTemplate(kMainDialogTemplate));
    setWindowTitle(Caption());
    setWindowIcon(LoadIcon(kApplicationIcon));
    SetUpControls();
    UseControlColors();
    m_logic.SetPlanConfirmation(
        [this](const PlanPreview& preview) { return m_windows.ConfirmPlan(this, preview); });
    m_logic.WatchRunsWith(m_runWatcher);
    m_logic.Open();
}

CMainDialog::~CMainDialog() = default;

QString CMainDialog::Caption() {
    return QString::fromStdString(MainDialogLogic::Caption());
}

void CMainDialog::SetUpControls() {
    for (const PictureButton& picture : kMainPictureButtons) {
        if (CImageButton* button = CImageButton::Attach(this, picture.id)) {
            button->UseBitmapSetUp(picture.hotBitmap, picture.normalBitmap);
        }
    }
    for (const int id : kMainTextButtons) {
        if (CImageButton* button = CImageButton::Attach(this, id)) button->UseTextSetUp();
    }

    const auto onClick = [this](int id, auto handler) {
        if (auto* button = ControlAs<QAbstractButton>(this, id)) {
            connect(button, &QAbstractButton::clicked, this, handler);
        }
    };
    onClick(kBrowseId, [this] { OnBrowse(); });
    onClick(kChangeSettingsId, [this] { OnChangeSettings(); });
    onClick(kPurgeId, [this] { OnRun(&MainDialogLogic::Purge); });
    onClick(kDeleteId, [this] { OnRun(&MainDialogLogic::Delete); });
    onClick(kAboutId, [this] { m_windows.ShowAbout(this); });
    onClick(kHelpId, [this] { m_windows.ShowHelp(); });
    onClick(kWebsiteId, [this] { m_windows.OpenMakerPage(); });
    // Exit ends the dialog as it is, without committing the field.
    if (auto* exit = ControlAs<QAbstractButton>(this, kExitId)) {
        connect(exit, &QAbstractButton::clicked, this, &QDialog::accept);
    }

    m_workDirEdit = ControlAs<QLineEdit>(this, kWorkDirId);
    m_summaryText = ControlAs<QLabel>(this, kSummaryId);
    m_workDirEdit->installEventFilter(this);
    m_summaryText->installEventFilter(this);
}

void CMainDialog::UseControlColors() {
    // Black text everywhere; the field white; the texts and the group box in the colour of
    // the background picture's panel, so that they blend into it. The buttons paint
    // themselves and the dialog keeps its own colours.
    QPalette field = m_workDirEdit->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    m_workDirEdit->setPalette(field);

    const QColor panel = QColor::fromRgb(kPanelColor);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(child);
        const bool isText = label != nullptr && label->pixmap().isNull();
        if (!isText && qobject_cast<QGroupBox*>(child) == nullptr) continue;
        QPalette colors = child->palette();
        colors.setColor(QPalette::Window, panel);
        colors.setColor(QPalette::WindowText, Qt::black);
        child->setPalette(colors);
        child->setAutoFillBackground(true);
    }
}

void CMainDialog::keyPressEvent(QKeyEvent* event) {
    if (!IsEnterKey(*event)) {
        QDialog::keyPressEvent(event);  // Escape ends the dialog
        return;
    }
    // Enter presses the button that has the focus; anywhere else it commits the working
    // directory. It never ends the dialog.
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
        button->click();
    } else {
        m_logic.CommitWorkingDirectory();
    }
}

bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_workDirEdit && event->type() == QEvent::FocusOut) {
        // Only the focus moving on to another control of this dialog commits. A menu takes
        // it for a moment; another window becoming active (most often another program's)
        // takes it until this one is active again, when the field has it back: an error box
        // popping up over the other program then would be no answer to anything.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_logic.CommitWorkingDirectory();
        }
    } else if (watched == m_summaryText && event->type() == QEvent::Paint) {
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

void CMainDialog::done(int result) {
    if (m_logic.Running()) {
        // The run stops between two files first, and reports how far it got.
        m_runWatcher.RequestStop();
        m_endAfterRun = result;
        return;
    }
    m_logic.Ending();
    QDialog::done(result);
}

void CMainDialog::OnRun(void (MainDialogLogic::*run)()) {
    (m_logic.*run)();
    if (const std::optional<int> result = std::exchange(m_endAfterRun, std::nullopt)) done(*result);
}

void CMainDialog::OnBrowse() {
    // The picker offers only existing folders; its choice is taken as it is.
    if (const std::optional<std::string> chosen =
            m_windows.PickFolder(this, m_logic.WorkingDirectory())) {
        m_logic.TakeChosenFolder(*chosen);
    }
}

void CMainDialog::OnChangeSettings() {
    m_logic.EditSettings([this](CConfigFile& copy) { return m_windows.EditSettings(copy); });
}

}  // namespace kelvex
