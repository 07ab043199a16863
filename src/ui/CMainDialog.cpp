#include "ui/CMainDialog.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextOption>
#include <array>
#include <string_view>
#include <vector>

#include "app/ProgramTexts.h"
#include "engine/CPurgeEngine.h"
#include "settings/DeleteMasks.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"
#include "ui/Artwork.h"
#include "ui/CMainDialogWindows.h"
#include "ui/DialogBuilder.h"
#include "ui/QtMessageSink.h"
#include "ui/ReportBoxes.h"
#include "ui/controls/CImageButton.h"

namespace kelvex {

namespace {

struct PictureButton {
    int id;
    int hotBitmap;
    int normalBitmap;
};

constexpr std::array kPictureButtons{
    PictureButton{CMainDialog::kAboutId, kAboutHotBitmap, kAboutNormalBitmap},
    PictureButton{CMainDialog::kHelpId, kHelpHotBitmap, kHelpNormalBitmap},
    PictureButton{CMainDialog::kExitId, kExitHotBitmap, kExitNormalBitmap},
    PictureButton{CMainDialog::kWebsiteId, kWebsiteHotBitmap, kWebsiteNormalBitmap},
    PictureButton{CMainDialog::kBrowseId, kBrowseHotBitmap, kBrowseNormalBitmap},
};

constexpr std::array kTextButtons{CMainDialog::kPurgeId, CMainDialog::kChangeSettingsId,
                                  CMainDialog::kDeleteId};

// Tab stops every eight average characters of the dialog font (5 pixels each).
constexpr qreal kSummaryTabStopPixels = 8 * 5;

}  // namespace

CMainDialog::CMainDialog(QWidget* parent)
    : CMainDialog(QtMessageSink::Instance(), nullptr, parent) {}

CMainDialog::CMainDialog(IMessageSink& messages, IMainDialogWindows& windows, QWidget* parent)
    : CMainDialog(messages, &windows, parent) {}

CMainDialog::CMainDialog(IMessageSink& messages, IMainDialogWindows* windows, QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_ownWindows(windows == nullptr ? std::make_unique<CMainDialogWindows>(messages) : nullptr),
      m_windows(windows != nullptr ? *windows : *m_ownWindows),
      m_config(std::string(kSettingsFileName)) {
    // The settings come first: a missing or outdated file is answered before any window shows.
    StartUpSettings(m_config, m_messages);

    BuildDialog(*this, GetDialogTemplate(kMainDialogTemplate));
    setWindowTitle(Caption());
    setWindowIcon(LoadIcon(kApplicationIcon));
    SetUpControls();
    UseControlColors();
    UpdateSettingsSummary();
}

CMainDialog::~CMainDialog() = default;

QString CMainDialog::Caption() {
    return QStringLiteral("kElvex ") + QString::fromUtf8(kVersionText.data(), kVersionText.size()) +
           QStringLiteral(" - The Tool to purge Pro/ENGINEER files");
}

void CMainDialog::SetUpControls() {
    for (const PictureButton& picture : kPictureButtons) {
        if (CImageButton* button = CImageButton::Attach(this, picture.id)) {
            button->UseBitmapSetUp(picture.hotBitmap, picture.normalBitmap);
        }
    }
    for (const int id : kTextButtons) {
        if (CImageButton* button = CImageButton::Attach(this, id)) button->UseTextSetUp();
    }

    const auto onClick = [this](int id, void (CMainDialog::*handler)()) {
        if (auto* button = ControlAs<QAbstractButton>(this, id)) {
            connect(button, &QAbstractButton::clicked, this, handler);
        }
    };
    onClick(kBrowseId, &CMainDialog::OnBrowse);
    onClick(kChangeSettingsId, &CMainDialog::OnChangeSettings);
    onClick(kPurgeId, &CMainDialog::OnPurge);
    onClick(kDeleteId, &CMainDialog::OnDelete);
    onClick(kAboutId, &CMainDialog::OnAbout);
    onClick(kHelpId, &CMainDialog::OnHelp);
    onClick(kWebsiteId, &CMainDialog::OnWebsite);
    // Exit ends the dialog as it is, without committing the field.
    if (auto* exit = ControlAs<QAbstractButton>(this, kExitId)) {
        connect(exit, &QAbstractButton::clicked, this, &QDialog::accept);
    }

    m_workDirEdit = ControlAs<QLineEdit>(this, kWorkDirId);
    m_summaryText = ControlAs<QLabel>(this, kSummaryId);
    // The letters stay as the user typed them: on Linux a path folded to lower case names
    // another folder, or none.
    SetWorkingDirectoryText(m_config.GetString("general", "path"));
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
        OnOK();
    }
}

bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_workDirEdit && event->type() == QEvent::FocusOut) {
        // Only the focus moving on to another control of this dialog commits. A menu takes
        // it for a moment; another window becoming active (most often another program's)
        // takes it until this one is active again, when the field has it back: an error box
        // popping up over the other program then would be no answer to anything.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) OnOK();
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
    m_ending = false;
    QDialog::showEvent(event);
}

void CMainDialog::done(int result) {
    m_ending = true;
    QDialog::done(result);
}

void CMainDialog::OnOK() {
    if (m_committing || m_ending) return;
    m_committing = true;
    const std::string directory = WorkingDirectoryText();
    if (IsExistingDirectory(directory)) {
        AcceptWorkingDirectory(directory);
    } else {
        // The text stays in the field for the user to correct.
        ShowError(m_messages, DirectoryNotFoundText(directory));
    }
    m_committing = false;
}

void CMainDialog::OnBrowse() {
    const std::optional<std::string> chosen = m_windows.PickFolder(this, WorkingDirectoryText());
    if (!chosen) return;
    // The picker offers only existing folders; its choice is taken as it is.
    SetWorkingDirectoryText(*chosen);
    AcceptWorkingDirectory(*chosen);
}

void CMainDialog::OnChangeSettings() {
    // The settings dialog works on a copy: OK takes the copy over without writing the file,
    // anything else drops it.
    CConfigFile copy(m_config);
    if (m_windows.EditSettings(copy)) m_config = copy;
    UpdateSettingsSummary();
}

void CMainDialog::OnPurge() {
    const std::string directory = WorkingDirectoryText();
    if (!IsExistingDirectory(directory)) {
        ShowError(m_messages, DirectoryNotFoundText(directory));
        return;
    }
    // Absent numbers read as -1, which the engine takes as one version and no day check.
    CPurgeEngine engine;
    const int count = engine.PurgeDirectory(
        directory, m_config.GetInt("purge", "versions"), m_config.GetInt("purge", "days"),
        m_config.GetString("purge", "rename") == "1", m_config.GetString("purge", "rename_value"),
        IsRecursive());
    if (engine.outOfMemory) {
        ShowError(m_messages, OutOfMemoryText(count));
    } else {
        ShowPurgeResult(m_messages, count);
    }
}

void CMainDialog::OnDelete() {
    const std::string directory = WorkingDirectoryText();
    if (!IsExistingDirectory(directory)) {
        ShowError(m_messages, DirectoryNotFoundText(directory));
        return;
    }
    CPurgeEngine engine;
    const int count = engine.DeleteByMasks(directory, DeleteMasks(m_config), IsRecursive());
    if (engine.outOfMemory) {
        ShowError(m_messages, OutOfMemoryText(count));
    } else {
        ShowDeleteResult(m_messages, count);
    }
}

void CMainDialog::OnAbout() { m_windows.ShowAbout(this); }

void CMainDialog::OnHelp() { m_windows.ShowHelp(); }

void CMainDialog::OnWebsite() { m_windows.OpenMakerPage(); }

void CMainDialog::UpdateSettingsSummary() {
    m_summaryText->setText(QString::fromStdString(SettingsSummaryText(m_config)));
}

void CMainDialog::AcceptWorkingDirectory(const std::string& directory) {
    m_config.SetValue("general", "path", directory);
    m_config.Save();  // a failed write is not reported; the next start says so
    UpdateSettingsSummary();
}

std::string CMainDialog::WorkingDirectoryText() const {
    const QString text = m_workDirEdit->text();
    return text == QString::fromStdString(m_shownDirectory) ? m_shownDirectory
                                                            : text.toStdString();
}

void CMainDialog::SetWorkingDirectoryText(const std::string& directory) {
    m_shownDirectory = directory;
    m_workDirEdit->setText(QString::fromStdString(directory));
}

bool CMainDialog::IsRecursive() const { return m_config.GetString("recursion", "enabled") == "1"; }

}  // namespace kelvex
