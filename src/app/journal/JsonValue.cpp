/*
 * Implements JsonObject's lookups and the encoding of paths into JSON values. The typed getters
 * find the first member with a key and copy its value only when it holds the kind asked for. A
 * path that is valid UTF-8 is stored as a plain string, and any other path as an object whose
 * single "bytes" member holds its base64. PathOf reverses either form.
 */
#include "app/journal/JsonValue.h"

#include <algorithm>

#include "app/PrintableText.h"
#include "app/journal/Base64.h"

namespace kelvex {

JsonObject::JsonObject() = default;
JsonObject::JsonObject(const JsonObject&) = default;
JsonObject::JsonObject(JsonObject&&) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject&) = default;
JsonObject& JsonObject::operator=(JsonObject&&) noexcept = default;
JsonObject::~JsonObject() = default;

namespace {

constexpr std::string_view kBytesKey = "bytes";

template <typename Kind>
const Kind* KindOf(const JsonValue* value) {
    return value != nullptr ? std::get_if<Kind>(&value->value) : nullptr;
}

template <typename Kind>
std::optional<Kind> Copied(const Kind* value) {
    return value != nullptr ? std::optional<Kind>(*value) : std::nullopt;
}

}  // namespace

// Appends without checking for a duplicate key, so Find then sees the first one.
JsonObject& JsonObject::Add(std::string key, JsonValue value) {
    members.push_back(JsonMember{std::move(key), std::move(value)});
    return *this;
}

// A linear search in member order; nothing for a missing key.
const JsonValue* JsonObject::Find(std::string_view key) const {
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const JsonMember& member) { return member.key == key; });
    return found != members.end() ? &found->value : nullptr;
}

std::optional<std::string> JsonObject::Text(std::string_view key) const {
    return Copied(KindOf<std::string>(Find(key)));
}

std::optional<std::int64_t> JsonObject::Number(std::string_view key) const {
    return Copied(KindOf<std::int64_t>(Find(key)));
}

std::optional<bool> JsonObject::Flag(std::string_view key) const {
    return Copied(KindOf<bool>(Find(key)));
}

const JsonObject* JsonObject::Object(std::string_view key) const {
    return KindOf<JsonObject>(Find(key));
}

// Written out: a defaulted comparison of a type that holds itself through a variant is more
// than some compilers can instantiate.
bool JsonObject::operator==(const JsonObject& other) const {
    // The four-iterator std::equal also compares lengths, and order counts: the same members in
    // another order are unequal.
    return std::equal(members.begin(), members.end(), other.members.begin(), other.members.end(),
                      [](const JsonMember& a, const JsonMember& b) {
                          return a.key == b.key && a.value == b.value;
                      });
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodeUtf8(text.substr(i)).length;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

JsonValue PathValue(std::string_view path) {
    // For example, a name holding the byte 0xff is written as {"bytes":"/w=="}.
    if (IsValidUtf8(path)) return JsonValue(std::string(path));
    return JsonObject().Add(std::string(kBytesKey), Base64(path));
}

std::optional<std::string> PathOf(const JsonValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value)) return *text;
    const auto* object = std::get_if<JsonObject>(&value.value);
    // Only an object with exactly the one bytes member counts, and a text that FromBase64 refuses
    // also gives nothing.
    if (object == nullptr || object->members.size() != 1) return std::nullopt;
    const std::optional<std::string> encoded = object->Text(kBytesKey);
    return encoded ? FromBase64(*encoded) : std::nullopt;
}

}  // namespace kelvex
