#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PlannedAction.h"

namespace kelvex {

// What the preview window shows of a plan: its actions grouped by folder, each with its
// name, size, date and reason, and the totals. It keeps only indexes into the plan, which
// must outlive it, and makes a row's texts when they are asked for, so that a plan of
// hundreds of thousands of files opens at once. Names that are not printable UTF-8 are
// shown quoted, so that no name can forge a row.
class PlanPreview {
public:
    // What the user is asked for: to remove the files, to move them to the trash, or only
    // to look at what a command would remove.
    enum class Purpose { Remove, Trash, List };

    enum Column : int { kNameColumn, kSizeColumn, kDateColumn, kReasonColumn, kColumnCount };

    static constexpr std::size_t kAllRows = static_cast<std::size_t>(-1);

    // `top` is the folder the plan was made in, as the user named it.
    PlanPreview(const Plan& plan, std::string top, Purpose purpose);
    // The preview refers to the plan: a temporary one would be gone before it is shown.
    PlanPreview(Plan&& plan, std::string top, Purpose purpose) = delete;

    // Folders in the order the run reaches them first; in each, its actions in plan order.
    std::size_t FolderCount() const { return m_folders.size(); }
    std::size_t RowCount(std::size_t folder) const { return m_folders[folder].count; }
    const PlannedAction& Action(std::size_t folder, std::size_t row) const;

    // The rows as one list, as the window shows them: each folder's row, then the rows of
    // its files. A line names its folder and its file's row, or kAllRows for the folder.
    struct Line {
        std::size_t folder;
        std::size_t row;
        bool IsFolder() const { return row == kAllRows; }
    };
    std::size_t LineCount() const { return m_folders.size() + m_plan.size(); }
    Line LineAt(std::size_t line) const;
    std::string LineText(std::size_t line, Column column) const;

    static std::string HeaderText(Column column);
    // A text as wide as the column's widest usual text: measured once, it sets the
    // column's width, so that opening never measures every row.
    static const char* WidthSample(Column column);
    // A folder's row: its path, the size of the files removed from it, and how many.
    std::string FolderText(std::size_t folder, Column column) const;
    std::string RowText(std::size_t folder, std::size_t row, Column column) const;

    // The lines of the command-mode listing for a file's row, or for every file of the
    // folder with kAllRows, each ending in a line feed: what copying the rows gives.
    std::string ListingLines(std::size_t folder, std::size_t row = kAllRows) const;
    // The listing lines of the given lines of the list, in the order shown: a folder's line
    // gives the lines of all its files, once, whether its files' lines are given or not.
    std::string ListingOfLines(std::vector<std::size_t> lines) const;

    std::string Caption() const;
    // Files, total size and folders, and what becomes of them.
    std::string SummaryText() const;
    // The button that goes on; empty for a listing, which can only be closed.
    std::string ConfirmText() const;
    // "Cancel", or "Close" for a listing.
    std::string CloseText() const;

    std::uint64_t FileCount() const { return m_files; }
    std::uint64_t TotalBytes() const { return m_bytes; }

private:
    struct Folder {
        std::string_view name;  // relative to the top, as in the plan
        std::size_t begin = 0;  // its first action in m_order
        std::size_t count = 0;
        std::uint64_t files = 0;
        std::uint64_t bytes = 0;
        std::uint64_t renames = 0;
    };

    const Plan& m_plan;
    std::string m_top;
    Purpose m_purpose;
    std::vector<Folder> m_folders;
    std::vector<std::size_t> m_order;       // the plan's indexes, folder by folder
    std::vector<std::size_t> m_firstLines;  // the line of each folder's own row
    std::uint64_t m_files = 0;
    std::uint64_t m_bytes = 0;
    std::uint64_t m_renames = 0;
};

// A last-write time in local time, "2026-12-13 14:05".
std::string DateText(std::time_t time);

// `name` as it is when it is printable UTF-8, else in the quoted form of the listing.
std::string DisplayName(std::string_view name);

}  // namespace kelvex
