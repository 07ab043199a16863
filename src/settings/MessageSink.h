#pragma once

#include <string>

namespace kelvex {

enum class MessageIcon { None, Information, Exclamation, Stop, Question };

// One message box as the program asks for it.
struct MessageRequest {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    // The window the box belongs to (a QWidget* in the window mode), or null for none.
    const void* owner = nullptr;
};

// Where the program's message boxes go: a real box in the window mode, a recorder in tests,
// the terminal without a display.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // Shows the message and returns once the user has closed it.
    virtual void ShowMessage(const MessageRequest& message) = 0;
};

}  // namespace kelvex
