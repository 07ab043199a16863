/*
 * Reads each folder from one wide environment variable and converts it with Narrow; an unset
 * variable and an empty one both give nothing.
 */
#include "platform/process/ProfileFolder.h"

#include <cstdlib>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

std::optional<std::string> Variable(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    if (value == nullptr || *value == L'\0') return std::nullopt;
    return Narrow(value);
}

}  // namespace

std::optional<std::string> ProfileFolder() { return Variable(L"USERPROFILE"); }

std::optional<std::string> HomeFolder() { return Variable(L"HOME"); }

}  // namespace kelvex
