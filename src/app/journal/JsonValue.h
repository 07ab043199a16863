#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvex {

struct JsonMember;
struct JsonValue;

// A JSON object as the journal writes it: its members in the order they were added.
struct JsonObject {
    std::vector<JsonMember> members;

    // Out of line, where a member is a complete type: the vector of members cannot be made
    // or destroyed before.
    JsonObject();
    JsonObject(const JsonObject&);
    JsonObject(JsonObject&&) noexcept;
    JsonObject& operator=(const JsonObject&);
    JsonObject& operator=(JsonObject&&) noexcept;
    ~JsonObject();

    // Adds a member and returns the object, so that a record is written in one expression.
    JsonObject& Add(std::string key, JsonValue value);

    // The value of the member `key`; null when there is none.
    const JsonValue* Find(std::string_view key) const;
    // The member `key` when it is text, a whole number, a flag or an object; nothing when it
    // is missing or of another kind.
    std::optional<std::string> Text(std::string_view key) const;
    std::optional<std::int64_t> Number(std::string_view key) const;
    std::optional<bool> Flag(std::string_view key) const;
    const JsonObject* Object(std::string_view key) const;

    bool operator==(const JsonObject&) const;
};

// Text (UTF-8), a whole number, a flag, or a nested object: all the journal needs.
struct JsonValue {
    std::variant<std::string, std::int64_t, bool, JsonObject> value;

    JsonValue(std::string text) : value(std::move(text)) {}
    JsonValue(const char* text) : value(std::string(text)) {}
    // Any whole number: sizes, times, counts, which all fit 63 bits. (A bool takes the
    // constructor below, which is no template.)
    template <std::integral Number>
    JsonValue(Number number) : value(static_cast<std::int64_t>(number)) {}
    JsonValue(bool flag) : value(flag) {}
    JsonValue(JsonObject object) : value(std::move(object)) {}

    bool operator==(const JsonValue&) const = default;
};

struct JsonMember {
    std::string key;
    JsonValue value;

    bool operator==(const JsonMember&) const = default;
};

// A path as the journal keeps it: text when its bytes are valid UTF-8, else the object
// {"bytes": BASE64} holding them, so that every name comes back byte for byte.
JsonValue PathValue(std::string_view path);

// The bytes of a path PathValue wrote; nothing for any other value.
std::optional<std::string> PathOf(const JsonValue& value);

// True when `text` is valid UTF-8 throughout (an empty text is).
bool IsValidUtf8(std::string_view text);

}  // namespace kelvex
