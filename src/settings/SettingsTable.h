#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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
};

inline constexpr std::array<SettingEntry, 20> kSettingsTable{{
    {Setting::Version, "general", "version", kSettingsVersion.data(), SettingKind::Text},
    {Setting::WorkingDirectory, "general", "path", "", SettingKind::Folder},
    {Setting::Recursion, "recursion", "enabled", "0", SettingKind::OneZero},
    {Setting::Versions, "purge", "versions", "10", SettingKind::Number, 1, 99},
    {Setting::Rename, "purge", "rename", "0", SettingKind::OneZero},
    {Setting::RenameValue, "purge", "rename_value", "1", SettingKind::Text},
    {Setting::Days, "purge", "days", "0", SettingKind::Number, 0, 99},
    {Setting::DeleteBom, "delete", "bom", "no", SettingKind::YesNo},
    {Setting::DeleteInf, "delete", "inf", "no", SettingKind::YesNo},
    {Setting::DeleteTxt, "delete", "txt", "no", SettingKind::YesNo},
    {Setting::DeleteMP, "delete", "m_p", "no", SettingKind::YesNo},
    {Setting::DeleteLog, "delete", "log", "no", SettingKind::YesNo},
    {Setting::DeletePtd, "delete", "ptd", "no", SettingKind::YesNo},
    {Setting::DeleteIdx, "delete", "idx", "no", SettingKind::YesNo},
    {Setting::DeletePls, "delete", "pls", "no", SettingKind::YesNo},
    {Setting::DeleteCrc, "delete", "crc", "no", SettingKind::YesNo},
    {Setting::DeleteOut, "delete", "out", "no", SettingKind::YesNo},
    {Setting::CustomMaskCount, "custom", "count", "0", SettingKind::MaskList},
    {Setting::Preview, kSafetySection, kPreviewKey, "0", SettingKind::OneZero, 0, 0, false},
    {Setting::Trash, kSafetySection, kTrashKey, "0", SettingKind::OneZero, 0, 0, false},
}};

constexpr const SettingEntry& SettingOf(Setting setting) {
    return kSettingsTable[static_cast<std::size_t>(setting)];
}

// A side-file extension of the delete settings: its switch, and the masks it removes.
struct SideFileExtension {
    Setting setting;
    std::array<std::string_view, 2> masks;
    std::size_t maskCount;  // of `masks`
};

// In the order of the file. "txt" takes only names that go on after ".txt." (trail files,
// never a plain notes.txt); "out" only names that end in ".out".
inline constexpr std::array<SideFileExtension, 10> kSideFileExtensions{{
    {Setting::DeleteBom, {"*.bom", "*.bom.*"}, 2},
    {Setting::DeleteInf, {"*.inf", "*.inf.*"}, 2},
    {Setting::DeleteTxt, {"*.txt.*"}, 1},
    {Setting::DeleteMP, {"*.m_p", "*.m_p.*"}, 2},
    {Setting::DeleteLog, {"*.log", "*.log.*"}, 2},
    {Setting::DeletePtd, {"*.ptd", "*.ptd.*"}, 2},
    {Setting::DeleteIdx, {"*.idx", "*.idx.*"}, 2},
    {Setting::DeletePls, {"*.pls", "*.pls.*"}, 2},
    {Setting::DeleteCrc, {"*.crc", "*.crc.*"}, 2},
    {Setting::DeleteOut, {"*.out"}, 1},
}};

// The text a new file holds for `setting`.
std::string DefaultText(Setting setting);

// The text a switch (OneZero or YesNo) is written with when on or off.
std::string_view SwitchText(Setting setting, bool on);

}  // namespace kelvex
