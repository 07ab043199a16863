// The listing of /L: one line per action whatever the names hold, then the summary, with
// paths as the user's shell reads them back.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/PlanListing.h"

namespace kelvex {
namespace {

// UTF-8 of one code.
std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
    return out;
}

// The codes of a valid UTF-8 text.
std::u32string Codes(const std::string& text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        codes += code;
        i += length;
    }
    return codes;
}

bool IsSingleQuote(char32_t c) { return c == U'\'' || (c >= 0x2018 && c <= 0x201b); }
bool IsDoubleQuote(char32_t c) { return c == U'"' || (c >= 0x201c && c <= 0x201e); }

// What PowerShell makes of a quoted argument, for the forms PowerShellQuoted writes;
// nothing where PowerShell would end the text early or expand a variable.
std::optional<std::string> PowerShellReads(const std::string& quoted) {
    const std::u32string codes = Codes(quoted);
    if (codes.empty()) return std::nullopt;
    std::string text;
    if (IsSingleQuote(codes.front())) {
        for (std::size_t i = 1; i + 1 < codes.size(); ++i) {
            if (IsSingleQuote(codes[i])) {
                if (!IsSingleQuote(codes[i + 1]) || i + 2 >= codes.size()) return std::nullopt;
                ++i;
            }
            text += Utf8(codes[i]);
        }
        return IsSingleQuote(codes.back()) ? std::optional(text) : std::nullopt;
    }
    if (IsDoubleQuote(codes.front())) {
        for (std::size_t i = 1; i + 1 < codes.size(); ++i) {
            const char32_t c = codes[i];
            if (IsDoubleQuote(c) || c == U'$') return std::nullopt;
            if (c != U'`') {
                text += Utf8(c);
                continue;
            }
            const char32_t escaped = codes[++i];
            if (escaped == U'n') {
                text += '\n';
            } else if (escaped == U't') {
                text += '\t';
            } else if (escaped == U'r') {
                text += '\r';
            } else if (escaped == U'u') {
                char32_t code = 0;
                for (i += 2; codes[i] != U'}'; ++i) {  // the hex digits after "u{"
                    const char32_t digit = codes[i];
                    code = code * 16 + (digit <= U'9' ? digit - U'0' : digit - U'a' + 10);
                }
                text += Utf8(code);
            } else {
                text += Utf8(escaped);
            }
        }
        return IsDoubleQuote(codes.back()) ? std::optional(text) : std::nullopt;
    }
    // Bare: nothing PowerShell would split at, expand or take for a parameter.
    if (codes.front() == U'-') return std::nullopt;
    for (const char32_t c : codes) {
        const bool letterOrDigit =
            (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
        if (!letterOrDigit &&
            std::u32string_view(U"._\\:+-").find(c) == std::u32string_view::npos) {
            return std::nullopt;
        }
    }
    return quoted;
}

TEST(ShellQuoted, ReadsBackAsTheSameBytesInOneLine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"/work/a.prt.1", "/work/a.prt.1"},
        {"/my parts/a.prt.1", "'/my parts/a.prt.1'"},
        {"it's", "'it'\\''s'"},
        {"-n.prt.1", "'-n.prt.1'"},
        {"*.bom", "'*.bom'"},
        {"Größe.prt.3", "'Größe.prt.3'"},
        {"a\nb", "$'a\\nb'"},
        {"a\tb\rc", "$'a\\tb\\rc'"},
        {"\a\b\f\v", "$'\\a\\b\\f\\v'"},
        {"\x1b[2Jx", "$'\\033[2Jx'"},
        {"\0331", "$'\\0331'"},  // three octal digits always: the 1 stays a 1
        {"q\x7fr", "$'q\\177r'"},
        {"a\xc2\x9bz", "$'a\\302\\233z'"},     // a C1 control: a terminal's CSI
        {"\xc2\x85", "$'\\302\\205'"},         // the C1 next line
        {"a\u2028b", "$'a\\342\\200\\250b'"},  // the line separator
        {"\u2029", "$'\\342\\200\\251'"},      // the paragraph separator
        {"bad\xff", "$'bad\\377'"},
        {"\xc3", "$'\\303'"},                          // a sequence cut short
        {"\xc3\xc3\xa4", "$'\\303\xc3\xa4'"},          // ... and the whole one after it
        {"\xed\xa0\x80", "$'\\355\\240\\200'"},        // a surrogate is not UTF-8
        {"\u00e9\u2028", "$'\u00e9\\342\\200\\250'"},  // printable characters stay themselves
        {"ä\n'\\", "$'ä\\n\\'\\\\'"},
        {"", "''"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellQuoted(c.text), c.quoted) << c.text;
        EXPECT_EQ(ShellQuoted(c.text).find('\n'), std::string::npos);
        EXPECT_TRUE(IsPrintableText(ShellQuoted(c.text))) << c.text;
    }
}

TEST(PowerShellQuoted, ReadsBackAsTheSameNameInOneLine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"C:\\work\\a.prt.1", "C:\\work\\a.prt.1"},
        {"C:\\My Parts\\a.prt.1", "'C:\\My Parts\\a.prt.1'"},
        {"it's", "'it''s'"},
        {"it\u2019s", "'it\u2019\u2019s'"},  // a typographic quote ends a quoted text too
        {"-n.prt.1", "'-n.prt.1'"},
        {"$env:x", "'$env:x'"},
        {"a;b&c|d", "'a;b&c|d'"},
        {"*.bom", "'*.bom'"},
        {"Größe.prt.3", "'Größe.prt.3'"},
        {"部品.prt.2", "'部品.prt.2'"},
        {"a\nb", "\"a`nb\""},
        {"a\tb\rc", "\"a`tb`rc\""},
        {"\x1b[2Jx", "\"`u{1b}[2Jx\""},
        {"a\xc2\x9bz", "\"a`u{9b}z\""},            // a C1 control: a terminal's CSI
        {"a\u2028b", "\"a`u{2028}b\""},            // a line separator
        {"\xed\xa0\x80x", "\"`u{d800}x\""},        // an unpaired surrogate
        {"bad\xff", "\"bad`u{fffd}\""},            // a byte that is no character
        {"\n\"$`\u201c", "\"`n`\"`$```\u201c\""},  // what a double-quoted text must escape
        {"", "''"},
    };
    for (const Case& c : cases) {
        const std::string quoted = PowerShellQuoted(c.text);
        EXPECT_EQ(quoted, c.quoted) << c.text;
        EXPECT_EQ(quoted.find_first_of("\n\r\x1b"), std::string::npos) << c.text;
    }
}

// Random names of the characters that end, escape or break a quoted text, or steer a
// terminal: each one's quoted form holds no such character raw and reads back as the name.
TEST(PowerShellQuoted, RandomHostileNamesReadBackWhole) {
    const char32_t alphabet[] = {U'a',   U'Z',   U'0',   U'.',   U'-', U' ',   U'\\',  U':',
                                 U'\'',  U'"',   U'`',   U'$',   U'{', U'}',   U'\n',  U'\r',
                                 U'\t',  0x1b,   0x7f,   0x9b,   0x85, 0x2018, 0x2019, 0x201c,
                                 0x201d, 0x201e, 0x2028, 0x2029, U'ä', U'部',  0x1f600};
    std::mt19937 random(20261213);
    for (int round = 0; round < 20000; ++round) {
        std::string name;
        for (std::size_t i = random() % 8; i > 0; --i)
            name += Utf8(alphabet[random() % std::size(alphabet)]);
        const std::string quoted = PowerShellQuoted(name);
        for (const char32_t c : Codes(quoted)) {
            ASSERT_FALSE(c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029)
                << quoted;
        }
        ASSERT_EQ(PowerShellReads(quoted), name) << quoted;
    }
}

TEST(PlanListing, NamesRenamesAndMasks) {
    Plan plan;
    plan.push_back({"", "a.prt.7", "a.prt.1", ActionReason::SurvivorRenamed, {}, {}});
    plan.push_back({"d", "b.bom", {}, ActionReason::MaskMatch, "*.bom", {{}, 10, 0}});
    plan.push_back({"d", "trail.txt.1", {}, ActionReason::TrailFile, {}, {{}, 5, 0}});
    std::ostringstream out;
    WritePlanListing(plan, {}, "/w/", out, UserShell::Posix);
    EXPECT_EQ(out.str(),
              "rename /w/a.prt.7 -> a.prt.1\n"
              "remove /w/d/b.bom  (matches '*.bom')\n"
              "remove /w/d/trail.txt.1  (older trail file)\n"
              "2 files, 15 bytes, in 2 folders; nothing was removed.\n");
}

TEST(PlanListing, WindowsPathsWithBackslashes) {
    Plan plan;
    plan.push_back({"", "a.prt.7", "a.prt.1", ActionReason::SurvivorRenamed, {}, {}});
    plan.push_back({"d/e f", "b.bom", {}, ActionReason::MaskMatch, "*.bom", {{}, 10, 0}});
    plan.push_back({"d", "x\ny.prt.1", {}, ActionReason::OlderVersion, {}, {{}, 5, 0}});
    for (const char* top : {"C:\\w", "C:\\w\\", "C:/w"}) {
        std::ostringstream out;
        WritePlanListing(plan, {}, top, out, UserShell::PowerShell);
        EXPECT_EQ(out.str(),
                  "rename C:\\w\\a.prt.7 -> a.prt.1\n"
                  "remove 'C:\\w\\d\\e f\\b.bom'  (matches '*.bom')\n"
                  "remove \"C:\\w\\d\\x`ny.prt.1\"  (older version)\n"
                  "2 files, 15 bytes, in 3 folders; nothing was removed.\n")
            << top;
    }
}

}  // namespace
}  // namespace kelvex
