#pragma once

#include <functional>
#include <vector>

#include "settings/MessageSink.h"

namespace kelvex::testing {

// Keeps every message box the code asks for instead of showing it.
class RecordingMessageSink final : public IMessageSink {
public:
    std::vector<MessageRequest> messages;
    // Runs while the box would be up, for a test to act then.
    std::function<void()> onShow;

    void ShowMessage(const MessageRequest& message) override {
        messages.push_back(message);
        if (onShow) onShow();
    }
};

}  // namespace kelvex::testing
