/*
 * Writes JsonObject trees as single JSON lines and reads them back with a strict parser. Writing
 * walks objects recursively, escaping quotes, backslashes, control characters and DEL, and
 * replacing each invalid UTF-8 byte with U+FFFD. Reading goes through LineReader, a cursor over
 * one line that keeps only the first fault and its byte offset. Each of its Read methods starts at
 * the character that selects it and leaves the cursor after what it took. ReadJsonLines splits
 * text on newlines, passes over an unreadable unterminated last line and stops at any other bad
 * line.
 */
#include "app/journal/JsonLine.h"

#include <charconv>
#include <limits>

#include "app/PrintableText.h"

namespace kelvex {
namespace {

// Deep enough for a record holding a path object inside an object.
constexpr int kDeepestNesting = 8;
// Written once for each byte at which DecodeUtf8 finds no valid sequence.
constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

void AppendEscapedCode(std::string& out, unsigned int code) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xf];
}

void WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text.substr(i));
        // A zero length marks a byte that starts no valid sequence. Skipping just that one byte
        // lets the rest of the text decode normally.
        if (sequence.length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        const unsigned int code = sequence.code;
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code < 0x20 || code == 0x7f) {
            AppendEscapedCode(out, code);
        } else {
            // Other characters, non-ASCII ones included, are copied as their original bytes.
            out += text.substr(i, sequence.length);
        }
        i += sequence.length;
    }
    out += '"';
}

// Declared ahead because values and objects write each other.
void WriteObject(std::string& out, const JsonObject& object);

void WriteValue(std::string& out, const JsonValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value)) {
        WriteString(out, *text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value.value)) {
        out += std::to_string(*number);
    } else if (const auto* flag = std::get_if<bool>(&value.value)) {
        out += *flag ? "true" : "false";
    } else {
        WriteObject(out, std::get<JsonObject>(value.value));
    }
}

void WriteObject(std::string& out, const JsonObject& object) {
    out += '{';
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        if (i > 0) out += ',';
        WriteString(out, object.members[i].key);
        out += ':';
        WriteValue(out, object.members[i].value);
    }
    out += '}';
}

// Reads one line from its start; the first fault found ends the reading.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_line(line) {}

    // Depth starts at 1 for the outer object. Anything but blanks after that object is a fault.
    std::optional<JsonObject> Read(std::string& failure) {
        std::optional<JsonObject> object;
        SkipBlanks();
        if (Peek() != '{') {
            Fail("an object must begin the line");
        } else {
            object = ReadObject(1);
            SkipBlanks();
            if (object && m_at < m_line.size()) Fail("more after the object");
        }
        // Every failing path calls Fail, so an empty m_failure means the object was read whole.
        // Otherwise the offset is added, e.g. "a key given twice at byte 12".
        if (m_failure.empty()) return object;
        failure = m_failure + " at byte " + std::to_string(m_failedAt);
        return std::nullopt;
    }

private:
    // Gives '\0' past the end, which matches no character the reader looks for, so callers need no
    // separate end check.
    char Peek() const { return m_at < m_line.size() ? m_line[m_at] : '\0'; }
    bool AtEnd() const { return m_at >= m_line.size(); }

    void Fail(const char* what) {
        // Keeps the first fault, so the message points where reading first went wrong.
        if (!m_failure.empty()) return;
        m_failure = what;
        m_failedAt = m_at;
    }

    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r')) ++m_at;
    }

    bool Expect(char c, const char* what) {
        SkipBlanks();
        if (Peek() != c) {
            Fail(what);
            return false;
        }
        ++m_at;
        return true;
    }

    std::optional<JsonObject> ReadObject(int depth) {
        // The outer object counts as 1, so at most eight levels of objects are read.
        if (depth > kDeepestNesting) {
            Fail("objects nested too deep");
            return std::nullopt;
        }
        ++m_at;  // '{'
        JsonObject object;
        SkipBlanks();
        if (Peek() == '}') {
            ++m_at;
            return object;
        }
        for (;;) {
            SkipBlanks();
            if (Peek() != '"') {
                Fail("a key must be a string");
                return std::nullopt;
            }
            const std::size_t keyAt = m_at;
            std::optional<std::string> key = ReadString();
            if (!key) return std::nullopt;
            // The cursor goes back to the key's opening quote, so the failure points where the
            // repeated key starts.
            if (object.Find(*key) != nullptr) {
                m_at = keyAt;
                Fail("a key given twice");
                return std::nullopt;
            }
            if (!Expect(':', "':' must follow a key")) return std::nullopt;
            std::optional<JsonValue> value = ReadValue(depth);
            if (!value) return std::nullopt;
            object.Add(std::move(*key), std::move(*value));
            SkipBlanks();
            if (Peek() == '}') {
                ++m_at;
                return object;
            }
            if (!Expect(',', "',' or '}' must follow a value")) return std::nullopt;
        }
    }

    std::optional<JsonValue> ReadValue(int depth) {
        SkipBlanks();
        const char c = Peek();
        if (c == '"') {
            std::optional<std::string> text = ReadString();
            return text ? std::optional<JsonValue>(std::move(*text)) : std::nullopt;
        }
        if (c == '{') {
            std::optional<JsonObject> object = ReadObject(depth + 1);
            return object ? std::optional<JsonValue>(std::move(*object)) : std::nullopt;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber();
        // true and false are matched as exact words at the cursor.
        for (const bool flag : {true, false}) {
            const std::string_view word = flag ? "true" : "false";
            if (m_line.substr(m_at, word.size()) == word) {
                m_at += word.size();
                return JsonValue(flag);
            }
        }
        if (c == '[') {
            Fail("an array, which the journal never writes");
        } else if (m_line.substr(m_at, 4) == "null") {
            Fail("null, which the journal never writes");
        } else {
            Fail(AtEnd() ? "the line ends where a value must be" : "not a value");
        }
        return std::nullopt;
    }

    std::optional<JsonValue> ReadNumber() {
        const std::size_t start = m_at;
        if (Peek() == '-') ++m_at;
        const std::size_t digits = m_at;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++m_at;
        // No digits, or a leading zero followed by more digits ("01"), is not a JSON integer. "0"
        // and "-0" pass.
        if (m_at == digits || (m_line[digits] == '0' && m_at - digits > 1)) {
            m_at = start;
            Fail("a number must be written as JSON writes whole numbers");
            return std::nullopt;
        }
        // A fraction or an exponent is refused even when its value is whole, as with 1.0 or 1e3.
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') {
            Fail("a number that is not whole");
            return std::nullopt;
        }
        std::int64_t number = 0;
        const char* first = m_line.data() + start;
        // Parsing starts at the sign, so values beyond int64, such as 9223372036854775808, fail
        // with out of range.
        const auto [end, error] = std::from_chars(first, m_line.data() + m_at, number);
        if (error != std::errc() || end != m_line.data() + m_at) {
            m_at = start;
            Fail("a number beyond 64 bits");
            return std::nullopt;
        }
        return JsonValue(number);
    }

    // Four hex digits after "\u"; nothing when they are not.
    std::optional<unsigned int> ReadHex4() {
        unsigned int code = 0;
        // The end is clamped to the line so a short tail is never read past. from_chars also
        // accepts fewer digits, hence the check that exactly four were taken.
        const auto [end, error] = std::from_chars(
            m_line.data() + m_at, m_line.data() + std::min(m_at + 4, m_line.size()), code, 16);
        if (error != std::errc() || end != m_line.data() + m_at + 4) {
            Fail("\\u must be followed by four hex digits");
            return std::nullopt;
        }
        m_at += 4;
        return code;
    }

    // The code of an escape after its backslash; surrogate pairs become one code.
    std::optional<unsigned int> ReadEscape() {
        const char c = Peek();
        ++m_at;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                return static_cast<unsigned int>(c);
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            case 'u':
                break;
            default:
                --m_at;
                Fail("an unknown escape");
                return std::nullopt;
        }
        const std::optional<unsigned int> high = ReadHex4();
        // A failed read, or a code outside the surrogate range, returns as it is.
        if (!high || *high < 0xd800 || *high > 0xdfff) return high;
        if (*high <= 0xdbff && m_line.substr(m_at, 2) == "\\u") {
            m_at += 2;
            const std::optional<unsigned int> low = ReadHex4();
            if (!low) return std::nullopt;
            if (*low >= 0xdc00 && *low <= 0xdfff) {
                return 0x10000 + ((*high - 0xd800) << 10) + (*low - 0xdc00);
            }
        }
        Fail("a lone surrogate, which is no character");
        return std::nullopt;
    }

    static void AppendUtf8(std::string& out, unsigned int code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
            return;
        }
        // The length follows the code's range. For example, 0xe9 takes 2 bytes: 0xc3 (lead 0xc0
        // with the top bits 3) then 0xa9.
        const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        static constexpr unsigned int kLead[] = {0, 0, 0xc0, 0xe0, 0xf0};
        out += static_cast<char>(kLead[length] | (code >> (6 * (length - 1))));
        for (int k = length - 2; k >= 0; --k) {
            out += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3f));
        }
    }

    std::optional<std::string> ReadString() {
        ++m_at;  // '"'
        std::string text;
        for (;;) {
            if (AtEnd()) {
                Fail("a string without its closing quote");
                return std::nullopt;
            }
            const char c = Peek();
            if (c == '"') {
                ++m_at;
                return text;
            }
            if (c == '\\') {
                ++m_at;
                const std::optional<unsigned int> code = ReadEscape();
                if (!code) return std::nullopt;
                AppendUtf8(text, *code);
                continue;
            }
            const Utf8Sequence sequence = DecodeUtf8(m_line.substr(m_at));
            if (sequence.length == 0) {
                Fail("bytes that are not UTF-8");
                return std::nullopt;
            }
            // Raw control characters below 0x20 must come escaped. DEL is accepted raw, though the
            // writer escapes it.
            if (sequence.code < 0x20) {
                Fail("a control character that must be escaped");
                return std::nullopt;
            }
            text += m_line.substr(m_at, sequence.length);
            m_at += sequence.length;
        }
    }

    std::string_view m_line;
    std::size_t m_at = 0;
    std::string m_failure;
    std::size_t m_failedAt = 0;
};

}  // namespace

std::string WriteJsonLine(const JsonObject& object) {
    std::string line;
    WriteObject(line, object);
    line += '\n';
    return line;
}

std::optional<JsonObject> ReadJsonLine(std::string_view line, std::string& failure) {
    // Only one trailing newline is dropped. A carriage return before it is skipped as a blank by
    // the reader.
    if (line.ends_with('\n')) line.remove_suffix(1);
    return LineReader(line).Read(failure);
}

JsonLines ReadJsonLines(std::string_view text) {
    JsonLines lines;
    std::size_t number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = text.find('\n', start);
        const bool ended = end != std::string_view::npos;
        const std::string_view line = text.substr(start, ended ? end - start : text.size());
        std::string failure;
        std::optional<JsonObject> object = ReadJsonLine(line, failure);
        if (object) {
            lines.objects.push_back(std::move(*object));
        } else if (!ended) {
            lines.torn = true;
        } else {
            lines.failure = "line " + std::to_string(number) + ": " + failure;
            break;
        }
        start = ended ? end + 1 : text.size();
    }
    return lines;
}

}  // namespace kelvex
