/*
 * Decodes UTF-8 and uses that one decoding both to test whether a text is printable and to escape
 * what is not. IsPrintableText and EscapedNonPrintable walk a text by handing DecodeUtf8 the rest
 * of it and stepping by the decoded length, judging each code with IsLineOrControlCode.
 */
#include "app/PrintableText.h"

namespace kelvex {
namespace {

// The escape bash and ls use for a control character that has a letter of its own.
char LetterEscape(unsigned int code) {
    switch (code) {
        case '\a':
            return 'a';
        case '\b':
            return 'b';
        case '\f':
            return 'f';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\t':
            return 't';
        case '\v':
            return 'v';
        default:
            return 0;
    }
}

// A backslash and three octal digits; the first comes from the top two bits, so byte 0x9b (155)
// gives \233.
void AppendOctal(std::string& text, unsigned char byte) {
    text += '\\';
    text += static_cast<char>('0' + (byte >> 6));
    text += static_cast<char>('0' + ((byte >> 3) & 7));
    text += static_cast<char>('0' + (byte & 7));
}

}  // namespace

// The first byte is read unchecked, so the text must not be empty; the callers here always pass a
// nonempty rest.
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
    // Continuation bytes and the leads C0, C1 and F5 to FF match no form.
    if (form == nullptr) return {};
    const std::size_t length = form->length;
    const unsigned int lowest = form->lowest;
    if (text.size() < length) return {};
    // Keeps the lead byte's payload bits (mask 0x1f, 0x0f or 0x07 for lengths 2 to 4): C3 A9 gives
    // 3, then (3 << 6) | 0x29 = 0xE9.
    unsigned int code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), codes past U+10FFFF that an F4
    // lead can still reach, and surrogates.
    if (code < lowest || code > 0x10ffff || surrogate) return {};
    return {length, code};
}

bool IsLineOrControlCode(unsigned int code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

bool IsPrintableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text.substr(i));
        if (sequence.length == 0 || IsLineOrControlCode(sequence.code)) return false;
        i += sequence.length;
    }
    return true;
}

std::string EscapedNonPrintable(std::string_view text, std::string_view backslashed) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text.substr(i));
        // A byte that begins no UTF-8 sequence is escaped alone; the next may begin one.
        const std::size_t length = sequence.length == 0 ? 1 : sequence.length;
        const std::string_view character = text.substr(i, length);
        i += length;
        if (sequence.length != 0 && !IsLineOrControlCode(sequence.code)) {
            if (backslashed.find(character.front()) != std::string_view::npos) escaped += '\\';
            escaped += character;
        } else if (const char letter = sequence.length != 0 ? LetterEscape(sequence.code) : 0) {
            escaped += '\\';
            escaped += letter;
        } else {
            for (const char c : character) AppendOctal(escaped, static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

}  // namespace kelvex
