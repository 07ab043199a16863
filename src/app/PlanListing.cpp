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

// The valid UTF-8 sequence at the start of a text: its length (0 when there is none) and
// the code it carries.
struct Utf8Sequence {
    std::size_t length = 0;
    unsigned int code = 0;
};

Utf8Sequence DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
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
    if (form == nullptr) return {};
    const std::size_t length = form->length;
    const unsigned int lowest = form->lowest;
    if (text.size() < length) return {};
    unsigned int code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < lowest || code > 0x10ffff || surrogate) return {};
    return {length, code};
}

std::size_t Utf8Length(std::string_view text) { return DecodeUtf8(text).length; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string Hex(unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return std::string{'\\', 'x', kDigits[c >> 4], kDigits[c & 0xf]};
}

// What PowerShell leaves alone in a bare argument.
bool IsBareForPowerShell(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._\\:+-").find(c) != std::string_view::npos;
}

// Codes that steer a terminal or end a line: C0 and C1 controls, DEL, and the Unicode line
// and paragraph separators.
bool IsLineOrControlCode(unsigned int code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

// PowerShell takes the typographic single quotes for ' and the double ones for ".
bool IsSingleQuoteCode(unsigned int code) {
    return code == '\'' || (code >= 0x2018 && code <= 0x201b);
}
bool IsDoubleQuoteCode(unsigned int code) {
    return code == '"' || (code >= 0x201c && code <= 0x201e);
}

std::string UnicodeEscape(unsigned int code) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[code & 0xf]);
        code >>= 4;
    } while (code != 0);
    return "`u{" + digits + "}";
}

// A UTF-16 surrogate written as if it were UTF-8 ("\xed\xa0\x80"): what a Windows name with
// an unpaired surrogate becomes when forced into bytes. Its code, or 0.
unsigned int EncodedSurrogate(std::string_view text) {
    if (text.size() < 3) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    const auto b2 = static_cast<unsigned char>(text[2]);
    if (b0 != 0xed || b1 < 0xa0 || b1 > 0xbf || (b2 & 0xc0) != 0x80) return 0;
    return 0xd000 | ((b1 & 0x3fU) << 6) | (b2 & 0x3fU);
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

std::string PowerShellQuoted(std::string_view text) {
    bool bare = !text.empty() && text.front() != '-';
    bool plain = true;  // printable UTF-8 throughout
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text.substr(i));
        bare = bare && IsBareForPowerShell(text[i]);
        plain = plain && sequence.length != 0 && !IsLineOrControlCode(sequence.code);
        i += sequence.length == 0 ? 1 : sequence.length;
    }
    if (bare) return std::string(text);
    std::string quoted;
    if (plain) {
        quoted = "'";
        for (std::size_t i = 0; i < text.size();) {
            const Utf8Sequence sequence = DecodeUtf8(text.substr(i));
            const std::string_view character = text.substr(i, sequence.length);
            if (IsSingleQuoteCode(sequence.code)) quoted += character;  // doubled, it is itself
            quoted += character;
            i += sequence.length;
        }
        return quoted + "'";
    }
    quoted = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text.substr(i));
        if (sequence.length == 0) {
            const unsigned int surrogate = EncodedSurrogate(text.substr(i));
            quoted += UnicodeEscape(surrogate != 0 ? surrogate : 0xfffd);
            i += surrogate != 0 ? 3 : 1;
            continue;
        }
        const unsigned int code = sequence.code;
        if (code == '\n') {
            quoted += "`n";
        } else if (code == '\t') {
            quoted += "`t";
        } else if (code == '\r') {
            quoted += "`r";
        } else if (IsLineOrControlCode(code)) {
            quoted += UnicodeEscape(code);
        } else {
            if (code == '`' || code == '$' || IsDoubleQuoteCode(code)) quoted += '`';
            quoted.append(text.substr(i, sequence.length));
        }
        i += sequence.length;
    }
    return quoted + "\"";
}

std::string PathUnder(const std::string& top, std::string_view relative, UserShell shell) {
    const char separator = shell == UserShell::PowerShell ? '\\' : '/';
    std::string path = top;
    if (!relative.empty()) {
        if (!path.empty() && path.back() != '/' && path.back() != separator) path += separator;
        path += relative;
    }
    // Windows takes '/' for a separator too, and no name holds one: the user reads '\'.
    if (shell == UserShell::PowerShell) std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string QuotedFor(UserShell shell, std::string_view text) {
    return shell == UserShell::PowerShell ? PowerShellQuoted(text) : ShellQuoted(text);
}

std::string ActionReasonText(const PlannedAction& action, UserShell shell) {
    switch (action.reason) {
        case ActionReason::OlderVersion:
            return "older version";
        case ActionReason::UnnumberedMember:
            return "unnumbered file of a numbered group";
        case ActionReason::TrailFile:
            return "older trail file";
        case ActionReason::MaskMatch:
            return "matches " + QuotedFor(shell, action.mask);
        case ActionReason::SurvivorRenamed:
            return "newest version renamed";
        case ActionReason::UnnumberedRenamed:
            return "unnumbered file renamed";
    }
    return {};
}

std::string ListingLine(const PlannedAction& action, const std::string& top, UserShell shell) {
    const std::string relative =
        action.folder.empty() ? action.name : action.folder + '/' + action.name;
    const std::string path = QuotedFor(shell, PathUnder(top, relative, shell));
    if (action.IsRename()) return "rename " + path + " -> " + QuotedFor(shell, action.newName);
    return "remove " + path + "  (" + ActionReasonText(action, shell) + ")";
}

std::string SkipLine(const SkippedFolder& skipped, const std::string& top, UserShell shell) {
    const std::string why = skipped.reason == SkipReason::Trash
                                ? "a trash folder"
                                : "protected by " + std::string(kKeepFileName);
    return "skip " + QuotedFor(shell, PathUnder(top, skipped.folder, shell)) + "  (" + why + ")";
}

void WritePlanListing(const Plan& plan, std::span<const SkippedFolder> skipped,
                      const std::string& top, std::ostream& out, UserShell shell) {
    for (const PlannedAction& action : plan) out << ListingLine(action, top, shell) << '\n';
    for (const SkippedFolder& folder : skipped) out << SkipLine(folder, top, shell) << '\n';
    out << PlanSummaryText(plan) << '\n' << std::flush;
}

std::string Counted(std::uint64_t count, const char* singular) {
    return std::to_string(count) + " " + singular + (count == 1 ? "" : "s");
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
    return Counted(files, "file") + ", " + Counted(bytes, "byte") + ", in " +
           Counted(folders.size(), "folder") + "; nothing was removed.";
}

}  // namespace kelvex
