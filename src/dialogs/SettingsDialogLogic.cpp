#include "dialogs/SettingsDialogLogic.h"

#include <algorithm>
#include <utility>

#include "app/ProgramTexts.h"
#include "dialogs/CaselessText.h"
#include "dialogs/IDialogView.h"
#include "platform/files/NetworkFileSystem.h"
#include "platform/process/ApplicationName.h"
#include "settings/CConfigFile.h"
#include "settings/CustomMasks.h"
#include "settings/SafetySettings.h"
#include "settings/SettingValues.h"
#include "settings/ShellEntry.h"

namespace kelvex {

namespace {

constexpr char kNoDotWarning[] = "WARNING:\nThere must be at least one dot (.) in the filemask";
constexpr char kNotANumberText[] = "Please enter a positive integer.";
constexpr char kSafetyNotWrittenText[] =
    "The safety settings could not be written to\n%s\nThey hold only until the program ends.";

const DialogTemplate& Layout() { return GetDialogTemplate(kSettingsDialogTemplate); }

// The setting the control `id` shows, when it is a control of `kind`.
std::optional<Setting> SettingShown(int id, ControlKind kind) {
    const ControlTemplate* control = FindControl(Layout(), id);
    if (control == nullptr || control->kind != kind) return std::nullopt;
    return control->setting;
}

// Asked of "." itself, so that the directory's name never has to become text (on Windows it
// need not have a form in the 8-bit code page).
bool CurrentDirectoryOnNetwork() { return IsOnNetworkFileSystem("."); }

// Where `mask` goes in the sorted list: before the masks that differ from it only in case.
std::size_t SortedPosition(const std::vector<std::string>& masks, const std::string& mask) {
    const auto position =
        std::lower_bound(masks.begin(), masks.end(), mask,
                         [](const auto& a, const auto& b) { return CompareCaseless(a, b) < 0; });
    return static_cast<std::size_t>(position - masks.begin());
}

}  // namespace

ShellEntryAccess ShellEntryAccess::System() {
    return {
        [] { return IsShellEntryPresent(); },
        [](IMessageSink& messages, const void* owner) { return AddShellEntry(messages, owner); },
        [](IMessageSink& messages, const void* owner) { return RemoveShellEntry(messages, owner); },
        CurrentDirectoryOnNetwork};
}

SettingsDialogLogic::SettingsDialogLogic(IDialogView& view, IMessageSink& messages,
                                         const void* owner)
    : m_view(view), m_messages(messages), m_owner(owner) {}

void SettingsDialogLogic::Open() {
    // The stored numbers, clamped into their ranges, are shown and stored back.
    m_versions.Set(ReadInt(Setting::Versions));
    m_days.Set(ReadInt(Setting::Days));
    m_view.SetText(kVersionsEditId, std::to_string(m_versions.Position()));
    StoreVersions();
    m_view.SetText(kDaysEditId, std::to_string(m_days.Position()));
    StoreDays();

    for (const ControlTemplate& control : Layout().controls) {
        if (!control.setting) continue;
        if (control.kind == ControlKind::CheckBox) {
            m_view.SetChecked(control.id, ReadSwitch(*control.setting));
        } else {
            m_view.SetText(control.id, ReadString(*control.setting));
        }
    }
    m_view.SetText(kMaskEditId, "");

    m_masks.clear();
    if (m_config != nullptr) {
        for (std::string& mask : StoredCustomMasks(*m_config)) {
            const std::size_t position = SortedPosition(m_masks, mask);
            m_masks.insert(m_masks.begin() + static_cast<std::ptrdiff_t>(position),
                           std::move(mask));
        }
    }
    ShowMasks(std::nullopt);

    m_view.SetVisible(kSkipDaysLabelId, m_days.Position() == 0);
    ShowRenameControls();

    // The context-menu entry belongs to this machine: a directory on a network file system
    // is no place to change it from.
    const bool onNetwork =
        m_shellEntry.currentDirectoryOnNetwork && m_shellEntry.currentDirectoryOnNetwork();
    m_view.SetEnabled(kShellEntryCheckId, !onNetwork);
    m_view.SetChecked(kShellEntryCheckId,
                      !onNetwork && m_shellEntry.isPresent && m_shellEntry.isPresent());

    // Every run starts on the first tab stop, its text selected so that typing replaces it.
    m_view.FocusAndSelectAll(kVersionsEditId);
}

void SettingsDialogLogic::VersionsEdited() {
    m_versions.Take(m_view.Text(kVersionsEditId));
    StoreVersions();
    ShowRenameControls();
}

void SettingsDialogLogic::DaysEdited() {
    m_days.Take(m_view.Text(kDaysEditId));
    StoreDays();
    // The rename value keeps its visibility here; only the versions rule and the box move it.
    m_view.SetVisible(kRenameCheckId, m_versions.Position() == 1 && m_days.Position() == 0);
    m_view.SetVisible(kSkipDaysLabelId, m_days.Position() == 0);
}

void SettingsDialogLogic::StepVersions(int steps) {
    m_versions.Step(steps);
    m_view.SetText(kVersionsEditId, std::to_string(m_versions.Position()));
    VersionsEdited();
}

void SettingsDialogLogic::StepDays(int steps) {
    m_days.Step(steps);
    m_view.SetText(kDaysEditId, std::to_string(m_days.Position()));
    DaysEdited();
}

void SettingsDialogLogic::StoreVersions() {
    Store(Setting::Versions, std::to_string(m_versions.Position()));
}

void SettingsDialogLogic::StoreDays() { Store(Setting::Days, std::to_string(m_days.Position())); }

void SettingsDialogLogic::ShowRenameControls() {
    const bool offered = m_versions.Position() == 1 && m_days.Position() == 0;
    m_view.SetVisible(kRenameCheckId, offered);
    m_view.SetVisible(kRenameValueEditId, offered && m_view.Checked(kRenameCheckId));
}

void SettingsDialogLogic::ShowRenameValue() {
    m_view.SetVisible(kRenameValueEditId, m_view.Checked(kRenameCheckId));
}

void SettingsDialogLogic::SetAllSideFiles(bool checked) {
    for (const ControlTemplate& control : Layout().controls) {
        if (!control.setting || !IsSideFileSwitch(*control.setting)) continue;
        m_view.SetChecked(control.id, checked);
        StoreSwitch(*control.setting, checked);
    }
}

void SettingsDialogLogic::Add() {
    const std::string mask = m_view.Text(kMaskEditId);
    const bool listed = std::any_of(m_masks.begin(), m_masks.end(), [&](const std::string& m) {
        return CompareCaseless(m, mask) == 0;
    });
    if (listed) return;
    if (mask.find('.') != std::string::npos) {
        // The selection stays on the mask it was on.
        std::optional<std::size_t> selected = m_view.SelectedItem(kMaskListId);
        const std::size_t position = SortedPosition(m_masks, mask);
        m_masks.insert(m_masks.begin() + static_cast<std::ptrdiff_t>(position), mask);
        if (selected && *selected >= position) ++*selected;
        ShowMasks(selected);
        m_view.SetText(kMaskEditId, "");
    } else {
        m_messages.ShowMessage({"Morvik Purge Tool v" + std::string(kVersionText), kNoDotWarning,
                                MessageIcon::None, m_owner});
    }
    StoreMasks();
}

void SettingsDialogLogic::Remove() {
    const std::optional<std::size_t> selected = m_view.SelectedItem(kMaskListId);
    if (selected && *selected < m_masks.size()) {
        m_masks.erase(m_masks.begin() + static_cast<std::ptrdiff_t>(*selected));
        // Nothing stays selected: a second Remove (a double click) would otherwise delete
        // the next mask unchosen.
        ShowMasks(std::nullopt);
    }
    StoreMasks();
}

void SettingsDialogLogic::ShowMasks(std::optional<std::size_t> selected) {
    m_view.SetItems(kMaskListId, m_masks, selected);
}

void SettingsDialogLogic::StoreMasks() {
    // Keys beyond the new count stay in the file; the count alone says which masks hold.
    Store(Setting::CustomMaskCount, std::to_string(m_masks.size()));
    for (std::size_t index = 0; index < m_masks.size(); ++index) {
        StoreMask(index, m_masks[index]);
    }
}

void SettingsDialogLogic::ShellEntryClicked() {
    if (m_view.Checked(kShellEntryCheckId)) {
        if (!m_shellEntry.add || !m_shellEntry.add(m_messages, m_owner)) {
            m_view.SetChecked(kShellEntryCheckId, false);
        }
    } else if (!m_shellEntry.remove || !m_shellEntry.remove(m_messages, m_owner)) {
        m_view.SetChecked(kShellEntryCheckId, true);
    }
}

void SettingsDialogLogic::Save() {
    // The store keeps every change either way; the user hears of the first failure only. A
    // file kept as it is was told of at the start.
    if (m_config == nullptr || m_config->Save() || m_config->KeepsFileAsItIs()) return;
    if (std::exchange(m_toldNotWritten, true)) return;
    m_messages.ShowMessage({ApplicationName(), SettingsNotWrittenText(m_config->Path()),
                            MessageIcon::Exclamation, m_owner});
}

void SettingsDialogLogic::Ok() {
    if (!IsUnsignedNumber(m_view.Text(kVersionsEditId))) {
        m_messages.ShowMessage(
            {ApplicationName(), kNotANumberText, MessageIcon::Exclamation, m_owner});
        m_view.FocusAndSelectAll(kVersionsEditId);
        return;
    }
    // The other settings reach the file only when saved; the safety net must hold at the
    // next start as soon as it is accepted.
    if (m_config != nullptr && WriteSafetySettings(*m_config) == SafetyWrite::Failed) {
        std::string text = kSafetyNotWrittenText;
        text.replace(text.find("%s"), 2, m_config->Path());
        m_messages.ShowMessage({ApplicationName(), text, MessageIcon::Exclamation, m_owner});
    }
    m_view.End(true);
}

void SettingsDialogLogic::Cancel() { m_view.End(false); }

void SettingsDialogLogic::Handle(int id, ControlEvent event, int steps) {
    switch (event) {
        case ControlEvent::Clicked:
            Clicked(id);
            break;
        case ControlEvent::Edited:
            Edited(id);
            break;
        case ControlEvent::Stepped:
            Stepped(id, steps);
            break;
        case ControlEvent::Enter:
            Add();
            break;
        case ControlEvent::FocusLost:
            break;
    }
}

void SettingsDialogLogic::Clicked(int id) {
    if (const std::optional<Setting> setting = SettingShown(id, ControlKind::CheckBox)) {
        StoreSwitch(*setting, m_view.Checked(id));
    }
    using Logic = SettingsDialogLogic;
    static constexpr std::pair<int, void (Logic::*)()> kActions[] = {
        {kRenameCheckId, &Logic::ShowRenameValue},
        {kSelectAllId, &Logic::SelectAll},
        {kResetId, &Logic::Reset},
        {kAddId, &Logic::Add},
        {kRemoveId, &Logic::Remove},
        {kShellEntryCheckId, &Logic::ShellEntryClicked},
        {kSaveSettingsId, &Logic::Save},
        {kOkButtonId, &Logic::Ok},
        {kCancelId, &Logic::Cancel}};
    for (const auto& [actionId, action] : kActions) {
        if (actionId == id) (this->*action)();
    }
}

void SettingsDialogLogic::Edited(int id) {
    if (const std::optional<Setting> setting = SettingShown(id, ControlKind::Edit)) {
        Store(*setting, m_view.Text(id));
    }
    if (id == kVersionsEditId) VersionsEdited();
    if (id == kDaysEditId) DaysEdited();
}

void SettingsDialogLogic::Stepped(int id, int steps) {
    if (id == kVersionsSpinId) StepVersions(steps);
    if (id == kDaysSpinId) StepDays(steps);
}

std::string SettingsDialogLogic::ReadString(Setting setting) const {
    return m_config != nullptr ? ReadSetting(*m_config, setting) : std::string();
}

int SettingsDialogLogic::ReadInt(Setting setting) const {
    return m_config != nullptr ? ReadSettingNumber(*m_config, setting) : -1;
}

bool SettingsDialogLogic::ReadSwitch(Setting setting) const {
    return m_config != nullptr && IsSwitchedOn(*m_config, setting);
}

void SettingsDialogLogic::Store(Setting setting, const std::string& value) {
    if (m_config != nullptr) WriteSetting(*m_config, setting, value);
}

void SettingsDialogLogic::StoreSwitch(Setting setting, bool on) {
    if (m_config != nullptr) WriteSwitch(*m_config, setting, on);
}

void SettingsDialogLogic::StoreMask(std::size_t index, const std::string& mask) {
    // The masks follow their count in its section.
    if (m_config == nullptr) return;
    m_config->SetValue(SettingOf(Setting::CustomMaskCount).section,
                       CustomMaskKey(static_cast<int>(index)), mask);
}

}  // namespace kelvex
