// What the preview window decides, without any window: its template by purpose, its texts,
// the first focus and Enter on Cancel, and which button goes on.
#include "dialogs/PreviewWindowLogic.h"

#include <gtest/gtest.h>

#include <optional>

#include "dialogs/FakeDialogView.h"
#include "dialogs/PlanPreview.h"
#include "support/PreviewPlans.h"

namespace kelvex {
namespace {

using Logic = PreviewWindowLogic;
using Purpose = PlanPreview::Purpose;

// One removal of 2048 bytes, shared by the tests as the plan behind every preview.
const Plan kPlan{testing::Removal("", "a.prt.1", 2048)};

TEST(PreviewWindowLogic, EachPurposeHasItsTemplateAndTexts) {
    struct Case {
        Purpose purpose;
        int templateId;
    };
    // Remove and Trash share the preview template; a listing gets its own template, which has no
    // confirm control.
    for (const Case& c : {Case{Purpose::Remove, kPreviewWindowTemplate},
                          Case{Purpose::Trash, kPreviewWindowTemplate},
                          Case{Purpose::List, kListingWindowTemplate}}) {
        const PlanPreview preview(kPlan, "/w", c.purpose);
        testing::FakeDialogView view;
        Logic logic(view, preview);
        EXPECT_EQ(Logic::TemplateFor(preview), c.templateId);
        const DialogTemplate& layout = GetDialogTemplate(c.templateId);
        // FindControl gives nullptr for an id the template lacks.
        EXPECT_EQ(FindControl(layout, Logic::kConfirmId) != nullptr,
                  c.templateId != kListingWindowTemplate);

        logic.Open();
        EXPECT_EQ(logic.Caption(), preview.Caption());
        EXPECT_EQ(view[Logic::kSummaryId].text, preview.SummaryText());
        EXPECT_EQ(view[Logic::kCloseId].text, preview.CloseText());
        EXPECT_EQ(view[Logic::kConfirmId].text, preview.ConfirmText());
        // Nothing is removed by accident: the first focus and Enter go to Cancel.
        EXPECT_EQ(view.focus, Logic::kCloseId);
        // The default-button style on Cancel in the template is what sends Enter there.
        EXPECT_NE(FindControl(layout, Logic::kCloseId)->style & StyleDefaultButton, 0u);
        // Opening alone ends nothing; the window stays until a button or Enter decides.
        EXPECT_EQ(view.ended, std::nullopt);
    }
}

TEST(PreviewWindowLogic, OnlyTheConfirmButtonGoesOn) {
    const PlanPreview preview(kPlan, "/w", Purpose::Remove);
    struct Case {
        int id;
        ControlEvent event;
        std::optional<bool> ended;
    };
    // Only a click on confirm ends with true. Cancel and Enter in the list end with false, and
    // other events leave the window open.
    for (const Case& c : {Case{Logic::kConfirmId, ControlEvent::Clicked, true},
                          Case{Logic::kCloseId, ControlEvent::Clicked, false},
                          Case{Logic::kListId, ControlEvent::Enter, false},
                          Case{Logic::kListId, ControlEvent::Clicked, std::nullopt},
                          Case{Logic::kSummaryId, ControlEvent::FocusLost, std::nullopt}}) {
        testing::FakeDialogView view;
        Logic logic(view, preview);
        logic.Open();
        logic.Handle(c.id, c.event, 0);
        EXPECT_EQ(view.ended, c.ended) << c.id;
    }
}

}  // namespace
}  // namespace kelvex
