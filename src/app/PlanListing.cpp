#include "app/PlanListing.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace kelvex {
namespace {

bool IsHarmless(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._/+,:@%=-").find(c) != std::string_view::npos;
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // Lead bytes of the longer sequences, and the smallest code each may carry.
    struct Form {
        unsigned char first, last;
        std::size_t length;
        unsigned int lowest;
    };
    static constexpr Form kForms[] = {
        {0xc2, 0xdf, 2, 0x80}, {0xe0, 0xef, 3, 0x800}, {0xf0, 0xf4, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : kForms) {
        if (lead >= candidate.first && lead <= candidate.last) form = &candidate;
    }
    if (form == nullptr) return 0;
    const std::size_t length = form->length;
    const unsigned int lowest = form->lowest;
    if (text.size() < length) return 0;
    unsigned int code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return code < lowest || code > 0x10ffff || surrogate ? 0 : length;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string Hex(unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return std::string{'\\', 'x', kDigits[c >> 4], kDigits[c & 0xf]};
}

}  // namespace

std::string ActionReasonText(const PlannedAction& action) {
    switch (action.reason) {
        case ActionReason::OlderVersion:
            return "older version";
        case ActionReason::UnnumberedMember:
            return "unnumbered file of a numbered group";
        case ActionReason::TrailFile:
            return "older trail file";
        case ActionReason::MaskMatch:
            return "matches " + ShellQuoted(action.mask);
        case ActionReason::SurvivorRenamed:
            return "newest version renamed";
        case ActionReason::UnnumberedRenamed:
            return "unnumbered file renamed";
    }
    return {};
}

namespace {

std::string PathOf(const PlannedAction& action, const std::string& top) {
    std::string path = top;
    if (!path.empty() && path.back() != '/') path += '/';
    if (!action.folder.empty()) path += action.folder + '/';
    return path + action.name;
}

}  // namespace

bool IsPrintableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text.substr(i));
        if (length == 0 || IsControl(static_cast<unsigned char>(text[i]))) return false;
        i += length;
    }
    return true;
}

std::string ShellQuoted(std::string_view text) {
    const bool bare =
        !text.empty() && text.front() != '-' && std::all_of(text.begin(), text.end(), IsHarmless);
    if (bare) return std::string(text);
    std::string quoted;
    if (IsPrintableText(text)) {
        quoted = "'";
        for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    quoted = "$'";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text.substr(i));
        if (length == 0 || IsControl(c)) {
            switch (c) {
                case '\n':
                    quoted += "\\n";
                    break;
                case '\t':
                    quoted += "\\t";
                    break;
                case '\r':
                    quoted += "\\r";
                    break;
                default:
                    quoted += Hex(c);
                    break;
            }
            ++i;
            continue;
        }
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted.append(text.substr(i, length));
        i += length;
    }
    return quoted + "'";
}

std::string ListingLine(const PlannedAction& action, const std::string& top) {
    if (action.IsRename()) {
        return "rename " + ShellQuoted(PathOf(action, top)) + " -> " + ShellQuoted(action.newName);
    }
    return "remove " + ShellQuoted(PathOf(action, top)) + "  (" + ActionReasonText(action) + ")";
}

void WritePlanListing(const Plan& plan, const std::string& top, std::ostream& out) {
    for (const PlannedAction& action : plan) out << ListingLine(action, top) << '\n';
    out << PlanSummaryText(plan) << '\n' << std::flush;
}

std::string PlanSummaryText(const Plan& plan) {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::set<std::string_view> folders;
    for (const PlannedAction& action : plan) {
        folders.insert(action.folder);
        if (action.IsRename()) continue;
        ++files;
        bytes += action.facts.size;
    }
    return std::to_string(files) + " files, " + std::to_string(bytes) + " bytes, in " +
           std::to_string(folders.size()) + " folders; nothing was removed.";
}

}  // namespace kelvex
