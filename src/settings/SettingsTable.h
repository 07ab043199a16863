#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/PlatformWords.h"

namespace kelvex {

// The format version a settings file must carry in "general"/"version".
inline constexpr std::string_view kSettingsVersion = "0803";

// The section and keys of the safety net, by name for the code and tests that write them.
inline constexpr char kSafetySection[] = "safety";
inline constexpr char kPreviewKey[] = "preview";
inline constexpr char kTrashKey[] = "trash";

// Every setting the program keeps in its file, in the order a new file lists them.
enum class Setting {
    Version,
    WorkingDirectory,
    Recursion,
    Versions,
    Rename,
    RenameValue,
    Days,
    DeleteBom,
    DeleteInf,
    DeleteTxt,
    DeleteMP,
    DeleteLog,
    DeletePtd,
    DeleteIdx,
    DeletePls,
    DeleteCrc,
    DeleteOut,
    CustomMaskCount,
    Preview,
    Trash,
};

// How a setting's value is written in the file.
enum class SettingKind {
    Text,      // taken as it is
    Folder,    // a path; the default is this platform's DefaultWorkingDirectory()
    Number,    // decimal digits, read like atoi; the dialog keeps it within its range
    OneZero,   // a switch: "1" is on, any other text off; written "1" or "0"
    YesNo,     // a switch: "yes" is on, any other text off; written "yes" or "no"
    MaskList,  // the number of the user's masks, which follow as "mask0", "mask1", …
};

struct SettingEntry {
    Setting setting;
    const char* section;
    const char* key;
    const char* defaultText;  // ignored for a Folder
    SettingKind kind;
    int minimum = 0;  // the range of a Number
    int maximum = 0;
    // False for settings added after the format version: a new file leaves them out, and
    // they read as off (or empty) until the user sets them.
    bool inNewFile = true;
    // A side-file extension's switch: the masks of the files Delete removes while it is on.
    std::array<std::string_view, 2> sideFileMasks{};
    // A switch's line in the summary while it is on, in pieces joined as they are (so that a
    // piece can be a word that differs between the platforms); empty for none.
    std::array<std::string_view, 3> summaryLine{};
};

// A side-file extension's switch in "delete": "yes" or "no", "no" in a new file.
constexpr SettingEntry SideFileSwitch(Setting setting, const char* key,
                                      std::array<std::string_view, 2> masks) {
    return {setting, "delete", key, "no", SettingKind::YesNo, 0, 0, true, masks};
}

// A switch "1" or "0" added after the format version, named in the summary while it is on.
constexpr SettingEntry AddedSwitch(Setting setting, const char* section, const char* key,
                                   std::array<std::string_view, 3> summaryLine) {
    return {setting, section, key, "0", SettingKind::OneZero, 0, 0, false, {}, summaryLine};
}

inline constexpr std::array<SettingEntry, 20> kSettingsTable{{
    {Setting::Version, "general", "version", kSettingsVersion.data(), SettingKind::Text},
    {Setting::WorkingDirectory, "general", "path", "", SettingKind::Folder},
    {Setting::Recursion, "recursion", "enabled", "0", SettingKind::OneZero},
    {Setting::Versions, "purge", "versions", "10", SettingKind::Number, 1, 99},
    {Setting::Rename, "purge", "rename", "0", SettingKind::OneZero},
    {Setting::RenameValue, "purge", "rename_value", "1", SettingKind::Text},
    {Setting::Days, "purge", "days", "0", SettingKind::Number, 0, 99},
    // "txt" takes only names that go on after ".txt." (trail files, never a plain notes.txt);
    // "out" only names that end in ".out".
    SideFileSwitch(Setting::DeleteBom, "bom", {"*.bom", "*.bom.*"}),
    SideFileSwitch(Setting::DeleteInf, "inf", {"*.inf", "*.inf.*"}),
    SideFileSwitch(Setting::DeleteTxt, "txt", {"*.txt.*"}),
    SideFileSwitch(Setting::DeleteMP, "m_p", {"*.m_p", "*.m_p.*"}),
    SideFileSwitch(Setting::DeleteLog, "log", {"*.log", "*.log.*"}),
    SideFileSwitch(Setting::DeletePtd, "ptd", {"*.ptd", "*.ptd.*"}),
    SideFileSwitch(Setting::DeleteIdx, "idx", {"*.idx", "*.idx.*"}),
    SideFileSwitch(Setting::DeletePls, "pls", {"*.pls", "*.pls.*"}),
    SideFileSwitch(Setting::DeleteCrc, "crc", {"*.crc", "*.crc.*"}),
    SideFileSwitch(Setting::DeleteOut, "out", {"*.out"}),
    {Setting::CustomMaskCount, "custom", "count", "0", SettingKind::MaskList},
    AddedSwitch(Setting::Preview, kSafetySection, kPreviewKey,
                {"Showing the files before removing them"}),
    AddedSwitch(Setting::Trash, kSafetySection, kTrashKey,
                {"Moving files to ", kWords.trash, " instead of deleting them"}),
}};

constexpr const SettingEntry& SettingOf(Setting setting) {
    return kSettingsTable[static_cast<std::size_t>(setting)];
}

// True for the switch of a side-file extension.
constexpr bool IsSideFileSwitch(Setting setting) {
    return !SettingOf(setting).sideFileMasks[0].empty();
}

// The text a new file holds for `setting`.
std::string DefaultText(Setting setting);

// The text a switch (OneZero or YesNo) is written with when on or off.
std::string_view SwitchText(Setting setting, bool on);

}  // namespace kelvex
