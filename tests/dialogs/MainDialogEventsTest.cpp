// The main dialog's reactions as both window systems hand them over: one event on one control.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogTemplate.h"
#include "dialogs/FakeDialogView.h"
#include "dialogs/IMainDialogWindows.h"
#include "dialogs/MainDialogLogic.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsLocation.h"
#include "support/RecordingMessageSink.h"
#include "support/TempProfile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Logic = MainDialogLogic;

// Only this object's address matters: every owner a window receives is compared against &kOwner.
const int kOwner = 0;  // stands for the dialog's window

// Records which window was asked for, and the owner of each that has one.
class Windows final : public IMainDialogWindows {
public:
    // The windows asked for, in call order, including those opened without an owner.
    std::vector<std::string> calls;
    // Holds owners only for the calls that take one, so it can be shorter than calls.
    std::vector<const void*> owners;
    // What PickFolder returns; it stays empty unless a test sets it.
    std::optional<std::string> pickerAnswer;

    std::optional<std::string> PickFolder(const void* owner, const std::string&) override {
        Called("picker", owner);
        return pickerAnswer;
    }
    // Answers false to settings and to the plan preview alike.
    bool EditSettings(const void* owner, CConfigFile&) override {
        Called("settings", owner);
        return false;
    }
    bool ConfirmPlan(const void* owner, const PlanPreview&) override {
        Called("preview", owner);
        return false;
    }
    void ShowAbout(const void* owner) override { Called("about", owner); }
    // Help and the maker page take no owner, so they add to calls only.
    void ShowHelp() override { calls.emplace_back("help"); }
    void OpenMakerPage() override { calls.emplace_back("page"); }

private:
    void Called(const char* what, const void* owner) {
        calls.emplace_back(what);
        owners.push_back(owner);
    }
};

class MainDialogEventsTest : public ::testing::Test {
protected:
    // Each test starts from an opened and shown dialog, with the window recorder attached first.
    MainDialogEventsTest() {
        logic.OpenWindowsWith(windows, &kOwner);
        logic.Open();
        logic.Showing();
        messages.messages.clear();  // the first start's box
        // A field that names no directory: a commit shows an error box.
        view[Logic::kWorkDirId].text = work.Path("missing");
    }

    // Members are built in declaration order, so the profile, the folder, the view, the sink and
    // the recorder all exist before logic is constructed from them.
    testing::TempProfile profile;
    testing::TempTree work;
    testing::FakeDialogView view;
    testing::RecordingMessageSink messages;
    Windows windows;
    // Declared last, so its constructor can bind to view and messages.
    Logic logic{view, messages, std::string(kSettingsFileName)};
};

// One event on one control, with the windows it must open, whether it commits the field, and
// whether it ends the dialog.
struct EventCase {
    const char* name;
    int id;
    ControlEvent event;
    std::vector<std::string> windowsOpened;
    bool commits;  // the missing directory's error box shows
    bool ends;
};

class MainDialogEventCases : public MainDialogEventsTest,
                             public ::testing::WithParamInterface<EventCase> {};

// For example, "FieldLosesFocus" opens no window, commits the missing path so exactly one message
// arrives, and leaves view.ended empty.
TEST_P(MainDialogEventCases, EachEventDoesItsOneThing) {
    const EventCase& test = GetParam();
    logic.Handle(test.id, test.event, 0);
    EXPECT_EQ(windows.calls, test.windowsOpened);
    // Any window that takes an owner must receive the dialog's own.
    for (const void* owner : windows.owners) EXPECT_EQ(owner, &kOwner);
    EXPECT_EQ(messages.messages.size(), test.commits ? 1u : 0u);
    EXPECT_EQ(view.ended.has_value(), test.ends);
}

using enum ControlEvent;
// Each instance is named after its case, so a failure names the event.
INSTANTIATE_TEST_SUITE_P(
    Events, MainDialogEventCases,
    ::testing::Values(
        EventCase{"Browse", Logic::kBrowseId, Clicked, {"picker"}, false, false},
        EventCase{"Settings", Logic::kChangeSettingsId, Clicked, {"settings"}, false, false},
        EventCase{"About", Logic::kAboutId, Clicked, {"about"}, false, false},
        EventCase{"Help", Logic::kHelpId, Clicked, {"help"}, false, false},
        EventCase{"Website", Logic::kWebsiteId, Clicked, {"page"}, false, false},
        // Exit ends the dialog as it is, the field uncommitted.
        EventCase{"Exit", Logic::kExitId, Clicked, {}, false, true},
        EventCase{"EnterInTheField", Logic::kWorkDirId, Enter, {}, true, false},
        EventCase{"EnterElsewhere", kNoControlId, Enter, {}, true, false},
        EventCase{"FieldLosesFocus", Logic::kWorkDirId, FocusLost, {}, true, false},
        EventCase{"ButtonLosesFocus", Logic::kPurgeId, FocusLost, {}, false, false},
        EventCase{"Typing", Logic::kWorkDirId, Edited, {}, false, false},
        EventCase{"SummaryClicked", Logic::kSummaryId, Clicked, {}, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainDialogEventsTest, TheFolderChosenInThePickerIsShownAndStored) {
    work.Folder("Models");
    // The folder exists, so committing it shows no error box.
    windows.pickerAnswer = work.Path("Models");
    logic.Handle(Logic::kBrowseId, ControlEvent::Clicked, 0);
    EXPECT_EQ(view[Logic::kWorkDirId].text, work.Path("Models"));
    // The chosen path is written to the config under "general"/"path", not only to the field.
    EXPECT_EQ(logic.Config().GetString("general", "path"), work.Path("Models"));
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace kelvex
