#pragma once

#include <string>

#include "platform/MessageSink.h"

namespace kelvex {

// The result and error reports: one box each, captioned ReportCaption(), with one OK button,
// no icon and no owner window. Each returns when the user has closed the box.
void ShowPurgeResult(IMessageSink& messages, int count);
void ShowDeleteResult(IMessageSink& messages, int count);
void ShowTrailResult(IMessageSink& messages, int count);
// Shows `text` exactly as given.
void ShowError(IMessageSink& messages, const std::string& text);

}  // namespace kelvex
