/*
 * Every report goes through ShowReport, so each box gets the same caption, no icon and no owner.
 * The three count reports differ only in which text function turns the count into words.
 */
#include "dialogs/ReportBoxes.h"

#include "app/ProgramTexts.h"

namespace kelvex {

namespace {

void ShowReport(IMessageSink& messages, std::string text) {
    messages.ShowMessage({ReportCaption(), std::move(text), MessageIcon::None, nullptr});
}

}  // namespace

void ShowPurgeResult(IMessageSink& messages, int count) {
    ShowReport(messages, PurgeResultText(count));
}

void ShowDeleteResult(IMessageSink& messages, int count) {
    ShowReport(messages, DeleteResultText(count));
}

void ShowTrailResult(IMessageSink& messages, int count) {
    ShowReport(messages, TrailResultText(count));
}

void ShowResultReport(IMessageSink& messages, const std::string& text) {
    ShowReport(messages, text);
}

void ShowError(IMessageSink& messages, const std::string& text) { ShowReport(messages, text); }

}  // namespace kelvex
