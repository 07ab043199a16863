/*
 * Encodes bytes as padded base64 and decodes it back, refusing any text the encoder could not have
 * produced. Both sides work group by group: three bytes packed into a 24-bit number make four
 * 6-bit digits, and the reverse.
 */
#include "app/journal/Base64.h"

#include <cstdint>

namespace kelvex {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the digit's index in the alphabet, or -1 for '=' or any other character, which the decoder
// then refuses.
int ValueOf(char digit) {
    const std::size_t at = kAlphabet.find(digit);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Base64(std::string_view bytes) {
    std::string text;
    // Four characters for each started group of three bytes, so 4 bytes reserve 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u;
            group = (group << 8) | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // With count bytes in the group, count + 1 digits carry bits and the rest are '='. For
            // example, the one byte 'M' (0x4d) gives group 0x4d0000, digits T and Q, then "==".
            text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
        }
    }
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only at the very end: "xx==" carries one byte, "xxx=" two.
        std::size_t digits = 4;
        while (last && digits > 2 && text[i + digits - 1] == '=') --digits;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int value = k < digits ? ValueOf(text[i + k]) : 0;
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each digit beyond the first adds one byte: 2 digits give 1 byte, 3 give 2, and 4 give 3.
        const std::size_t count = digits - 1;
        // The bits beyond the last byte must be zero, as Base64 writes them.
        if ((group & ((1u << (8 * (3 - count))) - 1)) != 0) return std::nullopt;
        for (std::size_t k = 0; k < count; ++k) {
            bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xff);
        }
    }
    return bytes;
}

}  // namespace kelvex
