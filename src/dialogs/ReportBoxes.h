#pragma once

#include <string>

#include "settings/MessageSink.h"

namespace kelvex {

// The result and error reports: one box each, captioned ReportCaption(), with one OK button,
// no icon and no owner window. Each returns when the user has closed the box.
void ShowPurgeResult(IMessageSink& messages, int count);
void ShowDeleteResult(IMessageSink& messages, int count);
void ShowTrailResult(IMessageSink& messages, int count);
// A result composed elsewhere, shown exactly as given: a run's result line followed by what
// did not happen (files that stayed, folders not read) or where the files went.
void ShowResultReport(IMessageSink& messages, const std::string& text);
// An error that stopped a run before it began, such as DirectoryNotFoundText(), shown exactly
// as given.
void ShowError(IMessageSink& messages, const std::string& text);

}  // namespace kelvex
