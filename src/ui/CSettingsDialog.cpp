/*
 * Builds the settings dialog from its template with a CNumberSpin for each spin control, then
 * links each arrow pair to its field, sets the field colours, and forwards every edit, step and
 * click to m_logic, a SettingsDialogLogic that holds the behaviour. Showing the dialog first has
 * the logic Open, and Enter becomes a button click or an Add. The three set-up steps find controls
 * by id, so they must run after BuildDialog.
 */
#include "ui/CSettingsDialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <initializer_list>

#include "ui/CNumberSpin.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogColors.h"
#include "ui/QtMessageSink.h"
#include "ui/controls/CImageButton.h"

namespace kelvex {

namespace {

using Logic = SettingsDialogLogic;

// Longest text a number field accepts: two characters, so 99 fits but 100 cannot be typed.
constexpr int kNumberFieldLength = 2;

// Buttons that show a caption; SetUpControls attaches a CImageButton to each of these ids, the
// cancel one included, and gives it its text set-up.
constexpr std::initializer_list<int> kTextButtons{
    Logic::kOkButtonId,  Logic::kSaveSettingsId, kIdCancel,       Logic::kResetId,
    Logic::kSelectAllId, Logic::kAddId,          Logic::kRemoveId};

// Black text on white, the colours of fields and lists; also the inside of a check mark.
void UseFieldColors(QWidget& widget) {
    QPalette colors = widget.palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    widget.setPalette(colors);
}

}  // namespace

CSettingsDialog::CSettingsDialog(QWidget* parent, IMessageSink* messages)
    : QDialog(parent),
      m_logic(m_view, messages != nullptr ? *messages : QtMessageSink::Instance(), this) {
    BuildDialog(*this, GetDialogTemplate(kSettingsDialogTemplate),
                [](const ControlTemplate& control, QWidget* owner) -> QWidget* {
                    // Only spin controls get a widget from here, a CNumberSpin that later
                    // ControlAs<CNumberSpin> lookups rely on; every other kind gets null back.
                    if (control.kind != ControlKind::Spin) return nullptr;
                    return new CNumberSpin(owner);
                });
    SetUpControls();
    ApplyColors();
    ConnectHandlers();
}

CSettingsDialog::~CSettingsDialog() = default;

void CSettingsDialog::SetUpControls() {
    for (const auto& [spinId, editId] : {std::pair{Logic::kVersionsSpinId, Logic::kVersionsEditId},
                                         std::pair{Logic::kDaysSpinId, Logic::kDaysEditId}}) {
        auto* spin = ControlAs<CNumberSpin>(this, spinId);
        auto* edit = ControlAs<QLineEdit>(this, editId);
        // The arrows never take the focus: the arrow keys step them from their fields.
        spin->setFocusPolicy(Qt::NoFocus);
        spin->SetBuddy(edit);
        edit->setMaxLength(kNumberFieldLength);
    }
    // The mask list scrolls up and down only; a long mask is cut at the list's edge.
    auto* masks = ControlAs<QListWidget>(this, Logic::kMaskListId);
    masks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    masks->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    masks->setTextElideMode(Qt::ElideNone);
    for (const int id : kTextButtons) CImageButton::Attach(this, id)->UseTextSetUp();
}

void CSettingsDialog::ApplyColors() {
    // The dialog takes the panel colours; the loops below then give fields, the mask list, the
    // check boxes and every extension box the field colours.
    UsePanelColors(*this);
    for (const int id :
         {Logic::kVersionsEditId, Logic::kDaysEditId, Logic::kRenameValueEditId, Logic::kMaskEditId,
          Logic::kMaskListId, Logic::kRenameCheckId, Logic::kRecursionCheckId,
          Logic::kShellEntryCheckId, Logic::kPreviewCheckId, Logic::kTrashCheckId}) {
        UseFieldColors(*ControlAs<QWidget>(this, id));
    }
    for (const Logic::Extension& extension : Logic::kExtensions) {
        UseFieldColors(*ControlAs<QWidget>(this, extension.id));
    }
}

void CSettingsDialog::ConnectHandlers() {
    // Connects textChanged, which Qt also emits when code sets the text, to a logic member that
    // takes no arguments.
    const auto onEdited = [this](int id, void (Logic::*handler)()) {
        connect(ControlAs<QLineEdit>(this, id), &QLineEdit::textChanged, this,
                [this, handler] { (m_logic.*handler)(); });
    };
    onEdited(Logic::kVersionsEditId, &Logic::VersionsEdited);
    onEdited(Logic::kDaysEditId, &Logic::DaysEdited);
    onEdited(Logic::kRenameValueEditId, &Logic::RenameValueEdited);

    const auto onStepped = [this](int id, void (Logic::*handler)(int)) {
        connect(ControlAs<CNumberSpin>(this, id), &CNumberSpin::stepped, this,
                [this, handler](int steps) { (m_logic.*handler)(steps); });
    };
    onStepped(Logic::kVersionsSpinId, &Logic::StepVersions);
    onStepped(Logic::kDaysSpinId, &Logic::StepDays);

    // Takes any callable on the logic, so each button below names its own member call; the click's
    // checked argument is dropped.
    const auto onClicked = [this](int id, auto action) {
        connect(ControlAs<QAbstractButton>(this, id), &QAbstractButton::clicked, this,
                [this, action] { action(m_logic); });
    };
    for (const Logic::Extension& extension : Logic::kExtensions) {
        // Each extension box captures its own id, so one logic member serves all of them.
        onClicked(extension.id, [id = extension.id](Logic& logic) { logic.ExtensionClicked(id); });
    }
    onClicked(Logic::kRenameCheckId, [](Logic& logic) { logic.RenameClicked(); });
    onClicked(Logic::kSelectAllId, [](Logic& logic) { logic.SelectAll(); });
    onClicked(Logic::kResetId, [](Logic& logic) { logic.Reset(); });
    onClicked(Logic::kRecursionCheckId, [](Logic& logic) { logic.RecursionClicked(); });
    onClicked(Logic::kPreviewCheckId, [](Logic& logic) { logic.PreviewClicked(); });
    onClicked(Logic::kTrashCheckId, [](Logic& logic) { logic.TrashClicked(); });
    onClicked(Logic::kAddId, [](Logic& logic) { logic.Add(); });
    onClicked(Logic::kRemoveId, [](Logic& logic) { logic.Remove(); });
    onClicked(Logic::kSaveSettingsId, [](Logic& logic) { logic.Save(); });
    onClicked(Logic::kShellEntryCheckId, [](Logic& logic) { logic.ShellEntryClicked(); });
    onClicked(Logic::kOkButtonId, [](Logic& logic) { logic.Ok(); });
    onClicked(kIdCancel, [](Logic& logic) { logic.Cancel(); });
}

void CSettingsDialog::setVisible(bool visible) {
    // Open runs only when the dialog goes from hidden to visible, and before it appears, so the
    // controls are filled before they are seen.
    if (visible && !isVisible()) m_logic.Open();
    QDialog::setVisible(visible);
}

void CSettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        // A button with the focus takes Enter for itself; anywhere else Enter adds the mask.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            m_logic.Add();
        }
        // Enter stops here, so QDialog never sees it and its default-button handling never fires.
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kelvex
