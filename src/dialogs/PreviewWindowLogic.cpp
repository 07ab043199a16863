/*
 * Connects a PlanPreview to a dialog view. The template depends on whether the preview has a
 * confirm text. Open fills the summary and button texts and puts the focus on Close. Handle ends
 * the dialog confirmed only when the confirm button is clicked.
 */
#include "dialogs/PreviewWindowLogic.h"

#include "dialogs/IDialogView.h"
#include "dialogs/PlanPreview.h"

namespace kelvex {

PreviewWindowLogic::PreviewWindowLogic(IDialogView& view, const PlanPreview& preview)
    : m_view(view), m_preview(preview) {}

int PreviewWindowLogic::TemplateFor(const PlanPreview& preview) {
    return preview.ConfirmText().empty() ? kListingWindowTemplate : kPreviewWindowTemplate;
}

std::string PreviewWindowLogic::Caption() const { return m_preview.Caption(); }

void PreviewWindowLogic::Open() {
    m_view.SetText(kSummaryId, m_preview.SummaryText());
    m_view.SetText(kCloseId, m_preview.CloseText());
    m_view.SetText(kConfirmId, m_preview.ConfirmText());
    m_view.FocusAndSelectAll(kCloseId);
}

void PreviewWindowLogic::Handle(int id, ControlEvent event, int /*steps*/) {
    if (event == ControlEvent::Clicked && id == kConfirmId) {
        m_view.End(true);
    } else if (event == ControlEvent::Enter || (event == ControlEvent::Clicked && id == kCloseId)) {
        m_view.End(false);
    }
}

}  // namespace kelvex
