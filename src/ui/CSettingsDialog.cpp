#include "ui/CSettingsDialog.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "app/ProgramTexts.h"
#include "platform/ApplicationName.h"
#include "platform/NetworkFileSystem.h"
#include "settings/CConfigFile.h"
#include "settings/CustomMasks.h"
#include "settings/ShellEntry.h"
#include "ui/CNumberSpin.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogColors.h"
#include "ui/QtMessageSink.h"
#include "ui/controls/CImageButton.h"

namespace kelvex {

namespace {

constexpr int kVersionsEditId = 1083;
constexpr int kVersionsSpinId = 1059;
constexpr int kRenameCheckId = 1060;
constexpr int kRenameValueEditId = 1033;
constexpr int kDaysEditId = 1082;
constexpr int kDaysSpinId = 1061;
constexpr int kSkipDaysLabelId = 1086;
constexpr int kSelectAllId = 1075;
constexpr int kResetId = 1076;
constexpr int kMaskListId = 1056;
constexpr int kAddId = 1048;
constexpr int kMaskEditId = 1062;
constexpr int kRemoveId = 1065;
constexpr int kRecursionCheckId = 1064;
constexpr int kShellEntryCheckId = 1089;
constexpr int kSaveSettingsId = 1046;
constexpr int kOkButtonId = 1024;

constexpr int kMinVersions = 1;
constexpr int kMinDays = 0;
constexpr int kMaxNumber = 99;
constexpr int kNumberFieldLength = 2;

constexpr char kPurgeSection[] = "purge";
constexpr char kDeleteSection[] = "delete";
constexpr char kCustomSection[] = "custom";
constexpr char kRecursionSection[] = "recursion";

constexpr char kNoDotWarning[] = "WARNING:\nThere must be at least one dot (.) in the filemask";
constexpr char kNotANumberText[] = "Please enter a positive integer.";

// A mask list entry that sorts without regard to letter case.
class MaskItem : public QListWidgetItem {
public:
    explicit MaskItem(const QString& mask) : QListWidgetItem(mask) {}
    bool operator<(const QListWidgetItem& other) const override {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

// Black text on white, the colours of fields and lists; also the inside of a check mark.
void UseFieldColors(QWidget& widget) {
    QPalette colors = widget.palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    widget.setPalette(colors);
}

bool CurrentDirectoryOnNetwork() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return !error && IsOnNetworkFileSystem(current.string());
}

}  // namespace

ShellEntryAccess ShellEntryAccess::System() {
    return {
        [] { return IsShellEntryPresent(); },
        [](IMessageSink& messages, const void* owner) { return AddShellEntry(messages, owner); },
        [](IMessageSink& messages, const void* owner) { return RemoveShellEntry(messages, owner); },
        CurrentDirectoryOnNetwork};
}

CSettingsDialog::CSettingsDialog(QWidget* parent, IMessageSink* messages)
    : QDialog(parent),
      m_messages(messages != nullptr ? *messages : QtMessageSink::Instance()),
      m_shellEntry(ShellEntryAccess::System()),
      m_extensionBoxes{{{1052, "bom", nullptr},
                        {1066, "inf", nullptr},
                        {1067, "txt", nullptr},
                        {1068, "m_p", nullptr},
                        {1073, "log", nullptr},
                        {1072, "ptd", nullptr},
                        {1069, "idx", nullptr},
                        {1070, "pls", nullptr},
                        {1071, "crc", nullptr},
                        {1074, "out", nullptr}}} {
    BuildDialog(*this, GetDialogTemplate(kSettingsDialogTemplate),
                [](const ControlTemplate& control, QWidget* owner) -> QWidget* {
                    if (control.kind != ControlKind::Spin) return nullptr;
                    return new CNumberSpin(owner);
                });
    BindControls();
    ApplyColors();
    ConnectHandlers();
}

CSettingsDialog::~CSettingsDialog() = default;

void CSettingsDialog::SetConfig(CConfigFile* config) { m_pConfig = config; }

void CSettingsDialog::SetShellEntryAccess(ShellEntryAccess access) {
    m_shellEntry = std::move(access);
}

void CSettingsDialog::BindControls() {
    for (ExtensionBox& extension : m_extensionBoxes) {
        extension.box = ControlAs<QCheckBox>(this, extension.id);
    }
    m_chkRename = ControlAs<QCheckBox>(this, kRenameCheckId);
    m_chkRecursion = ControlAs<QCheckBox>(this, kRecursionCheckId);
    m_chkShellEntry = ControlAs<QCheckBox>(this, kShellEntryCheckId);
    m_versionsEdit = ControlAs<QLineEdit>(this, kVersionsEditId);
    m_daysEdit = ControlAs<QLineEdit>(this, kDaysEditId);
    m_versionsSpin = ControlAs<CNumberSpin>(this, kVersionsSpinId);
    m_daysSpin = ControlAs<CNumberSpin>(this, kDaysSpinId);
    m_renameValueEdit = ControlAs<QLineEdit>(this, kRenameValueEditId);
    m_maskEdit = ControlAs<QLineEdit>(this, kMaskEditId);
    m_maskList = ControlAs<QListWidget>(this, kMaskListId);
    m_skipDaysLabel = ControlAs<QLabel>(this, kSkipDaysLabelId);
    m_removeButton = CImageButton::Attach(this, kRemoveId);
    m_addButton = CImageButton::Attach(this, kAddId);
    m_resetButton = CImageButton::Attach(this, kResetId);
    m_selectAllButton = CImageButton::Attach(this, kSelectAllId);
    m_cancelButton = CImageButton::Attach(this, kIdCancel);
    m_saveButton = CImageButton::Attach(this, kSaveSettingsId);
    m_okButton = CImageButton::Attach(this, kOkButtonId);

    // The arrows never take the focus: the arrow keys step them from their fields.
    m_versionsSpin->setFocusPolicy(Qt::NoFocus);
    m_daysSpin->setFocusPolicy(Qt::NoFocus);
    // Each spin reads its field before the dialog's handlers run (see SetBuddy).
    m_versionsSpin->SetBuddy(m_versionsEdit);
    m_daysSpin->SetBuddy(m_daysEdit);
    // The mask list scrolls up and down only; a long mask is cut at the list's edge.
    m_maskList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_maskList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_maskList->setTextElideMode(Qt::ElideNone);
}

void CSettingsDialog::ApplyColors() {
    UsePanelColors(*this);
    for (QWidget* field : std::initializer_list<QWidget*>{
             m_versionsEdit, m_daysEdit, m_renameValueEdit, m_maskEdit, m_maskList}) {
        UseFieldColors(*field);
    }
    for (QCheckBox* box : {m_chkRename, m_chkRecursion, m_chkShellEntry}) UseFieldColors(*box);
    for (const ExtensionBox& extension : m_extensionBoxes) UseFieldColors(*extension.box);
}

void CSettingsDialog::ConnectHandlers() {
    connect(m_versionsEdit, &QLineEdit::textChanged, this, &CSettingsDialog::OnVersionsChanged);
    connect(m_daysEdit, &QLineEdit::textChanged, this, &CSettingsDialog::OnDaysChanged);
    connect(m_chkRename, &QCheckBox::clicked, this, &CSettingsDialog::OnRenameClicked);
    connect(m_renameValueEdit, &QLineEdit::textChanged, this,
            &CSettingsDialog::OnRenameValueChanged);
    for (const ExtensionBox& extension : m_extensionBoxes) {
        connect(extension.box, &QCheckBox::clicked, this,
                [this, &extension] { OnExtensionClicked(extension); });
    }
    connect(m_selectAllButton, &QPushButton::clicked, this, [this] { SetAllExtensions(true); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { SetAllExtensions(false); });
    connect(m_chkRecursion, &QCheckBox::clicked, this, &CSettingsDialog::OnRecursionClicked);
    connect(m_addButton, &QPushButton::clicked, this, &CSettingsDialog::OnAdd);
    connect(m_removeButton, &QPushButton::clicked, this, &CSettingsDialog::OnRemove);
    connect(m_saveButton, &QPushButton::clicked, this, &CSettingsDialog::OnSaveSettings);
    connect(m_chkShellEntry, &QCheckBox::clicked, this, &CSettingsDialog::OnShellEntryClicked);
    connect(m_okButton, &QPushButton::clicked, this, &CSettingsDialog::OnOkButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CSettingsDialog::setVisible(bool visible) {
    if (visible && !isVisible()) OnInitDialog();
    QDialog::setVisible(visible);
}

void CSettingsDialog::OnInitDialog() {
    // Every run starts from fresh controls, as if the dialog had just been made: emptied
    // number fields make the positions below reach their handlers even when unchanged.
    {
        const QSignalBlocker versionsBlocker(m_versionsEdit);
        const QSignalBlocker daysBlocker(m_daysEdit);
        const QSignalBlocker renameValueBlocker(m_renameValueEdit);
        m_versionsEdit->clear();
        m_daysEdit->clear();
        m_renameValueEdit->clear();
        m_maskEdit->clear();
        m_chkRename->setChecked(false);
    }

    // Setting each spin's position writes its field, whose handler stores the clamped number.
    m_versionsSpin->SetRange(kMinVersions, kMaxNumber);
    m_versionsSpin->SetPosition(ReadInt(kPurgeSection, "versions"));
    m_daysSpin->SetRange(kMinDays, kMaxNumber);
    m_daysSpin->SetPosition(ReadInt(kPurgeSection, "days"));

    m_renameValueEdit->setText(QString::fromStdString(ReadString(kPurgeSection, "rename_value")));
    m_chkRename->setChecked(ReadString(kPurgeSection, "rename") == "1");
    m_chkRecursion->setChecked(ReadString(kRecursionSection, "enabled") == "1");
    for (const ExtensionBox& extension : m_extensionBoxes) {
        extension.box->setChecked(ReadString(kDeleteSection, extension.key) == "yes");
    }

    m_maskList->clear();
    if (m_pConfig != nullptr) {
        for (const std::string& mask : StoredCustomMasks(*m_pConfig)) {
            AddMaskToList(QString::fromStdString(mask));
        }
    }

    OnVersionsChanged();

    m_versionsEdit->setMaxLength(kNumberFieldLength);
    m_daysEdit->setMaxLength(kNumberFieldLength);

    for (CImageButton* button : {m_okButton, m_saveButton, m_cancelButton, m_resetButton,
                                 m_selectAllButton, m_addButton, m_removeButton}) {
        button->UseTextSetUp();
    }

    // The context-menu entry belongs to this machine: a directory on a network file system
    // is no place to change it from.
    const bool onNetwork =
        m_shellEntry.currentDirectoryOnNetwork && m_shellEntry.currentDirectoryOnNetwork();
    m_chkShellEntry->setEnabled(!onNetwork);
    m_chkShellEntry->setChecked(!onNetwork && m_shellEntry.isPresent && m_shellEntry.isPresent());

    // The dialog object outlives its runs, and so would the focus of the last one (say on
    // OK, which Enter would then press): every run starts on the first tab stop, its text
    // selected so that typing replaces it.
    m_versionsEdit->setFocus(Qt::OtherFocusReason);
    m_versionsEdit->selectAll();
}

void CSettingsDialog::OnVersionsChanged() {
    Store(kPurgeSection, "versions", std::to_string(m_versionsSpin->Position()));
    ShowRenameControls();
}

void CSettingsDialog::OnDaysChanged() {
    const int days = m_daysSpin->Position();
    Store(kPurgeSection, "days", std::to_string(days));
    m_chkRename->setVisible(m_versionsSpin->Position() == 1 && days == 0);
    m_skipDaysLabel->setVisible(days == 0);
}

void CSettingsDialog::ShowRenameControls() {
    const bool offered = m_versionsSpin->Position() == 1 && m_daysSpin->Position() == 0;
    m_chkRename->setVisible(offered);
    m_renameValueEdit->setVisible(offered && m_chkRename->isChecked());
}

void CSettingsDialog::OnRenameClicked() {
    const bool rename = m_chkRename->isChecked();
    m_renameValueEdit->setVisible(rename);
    Store(kPurgeSection, "rename", rename ? "1" : "0");
}

void CSettingsDialog::OnRenameValueChanged() {
    Store(kPurgeSection, "rename_value", m_renameValueEdit->text().toStdString());
}

void CSettingsDialog::OnExtensionClicked(const ExtensionBox& extension) {
    Store(kDeleteSection, extension.key, extension.box->isChecked() ? "yes" : "no");
}

void CSettingsDialog::SetAllExtensions(bool checked) {
    for (const ExtensionBox& extension : m_extensionBoxes) extension.box->setChecked(checked);
    for (const ExtensionBox& extension : m_extensionBoxes) OnExtensionClicked(extension);
}

void CSettingsDialog::OnRecursionClicked() {
    Store(kRecursionSection, "enabled", m_chkRecursion->isChecked() ? "1" : "0");
}

void CSettingsDialog::OnAdd() {
    const QString mask = m_maskEdit->text();
    for (int row = 0; row < m_maskList->count(); ++row) {
        if (m_maskList->item(row)->text().compare(mask, Qt::CaseInsensitive) == 0) return;
    }
    if (mask.contains(QLatin1Char('.'))) {
        AddMaskToList(mask);
        m_maskEdit->clear();
    } else {
        m_messages.ShowMessage({"Morvik Purge Tool v" + std::string(kVersionText), kNoDotWarning,
                                MessageIcon::None, this});
    }
    StoreMaskList();
}

void CSettingsDialog::OnRemove() {
    const QList<QListWidgetItem*> selected = m_maskList->selectedItems();
    if (!selected.isEmpty()) {
        delete m_maskList->takeItem(m_maskList->row(selected.front()));
        // The list would pass the selection on to the next mask, which a second Remove (a
        // double click) would then delete unchosen.
        m_maskList->selectionModel()->clear();
    }
    StoreMaskList();
}

void CSettingsDialog::AddMaskToList(const QString& mask) {
    m_maskList->addItem(new MaskItem(mask));
}

void CSettingsDialog::StoreMaskList() {
    const int count = m_maskList->count();
    Store(kCustomSection, "count", std::to_string(count));
    for (int index = 0; index < count; ++index) {
        Store(kCustomSection, CustomMaskKey(index), m_maskList->item(index)->text().toStdString());
    }
}

void CSettingsDialog::OnShellEntryClicked() {
    if (m_chkShellEntry->isChecked()) {
        if (!m_shellEntry.add || !m_shellEntry.add(m_messages, this)) {
            m_chkShellEntry->setChecked(false);
        }
    } else if (!m_shellEntry.remove || !m_shellEntry.remove(m_messages, this)) {
        m_chkShellEntry->setChecked(true);
    }
}

void CSettingsDialog::OnSaveSettings() {
    // A failed write is not reported; the copy stays as it is.
    if (m_pConfig != nullptr) m_pConfig->Save();
}

void CSettingsDialog::OnOkButton() {
    bool isNumber = false;
    m_versionsEdit->text().toUInt(&isNumber);
    if (!isNumber) {
        m_messages.ShowMessage(
            {ApplicationName(), kNotANumberText, MessageIcon::Exclamation, this});
        m_versionsEdit->setFocus(Qt::OtherFocusReason);
        m_versionsEdit->selectAll();
        return;
    }
    accept();
}

void CSettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        // A button with the focus takes Enter for itself; anywhere else Enter adds the mask.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            OnAdd();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

std::string CSettingsDialog::ReadString(const char* section, const char* key) const {
    return m_pConfig != nullptr ? m_pConfig->GetString(section, key) : std::string();
}

int CSettingsDialog::ReadInt(const char* section, const char* key) const {
    return m_pConfig != nullptr ? m_pConfig->GetInt(section, key) : -1;
}

void CSettingsDialog::Store(const char* section, const std::string& key, const std::string& value) {
    if (m_pConfig != nullptr) m_pConfig->SetValue(section, key, value);
}

}  // namespace kelvex
