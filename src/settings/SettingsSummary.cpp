#include "settings/SettingsSummary.h"

#include <algorithm>
#include <string_view>

#include "settings/SettingValues.h"

namespace kelvex {
namespace {

constexpr char kLineStart[] = "\r\n . ";

void AddWorkingDirectoryLine(const CConfigFile& config, std::string& lines) {
    lines += kLineStart;
    lines += "Working Directory: ' ";
    lines += ReadSetting(config, Setting::WorkingDirectory);
    lines += "'";
    lines += IsSwitchedOn(config, Setting::Recursion) ? " with subdirectories"
                                                      : " without subdirectories";
}

void AddPurgeLines(const CConfigFile& config, std::string& lines) {
    lines += kLineStart;
    lines += "Versions to keep:\t";
    lines += ReadSetting(config, Setting::Versions);  // as stored, not as a number

    // The days line tests the text, the renaming line the number: "00" shows a days line
    // and still allows the renaming line.
    const std::string days = ReadSetting(config, Setting::Days);
    lines += kLineStart;
    lines += days != "0" ? "Days to keep:\t\t" + days : "Skipping days-to-keep check";

    if (ReadSettingNumber(config, Setting::Versions) == 1 &&
        ReadSettingNumber(config, Setting::Days) == 0 && IsSwitchedOn(config, Setting::Rename)) {
        const std::string renameValue = ReadSetting(config, Setting::RenameValue);
        lines += kLineStart;
        lines += !renameValue.empty() ? "Renaming last version to ." + renameValue
                                      : "Removing the dot number extension";
    }
}

// A group of the summary: its heading, the lines it always shows, then the line of each
// switch of its section that is on. A group without lines is left out.
struct SummaryGroup {
    const char* heading;
    std::string_view section;
    void (*addOwnLines)(const CConfigFile& config, std::string& lines);
};

constexpr SummaryGroup kGroups[] = {
    {"General settings", "general", AddWorkingDirectoryLine},
    {"Purge settings", "purge", AddPurgeLines},
    // Shown only while a safety switch is on: the summary of a file without them is unchanged.
    {"Safety settings", kSafetySection, nullptr},
};

// A switch's line would be lost in a section that no group shows.
constexpr bool EveryLineHasAGroup() {
    return std::ranges::all_of(kSettingsTable, [](const SettingEntry& entry) {
        return entry.summaryLine[0].empty() ||
               std::ranges::any_of(kGroups, [&](const SummaryGroup& group) {
                   return group.section == entry.section;
               });
    });
}
static_assert(EveryLineHasAGroup());

}  // namespace

std::string SettingsSummaryText(const CConfigFile& config) {
    std::string text;
    for (const SummaryGroup& group : kGroups) {
        std::string lines;
        if (group.addOwnLines != nullptr) group.addOwnLines(config, lines);
        for (const SettingEntry& entry : kSettingsTable) {
            if (entry.summaryLine[0].empty() || group.section != entry.section ||
                !IsSwitchedOn(config, entry.setting))
                continue;
            lines += kLineStart;
            for (const std::string_view piece : entry.summaryLine) lines += piece;
        }
        if (lines.empty()) continue;
        if (!text.empty()) text += "\r\n\r\n";
        text += group.heading;
        text += lines;
    }
    return text;
}

}  // namespace kelvex
