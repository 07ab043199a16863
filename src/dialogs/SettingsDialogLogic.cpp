#include "dialogs/SettingsDialogLogic.h"

#include <algorithm>
#include <utility>

#include "app/ProgramTexts.h"
#include "dialogs/CaselessText.h"
#include "dialogs/IDialogView.h"
#include "platform/ApplicationName.h"
#include "platform/NetworkFileSystem.h"
#include "settings/CConfigFile.h"
#include "settings/CustomMasks.h"
#include "settings/SafetySettings.h"
#include "settings/ShellEntry.h"

namespace kelvex {

namespace {

constexpr char kPurgeSection[] = "purge";
constexpr char kDeleteSection[] = "delete";
constexpr char kCustomSection[] = "custom";
constexpr char kRecursionSection[] = "recursion";

constexpr char kNoDotWarning[] = "WARNING:\nThere must be at least one dot (.) in the filemask";
constexpr char kNotANumberText[] = "Please enter a positive integer.";
constexpr char kSafetyNotWrittenText[] =
    "The safety settings could not be written to %s.\nThey hold only until the program ends.";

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
    m_versions.Set(ReadInt(kPurgeSection, "versions"));
    m_days.Set(ReadInt(kPurgeSection, "days"));
    m_view.SetText(kVersionsEditId, std::to_string(m_versions.Position()));
    StoreVersions();
    m_view.SetText(kDaysEditId, std::to_string(m_days.Position()));
    StoreDays();

    m_view.SetText(kRenameValueEditId, ReadString(kPurgeSection, "rename_value"));
    m_view.SetText(kMaskEditId, "");
    m_view.SetChecked(kRenameCheckId, ReadString(kPurgeSection, "rename") == "1");
    m_view.SetChecked(kRecursionCheckId, ReadString(kRecursionSection, "enabled") == "1");
    m_view.SetChecked(kPreviewCheckId, ReadString(kSafetySection, kPreviewKey) == "1");
    m_view.SetChecked(kTrashCheckId, ReadString(kSafetySection, kTrashKey) == "1");
    for (const Extension& extension : kExtensions) {
        m_view.SetChecked(extension.id, ReadString(kDeleteSection, extension.key) == "yes");
    }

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
    Store(kPurgeSection, "versions", std::to_string(m_versions.Position()));
}

void SettingsDialogLogic::StoreDays() {
    Store(kPurgeSection, "days", std::to_string(m_days.Position()));
}

void SettingsDialogLogic::ShowRenameControls() {
    const bool offered = m_versions.Position() == 1 && m_days.Position() == 0;
    m_view.SetVisible(kRenameCheckId, offered);
    m_view.SetVisible(kRenameValueEditId, offered && m_view.Checked(kRenameCheckId));
}

void SettingsDialogLogic::RenameClicked() {
    const bool rename = m_view.Checked(kRenameCheckId);
    m_view.SetVisible(kRenameValueEditId, rename);
    Store(kPurgeSection, "rename", rename ? "1" : "0");
}

void SettingsDialogLogic::RenameValueEdited() {
    Store(kPurgeSection, "rename_value", m_view.Text(kRenameValueEditId));
}

void SettingsDialogLogic::ExtensionClicked(int id) {
    for (const Extension& extension : kExtensions) {
        if (extension.id == id) {
            Store(kDeleteSection, extension.key, m_view.Checked(id) ? "yes" : "no");
        }
    }
}

void SettingsDialogLogic::SetAllExtensions(bool checked) {
    for (const Extension& extension : kExtensions) m_view.SetChecked(extension.id, checked);
    for (const Extension& extension : kExtensions) ExtensionClicked(extension.id);
}

void SettingsDialogLogic::RecursionClicked() {
    Store(kRecursionSection, "enabled", m_view.Checked(kRecursionCheckId) ? "1" : "0");
}

void SettingsDialogLogic::PreviewClicked() {
    Store(kSafetySection, kPreviewKey, m_view.Checked(kPreviewCheckId) ? "1" : "0");
}

void SettingsDialogLogic::TrashClicked() {
    Store(kSafetySection, kTrashKey, m_view.Checked(kTrashCheckId) ? "1" : "0");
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
    Store(kCustomSection, "count", std::to_string(m_masks.size()));
    for (std::size_t index = 0; index < m_masks.size(); ++index) {
        Store(kCustomSection, CustomMaskKey(static_cast<int>(index)), m_masks[index]);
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
    // A failed write is not reported; the store stays as it is.
    if (m_config != nullptr) m_config->Save();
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

void SettingsDialogLogic::Clicked(int id) {
    using Logic = SettingsDialogLogic;
    static constexpr std::pair<int, void (Logic::*)()> kActions[] = {
        {kRenameCheckId, &Logic::RenameClicked},
        {kSelectAllId, &Logic::SelectAll},
        {kResetId, &Logic::Reset},
        {kRecursionCheckId, &Logic::RecursionClicked},
        {kPreviewCheckId, &Logic::PreviewClicked},
        {kTrashCheckId, &Logic::TrashClicked},
        {kAddId, &Logic::Add},
        {kRemoveId, &Logic::Remove},
        {kShellEntryCheckId, &Logic::ShellEntryClicked},
        {kSaveSettingsId, &Logic::Save},
        {kOkButtonId, &Logic::Ok},
        {kCancelId, &Logic::Cancel}};
    for (const auto& [actionId, action] : kActions) {
        if (actionId == id) {
            (this->*action)();
            return;
        }
    }
    ExtensionClicked(id);  // one of the extension boxes, or no control that acts
}

void SettingsDialogLogic::Edited(int id) {
    if (id == kVersionsEditId) VersionsEdited();
    if (id == kDaysEditId) DaysEdited();
    if (id == kRenameValueEditId) RenameValueEdited();
}

void SettingsDialogLogic::Stepped(int id, int steps) {
    if (id == kVersionsSpinId) StepVersions(steps);
    if (id == kDaysSpinId) StepDays(steps);
}

std::string SettingsDialogLogic::ReadString(const char* section, const char* key) const {
    return m_config != nullptr ? m_config->GetString(section, key) : std::string();
}

int SettingsDialogLogic::ReadInt(const char* section, const char* key) const {
    return m_config != nullptr ? m_config->GetInt(section, key) : -1;
}

void SettingsDialogLogic::Store(const char* section, const std::string& key,
                                const std::string& value) {
    if (m_config != nullptr) m_config->SetValue(section, key, value);
}

}  // namespace kelvex
