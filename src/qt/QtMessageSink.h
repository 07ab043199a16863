#pragma once

#include "settings/MessageSink.h"

namespace kelvex {

// Shows each message as a modal QMessageBox with one OK button, owned by the QWidget given as
// the message's owner, or by no window.
class QtMessageSink : public IMessageSink {
public:
    void ShowMessage(const MessageRequest& message) override;

    // The one sink of the window mode.
    static QtMessageSink& Instance();
};

}  // namespace kelvex
