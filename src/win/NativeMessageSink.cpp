/*
 * Shows a system message box through MessageBoxW, with the request's text and caption converted to
 * wide strings, one OK button and the requested icon; the owner pointer is taken as a window
 * handle.
 */
#include "win/NativeMessageSink.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace kelvex {
namespace {

UINT IconStyle(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return MB_ICONINFORMATION;
        case MessageIcon::Exclamation:
            return MB_ICONEXCLAMATION;
        case MessageIcon::Stop:
            return MB_ICONSTOP;
        case MessageIcon::Question:
            return MB_ICONQUESTION;
        // No icon: the style adds nothing.
        case MessageIcon::None:
            break;
    }
    return 0;
}

}  // namespace

void NativeMessageSink::ShowMessage(const MessageRequest& message) {
    const HWND owner = static_cast<HWND>(const_cast<void*>(message.owner));
    ::MessageBoxW(owner, WidenForDisplay(message.text).c_str(),
                  WidenForDisplay(message.caption).c_str(), MB_OK | IconStyle(message.icon));
}

}  // namespace kelvex
