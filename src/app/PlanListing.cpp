/*
 * Writes a preview listing, with every path in a form the user's shell can read back. ShellQuoted
 * and PowerShellQuoted choose between bare, single-quoted and escaped forms; QuotedFor picks one
 * by shell, and PathUnder joins a relative name onto the folder the user typed. ListingLine and
 * SkipLine build one line each from these. WritePlanListing writes the actions in plan order, then
 * the skipped folders, then PlanSummaryText's count of files, bytes and distinct folders.
 */
#include "app/PlanListing.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "app/PrintableText.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

// These are the characters a POSIX shell reads literally in an unquoted word; a path made only of
// them stays bare.
bool IsHarmless(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._/+,:@%=-").find(c) != std::string_view::npos;
}

// What PowerShell leaves alone in a bare argument.
bool IsBareForPowerShell(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._\\:+-").find(c) != std::string_view::npos;
}

// PowerShell takes the typographic single quotes for ' and the double ones for ".
bool IsSingleQuoteCode(unsigned int code) {
    return code == '\'' || (code >= 0x2018 && code <= 0x201b);
}
bool IsDoubleQuoteCode(unsigned int code) {
    return code == '"' || (code >= 0x201c && code <= 0x201e);
}

// Hex digits come out least significant first and are inserted at the front, so 0x1b yields "b",
// then "1b", giving `u{1b}; the do loop makes code 0 give `u{0}.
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
    // A lead byte 0xed followed by 0xa0 to 0xbf encodes U+D800 to U+DFFF. The code is rebuilt from
    // the low six bits of each continuation byte, so ed a0 80 gives 0xd800.
    if (b0 != 0xed || b1 < 0xa0 || b1 > 0xbf || (b2 & 0xc0) != 0x80) return 0;
    return 0xd000 | ((b1 & 0x3fU) << 6) | (b2 & 0x3fU);
}

}  // namespace

std::string ShellQuoted(std::string_view text) {
    // A leading '-' forces quoting so the path is never read as an option, and an empty text is
    // never bare.
    const bool bare =
        !text.empty() && text.front() != '-' && std::all_of(text.begin(), text.end(), IsHarmless);
    if (bare) return std::string(text);
    if (IsPrintableText(text)) {
        std::string quoted = "'";
        // Inside single quotes nothing is special, so a quote closes the quoting, adds an escaped
        // quote and reopens: it's becomes 'it'\''s'.
        for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    return "$'" + EscapedNonPrintable(text, "\\'") + "'";
}

std::string PowerShellQuoted(std::string_view text) {
    bool bare = !text.empty() && text.front() != '-';
    bool plain = true;  // printable UTF-8 throughout
    // One pass settles both forms: bare checks the byte at each sequence start, and plain fails on
    // undecodable bytes (length 0) or control and line codes, with undecodable bytes advancing by
    // one.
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
            // A single quote, plain or typographic, is written twice, which PowerShell reads
            // inside single quotes as one.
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
            // An undecodable spot that holds an encoded surrogate becomes that surrogate's escape
            // and uses three bytes; any other becomes `u{fffd} and uses one byte.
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
            // Backtick, dollar and each double-quote form would act specially inside double
            // quotes, so each gets a backtick in front.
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
        // A separator is added only when top does not already end in '/' or the shell's separator,
        // so "~/work/" and "a" give "~/work/a".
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
        action.directory.empty() ? action.name : action.directory + '/' + action.name;
    const std::string path = QuotedFor(shell, PathUnder(top, relative, shell));
    if (action.IsRename()) return "rename " + path + " -> " + QuotedFor(shell, action.newName);
    return "remove " + path + "  (" + ActionReasonText(action, shell) + ")";
}

std::string SkipReasonText(SkipReason reason) {
    return reason == SkipReason::Trash ? "a " + std::string(kWords.trashFolder)
                                       : "protected by " + std::string(kKeepFileName);
}

std::string SkipLine(const SkippedDirectory& skipped, const std::string& top, UserShell shell) {
    return "skip " + QuotedFor(shell, PathUnder(top, skipped.directory, shell)) + "  (" +
           SkipReasonText(skipped.reason) + ")";
}

void WritePlanListing(const Plan& plan, std::span<const SkippedDirectory> skipped,
                      const std::string& top, std::ostream& out, UserShell shell) {
    for (const PlannedAction& action : plan) out << ListingLine(action, top, shell) << '\n';
    for (const SkippedDirectory& folder : skipped) out << SkipLine(folder, top, shell) << '\n';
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
        // Every action's folder is counted, renames included, while files and bytes count removals
        // only. For example, removals of 5 and 7 bytes in "" and "a", plus a rename in "b", give 2
        // files, 12 bytes and 3 folders.
        folders.insert(action.directory);
        if (action.IsRename()) continue;
        ++files;
        bytes += action.facts.size;
    }
    return Counted(files, "file") + ", " + Counted(bytes, "byte") + ", in " +
           Counted(folders.size(), "folder") + "; nothing was removed.";
}

}  // namespace kelvex
