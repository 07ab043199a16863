#pragma once

#include "settings/MessageSink.h"

namespace kelvex {

// Message boxes of the system: the caption and text given, one OK button, the icon asked
// for; the owner is a window handle (HWND) or none.
class NativeMessageSink final : public IMessageSink {
public:
    void ShowMessage(const MessageRequest& message) override;
};

}  // namespace kelvex
