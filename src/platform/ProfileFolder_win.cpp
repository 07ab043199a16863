/*
 * Reads the profile folder from USERPROFILE as wide text and converts it to UTF-8.
 */
#include "platform/ProfileFolder.h"

#include <cstdlib>

#include "platform/WideText.h"

namespace kelvex {

std::optional<std::string> ProfileFolder() {
    const wchar_t* value = ::_wgetenv(L"USERPROFILE");
    if (value == nullptr || *value == L'\0') return std::nullopt;
    // A value with no UTF-8 form gives nothing, as an unset one does.
    return Narrow(value);
}

}  // namespace kelvex
