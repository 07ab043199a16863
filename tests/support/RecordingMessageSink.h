#pragma once

#include <vector>

#include "platform/MessageSink.h"

namespace kelvex::testing {

// Keeps every message box the code asks for instead of showing it.
class RecordingMessageSink final : public IMessageSink {
public:
    std::vector<MessageRequest> messages;

    void ShowMessage(const MessageRequest& message) override { messages.push_back(message); }
};

}  // namespace kelvex::testing
