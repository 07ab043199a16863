/*
 * Turns the ProgressFigures of a running engine into what progress displays show: a sentence of
 * figures, a fill in thousandths, the current folder, and a terminal line holding these within its
 * width. CharacterCount and ElideMiddle share CharacterLength, which steps over a whole UTF-8
 * character or one stray byte.
 */
#include "app/ProgressTexts.h"

#include <algorithm>
#include <vector>

#include "app/ByteSize.h"
#include "app/TerminalConventions.h"
#include "engine/CPurgeEngine.h"
#include "platform/files/PathSeparators.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …

// The length in bytes of the UTF-8 character at the start of `text`; 1 for a byte that
// starts none.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 1;
    // A sequence cut off by the end or broken by a non-continuation byte counts its lead as one
    // character; each byte after it is then measured on its own.
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// "1 file", "2 files".
std::string Counted(std::uint64_t count, std::string_view singular) {
    // Adds a plain "s": Counted(2, "trail file") gives "2 trail files", and a count of 1 keeps the
    // singular.
    return std::to_string(count) + " " + std::string(singular) + (count == 1 ? "" : "s");
}

std::string_view FileWord(RunKind kind) { return kind == RunKind::Trail ? "trail file" : "file"; }

// "Purged 12 of 340 files, 1.2 MiB of 45.0 MiB freed", for a run that knows its total.
std::string OutOfTotalText(RunKind kind, RunEffect effect, const ProgressFigures& figures) {
    // filesTotal must be set, as it is dereferenced below. Moving to the trash frees no space, so
    // its bytes get no "freed".
    const bool trash = effect == RunEffect::Trash;
    const char* verb = trash ? "Moved " : kind == RunKind::Delete ? "Deleted " : "Purged ";
    std::string text = verb + std::to_string(figures.filesRemoved) + " of " +
                       Counted(static_cast<std::uint64_t>(*figures.filesTotal), FileWord(kind));
    if (trash) text += " to " + std::string(kWords.trash);
    if (figures.bytesFreed && figures.bytesTotal) {
        text += ", " + FormatByteSize(*figures.bytesFreed) + " of " +
                FormatByteSize(*figures.bytesTotal);
        if (!trash) text += " freed";
    }
    return text;
}

// The last part of `path`, or `path` itself when that part is no name: "/", "C:\", "..".
std::string OwnName(std::string_view path) {
    std::string_view trimmed = path;
    // Separators at the end are dropped, though never the last character, so "/work/" yields
    // "work" and "/" stays "/".
    while (trimmed.size() > 1 && kPathSeparators.find(trimmed.back()) != std::string_view::npos) {
        trimmed.remove_suffix(1);
    }
    const std::size_t slash = trimmed.find_last_of(kPathSeparators);
    std::string_view name = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    // Only where the separator is a backslash: "C:\" trims to the name "C:", which counts as no
    // name, so the path is returned as given.
    const bool drive = kPathSeparator == '\\' && name.size() == 2 && name[1] == ':';
    if (path.empty()) return ".";
    if (name.empty() || name == "." || name == ".." || drive) return std::string(path);
    return std::string(name);
}

}  // namespace

RunEffect EffectOf(const CPurgeEngine& engine) {
    return engine.options.preview != nullptr ? RunEffect::List
           : engine.options.toTrash          ? RunEffect::Trash
                                             : RunEffect::Remove;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text.substr(at))) ++count;
    return count;
}

std::string ElideMiddle(std::string_view text, std::size_t maxCharacters) {
    std::vector<std::size_t> starts;  // where each character begins
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text.substr(at))) {
        starts.push_back(at);
    }
    if (starts.size() <= maxCharacters) return std::string(text);
    if (maxCharacters == 0) return {};
    // Worked: 10 characters into 5 keep 2 from the head, the ellipsis and 2 from the tail; into 1
    // only the ellipsis remains.
    const std::size_t kept = maxCharacters - 1;  // beside the ellipsis
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    std::string elided(text.substr(0, starts[head]));
    elided += kEllipsis;
    if (tail > 0) elided += text.substr(starts[starts.size() - tail]);
    return elided;
}

std::string ProgressFiguresText(RunKind kind, const ProgressFigures& figures, RunEffect effect) {
    if (effect == RunEffect::List) {
        return Counted(static_cast<std::uint64_t>(figures.directoriesDone), "folder") + " read, " +
               Counted(static_cast<std::uint64_t>(figures.filesRemoved), FileWord(kind)) + " found";
    }
    if (figures.filesTotal) return OutOfTotalText(kind, effect, figures);
    // Without a total the verb is Deleted or Purged even for a trash run, which only says so in
    // its bytes part.
    const char* verb = kind == RunKind::Delete ? "Deleted " : "Purged ";
    const char* files = kind == RunKind::Trail ? " trail files, " : " files, ";
    std::string text = verb + std::to_string(figures.filesRemoved) + files +
                       std::to_string(figures.directoriesDone) + " folders done";
    if (figures.bytesFreed) {
        text += ", " + FormatByteSize(*figures.bytesFreed) +
                (effect == RunEffect::Trash ? " moved to " + std::string(kWords.trash) : " freed");
    }
    return text;
}

std::optional<int> ProgressPermille(const ProgressFigures& figures) {
    if (!figures.filesTotal) return std::nullopt;
    // Negative counts read as 0; bytes take over when both are known and their total is above 0,
    // so 1.2 MiB of 45.0 MiB gives 26. A total of 0 reads as full, 1000; the long double keeps
    // done * 1000 from overflowing.
    std::uint64_t done = static_cast<std::uint64_t>(std::max(figures.filesRemoved, 0));
    std::uint64_t total = static_cast<std::uint64_t>(std::max(*figures.filesTotal, 0));
    if (figures.bytesTotal && figures.bytesFreed && *figures.bytesTotal > 0) {
        done = *figures.bytesFreed;
        total = *figures.bytesTotal;
    }
    if (total == 0) return 1000;
    // Sizes may have grown since the preview: the bar never runs past its end.
    return static_cast<int>(static_cast<long double>(std::min(done, total)) * 1000 / total);
}

std::string ProgressFolderText(const ProgressFigures& figures) {
    const std::string top = OwnName(figures.top);
    if (figures.directory.empty()) return top;
    // OwnName never returns an empty string, so back() is defined; a top that ends in a separator,
    // such as "/", is joined without another: "/castings".
    const bool separated = kPathSeparators.find(top.back()) != std::string_view::npos;
    return top + (separated ? "" : "/") + figures.directory;
}

std::string TerminalProgressLine(RunKind kind, const ProgressFigures& figures, int columns,
                                 RunEffect effect) {
    const std::string text = ProgressFiguresText(kind, figures, effect);
    // One column is kept free so the cursor does not wrap; with 1 column or fewer the room is 0
    // and the line is empty.
    const std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
    if (text.size() >= room) return ElideMiddle(text, room);
    const std::string_view separator = ": ";
    const std::string folder = Printable(ProgressFolderText(figures));
    // The folder is shown only if the separator and one character of it fit: 80 columns and 40
    // bytes of figures leave 37 characters for it.
    if (text.size() + separator.size() + 1 >= room) return text;
    return text + std::string(separator) +
           ElideMiddle(folder, room - text.size() - separator.size());
}

}  // namespace kelvex
