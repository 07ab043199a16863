/*
 * LOCALAPPDATA alone gives the state folder, converted with Narrow; an unset or empty value gives
 * nothing.
 */
#include "platform/process/StateFolder.h"

#include <cstdlib>

#include "platform/windows/WideText.h"

namespace kelvex {

std::optional<std::string> UserStateFolder() {
    const wchar_t* localAppData = ::_wgetenv(L"LOCALAPPDATA");
    if (localAppData == nullptr || *localAppData == L'\0') return std::nullopt;
    return Narrow(localAppData);
}

}  // namespace kelvex
