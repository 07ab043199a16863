#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvex {

// The bytes in the base64 alphabet of RFC 4648, padded with '=' to a multiple of four.
std::string Base64(std::string_view bytes);

// The bytes a base64 text stands for; nothing for any text that Base64 would not have
// written (another alphabet, missing or misplaced padding, line breaks, bits left over).
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace kelvex
