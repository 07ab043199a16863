/*
 * Builds a folder-by-folder index over a plan once and answers the preview window from it. The
 * constructor fills m_folders, m_order and m_firstLines together, and every other method only
 * reads them. A flat line number is turned into a folder and row by binary search over the
 * folders' first lines. A row's texts and listing lines are then made on demand from the plan
 * action it points to. Folder names are views taken from the plan's actions, so the plan must stay
 * as it is while the preview lives.
 */
#include "dialogs/PlanPreview.h"

#include <algorithm>
#include <unordered_map>

#include "app/ByteSize.h"
#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {

std::string DateText(std::time_t time) {
    std::tm local{};
    // If the time cannot be converted to local time, the date column stays empty.
    if (::localtime_r(&time, &local) == nullptr) return {};
    char text[32];
    // strftime returns the number of characters written, or 0 when they do not fit, so the string
    // takes exactly those characters and a failure yields an empty text.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}

std::string DisplayName(std::string_view name) {
    // Names that are not printable go through the same shell quoting the command-mode listing
    // uses.
    return IsPrintableText(name) ? std::string(name) : QuotedFor(kUserShell, name);
}

PlanPreview::PlanPreview(const Plan& plan, std::string top, Purpose purpose)
    : m_plan(plan), m_top(std::move(top)), m_purpose(purpose) {
    // A delete walks the tree once per mask, so one folder's actions need not be adjacent:
    // each action is given its folder, then all are placed folder by folder in one array.
    std::unordered_map<std::string_view, std::size_t> folderIndex;
    // Records each action's folder slot, so the placing pass below needs no second hash lookup.
    std::vector<std::size_t> folderOf(plan.size());
    for (std::size_t index = 0; index < plan.size(); ++index) {
        const PlannedAction& action = plan[index];
        // try_emplace inserts only on a directory's first appearance, which numbers folders in the
        // order they are first met: directories a, b, a give a folder 0 and b folder 1.
        const auto [place, added] = folderIndex.try_emplace(action.directory, m_folders.size());
        if (added) m_folders.push_back(Folder{action.directory});
        folderOf[index] = place->second;
        Folder& folder = m_folders[place->second];
        ++folder.count;
        // A rename counts toward the folder's renames and adds no bytes; only the other actions
        // count as files and add their size.
        if (action.IsRename()) {
            ++folder.renames;
            ++m_renames;
        } else {
            ++folder.files;
            folder.bytes += action.facts.size;
            ++m_files;
            m_bytes += action.facts.size;
        }
    }
    std::size_t begin = 0;
    for (std::size_t index = 0; index < m_folders.size(); ++index) {
        m_folders[index].begin = begin;
        m_firstLines.push_back(begin + index);
        begin += m_folders[index].count;
    }
    m_order.resize(plan.size());
    // filled counts the slots of each folder already taken, so actions keep plan order within
    // their folder: directories a, b, a give m_order 0, 2, 1.
    std::vector<std::size_t> filled(m_folders.size(), 0);
    for (std::size_t index = 0; index < plan.size(); ++index) {
        const std::size_t folder = folderOf[index];
        m_order[m_folders[folder].begin + filled[folder]++] = index;
    }
}

PlanPreview::Line PlanPreview::LineAt(std::size_t line) const {
    const auto next = std::upper_bound(m_firstLines.begin(), m_firstLines.end(), line);
    const auto folder = static_cast<std::size_t>(next - m_firstLines.begin()) - 1;
    const std::size_t offset = line - m_firstLines[folder];
    return {folder, offset == 0 ? kAllRows : offset - 1};
}

std::string PlanPreview::LineText(std::size_t line, Column column) const {
    const Line at = LineAt(line);
    return at.IsFolder() ? FolderText(at.folder, column) : RowText(at.folder, at.row, column);
}

const PlannedAction& PlanPreview::Action(std::size_t folder, std::size_t row) const {
    // The row indexes the folder's slice of m_order, which holds the action's index in the plan.
    return m_plan[m_order[m_folders[folder].begin + row]];
}

std::string PlanPreview::HeaderText(Column column) {
    switch (column) {
        case kNameColumn:
            return "Name";
        case kSizeColumn:
            return "Size";
        case kDateColumn:
            return "Last written";
        case kReasonColumn:
            return "Reason";
        case kColumnCount:
            break;
    }
    return {};
}

const char* PlanPreview::WidthSample(Column column) {
    static constexpr const char* kSamples[kColumnCount] = {
        "/home/someone/projects/gearbox/drawings__", "1023.9 MiB", "2026-12-31 23:59",
        "unnumbered file of a numbered group"};
    // A column outside the table gives an empty sample.
    return column < kColumnCount ? kSamples[column] : "";
}

std::string PlanPreview::FolderText(std::size_t index, Column column) const {
    const Folder& folder = m_folders[index];
    switch (column) {
        case kNameColumn:
            return DisplayName(PathUnder(m_top, folder.name));
        case kSizeColumn:
            return FormatByteSize(folder.bytes);
        case kReasonColumn: {
            // A folder's reason shows how many files it holds, plus the renamed count when there
            // are any. Its date column stays empty.
            std::string text = Counted(folder.files, "file");
            if (folder.renames > 0) text += ", " + std::to_string(folder.renames) + " renamed";
            return text;
        }
        case kDateColumn:
        case kColumnCount:
            break;
    }
    return {};
}

std::string PlanPreview::RowText(std::size_t folder, std::size_t row, Column column) const {
    const PlannedAction& action = Action(folder, row);
    switch (column) {
        case kNameColumn:
            return DisplayName(action.name);
        case kSizeColumn:
            return FormatByteSize(action.facts.size);
        case kDateColumn:
            return DateText(action.facts.lastWriteTime);
        case kReasonColumn:
            if (action.IsRename()) {
                // The reason column of a rename also shows the new name, made displayable the same
                // way.
                return ActionReasonText(action) + " to " + DisplayName(action.newName);
            }
            return ActionReasonText(action);
        case kColumnCount:
            break;
    }
    return {};
}

std::string PlanPreview::ListingLines(std::size_t folder, std::size_t row) const {
    // A single row gives one line; kAllRows gives a line for every row of the folder, in m_order's
    // order.
    if (row != kAllRows) return ListingLine(Action(folder, row), m_top) + '\n';
    std::string lines;
    for (std::size_t each = 0; each < RowCount(folder); ++each) {
        lines += ListingLine(Action(folder, each), m_top) + '\n';
    }
    return lines;
}

std::string PlanPreview::ListingOfLines(std::vector<std::size_t> lines) const {
    // After sorting, a folder's own line comes before its rows' lines, because its first line is
    // smaller than theirs. That lets wholeFolder skip the rows of a folder that was already listed
    // whole.
    std::sort(lines.begin(), lines.end());
    std::string listing;
    std::size_t wholeFolder = kAllRows;
    for (const std::size_t index : lines) {
        const Line line = LineAt(index);
        if (line.IsFolder()) {
            wholeFolder = line.folder;
            listing += ListingLines(line.folder);
        } else if (line.folder != wholeFolder) {
            listing += ListingLines(line.folder, line.row);
        }
    }
    return listing;
}

std::string PlanPreview::Caption() const {
    return "kElvex " + std::string(kVersionText) +
           (m_purpose == Purpose::List ? " - Listing" : " - Preview");
}

std::string PlanPreview::SummaryText() const {
    // Files and bytes count only actions that are not renames; renames are reported in a sentence
    // of their own below.
    std::string text = Counted(m_files, "file") + ", " + FormatByteSize(m_bytes) + ", in " +
                       Counted(m_folders.size(), "folder");
    switch (m_purpose) {
        case Purpose::Remove:
            text += ": to be removed.";
            break;
        case Purpose::Trash:
            text += ": to be moved to " + std::string(kWords.trash) + ".";
            break;
        case Purpose::List:
            text += "; nothing was removed.";
            break;
    }
    if (m_renames > 0) {
        text += " " + Counted(m_renames, "file") +
                (m_purpose == Purpose::List ? " would be renamed." : " to be renamed.");
    }
    return text;
}

std::string PlanPreview::ConfirmText() const {
    switch (m_purpose) {
        case Purpose::Remove:
            return "Remove files";
        case Purpose::Trash:
            return kWords.moveButton;
        case Purpose::List:
            break;
    }
    // A listing gets an empty confirm text, and PreviewWindowLogic::TemplateFor picks the listing
    // template from that.
    return {};
}

std::string PlanPreview::CloseText() const {
    return m_purpose == Purpose::List ? "Close" : "Cancel";
}

}  // namespace kelvex
