#pragma once

#include <string>

#include "dialogs/IDialogLogic.h"
#include "dialogs/PreviewWindowIds.h"

namespace kelvex {

class IDialogView;
class PlanPreview;

// What the preview window decides: its texts, those of the preview; the first focus on Close
// (Cancel), which the template makes the default button, so that nothing is removed by
// accident; and only the confirm button going on. The list's rows are the preview's lines.
class PreviewWindowLogic final : public IDialogLogic, public PreviewWindowIds {
public:
    // Room beside the columns when the window opens, in dialog units.
    static constexpr int kSpareWidth = 40;
    // Pixels at 96 DPI around a column's text.
    static constexpr int kCellPadding = 16;

    // `preview` must outlive the logic.
    PreviewWindowLogic(IDialogView& view, const PlanPreview& preview);

    // The template of the window: a listing's has no confirm button.
    static int TemplateFor(const PlanPreview& preview);
    std::string Caption() const;

    void Open() override;
    // The confirm button ends the window confirmed; Close, and Enter, without.
    void Handle(int id, ControlEvent event, int steps) override;

private:
    IDialogView& m_view;
    const PlanPreview& m_preview;
};

}  // namespace kelvex
