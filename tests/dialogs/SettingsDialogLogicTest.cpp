// The settings dialog's decisions, driven as a window would drive them: a test sets a
// control's value in the fake view, then hands the user's action on that control to Handle().
#include "dialogs/SettingsDialogLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ProgramTexts.h"
#include "dialogs/FakeDialogView.h"
#include "settings/CConfigFile.h"
#include "settings/SafetySettings.h"
#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/RenameRuleCases.h"
#include "support/SideFileBoxes.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Logic = SettingsDialogLogic;
using Masks = std::vector<std::string>;
using testing::kSideFileBoxes;
using testing::SideFileBox;

// The warning shown when an added mask has no dot. The empty mask draws it too.
constexpr char kDotWarning[] = "WARNING:\nThere must be at least one dot (.) in the filemask";
// Only its address counts: messages and shell-entry changes must carry &kOwner as their owner.
const int kOwner = 0;  // stands for the dialog's window

// A context-menu entry that lives in memory only.
struct FakeShellEntry {
    // present is the entry's state, onNetwork is what the network query reports, and
    // changesSucceed decides whether an add or remove takes effect. owners records the owner
    // passed to every change, including failed ones.
    bool present = false;
    bool onNetwork = false;
    bool changesSucceed = true;
    std::vector<const void*> owners;

    // Hands the logic four callbacks: whether the entry is there, add, remove, and whether the
    // directory is on a network. Each captures this, so the fake must outlive the logic's use of
    // them. A change moves present to its target only when changesSucceed is set, and returns that
    // flag either way.
    ShellEntryAccess Access() {
        const auto change = [this](bool add) {
            return [this, add](IMessageSink&, const void* owner) {
                owners.push_back(owner);
                if (changesSucceed) present = add;
                return changesSucceed;
            };
        };
        return {[this] { return present; }, change(true), change(false),
                [this] { return onNetwork; }};
    }
};

// The store holds the defaults but the dialog is not open yet, so each test can set keys first and
// then call Open().
class SettingsDialogLogicTest : public ::testing::Test {
protected:
    SettingsDialogLogicTest() { ResetToDefaults(config); }

    // The access and the store must be set before Open(), which reads both. Calling Open() again
    // refills every control.
    void Open() {
        logic.SetShellEntryAccess(shell.Access());
        logic.SetConfig(&config);
        logic.Open();
    }
    // The text goes into the fake view first; the logic reads it from there when it hears the
    // edit.
    void Type(int id, const std::string& text) {
        view[id].text = text;
        logic.Handle(id, ControlEvent::Edited, 0);
    }
    // Unlike ClickBox, this leaves the mark as it is. It is used for buttons, and for boxes whose
    // mark a test sets by hand.
    void Click(int id) { logic.Handle(id, ControlEvent::Clicked, 0); }
    // A click on a check box turns its mark over before the logic hears of it.
    void ClickBox(int id) {
        view[id].checked = !view[id].checked;
        Click(id);
    }
    // The step count travels as the event's argument: 1 is one step up, -1 one step down.
    void Step(int spin, int steps) { logic.Handle(spin, ControlEvent::Stepped, steps); }
    void Select(std::size_t row) { view[Logic::kMaskListId].selected = row; }
    const Masks& Listed() { return view[Logic::kMaskListId].items; }
    bool Shown(int id) { return view[id].visible; }
    std::string Stored(const char* section, const char* key) const {
        return config.GetString(section, key);
    }
    // Writes count and mask0 to maskN-1 in the given order. Higher mask keys from earlier calls
    // are left in place.
    void StoreMasks(const Masks& masks) {
        config.SetValue("custom", "count", std::to_string(masks.size()));
        for (std::size_t i = 0; i < masks.size(); ++i) {
            config.SetValue("custom", "mask" + std::to_string(i), masks[i]);
        }
    }

    testing::TempTree tree;
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    testing::FakeDialogView view;
    testing::RecordingMessageSink sink;
    FakeShellEntry shell;
    // Built last, after the view and sink it refers to. &kOwner is the window every message and
    // shell change must name.
    Logic logic{view, sink, &kOwner};
};

// --- Rules V, D and R ----------------------------------------------------------------------

using testing::RenameCase;

// Runs once for each stored or typed state that RenameCases() lists.
class RenameRules : public SettingsDialogLogicTest,
                    public ::testing::WithParamInterface<RenameCase> {};

// The stored strings go straight into the file, so Open() must work out visibility from text. The
// rename box is checked only when rename is exactly "1".
TEST_P(RenameRules, OpeningShowsTheControlsTheStoredStateCallsFor) {
    const RenameCase& state = GetParam();
    config.SetValue("purge", "versions", state.versions);
    config.SetValue("purge", "days", state.days);
    config.SetValue("purge", "rename", state.rename);
    Open();
    EXPECT_EQ(Shown(Logic::kRenameCheckId), state.renameShown);
    EXPECT_EQ(Shown(Logic::kRenameValueEditId), state.valueShown);
    EXPECT_EQ(Shown(Logic::kSkipDaysLabelId), state.skipDaysShown);
    EXPECT_EQ(view[Logic::kRenameCheckId].checked, std::string(state.rename) == "1");
}

// Both numbers start at 7 and are then typed, so the result must depend on the typed values alone.
// Each typed value is also stored as typed.
TEST_P(RenameRules, TypingTheNumbersShowsTheSameControls) {
    const RenameCase& state = GetParam();
    config.SetValue("purge", "versions", "7");
    config.SetValue("purge", "days", "7");
    config.SetValue("purge", "rename", state.rename);
    Open();
    // Days first, then versions: rule V decides both rename controls at the end.
    Type(Logic::kDaysEditId, state.days);
    Type(Logic::kVersionsEditId, state.versions);
    EXPECT_EQ(Shown(Logic::kRenameCheckId), state.renameShown);
    EXPECT_EQ(Shown(Logic::kRenameValueEditId), state.valueShown);
    EXPECT_EQ(Shown(Logic::kSkipDaysLabelId), state.skipDaysShown);
    EXPECT_EQ(Stored("purge", "versions"), state.versions);
    EXPECT_EQ(Stored("purge", "days"), state.days);
}

INSTANTIATE_TEST_SUITE_P(States, RenameRules, testing::RenameCases(), testing::RenameCaseName);

// With 1 version and 0 days the rename box shows; checking it shows the value field and stores
// "1". Days of 5 hide the box and the skip-days label but leave the value field shown. Back at 0
// days, unchecking hides the field. Finally 3 versions hide both.
TEST_F(SettingsDialogLogicTest, DaysLeavesTheShownRenameValueAloneAndVersionsHidesIt) {
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "days", "0");
    Open();
    ClickBox(Logic::kRenameCheckId);
    EXPECT_TRUE(Shown(Logic::kRenameValueEditId));
    EXPECT_EQ(Stored("purge", "rename"), "1");

    Type(Logic::kDaysEditId, "5");
    EXPECT_FALSE(Shown(Logic::kRenameCheckId));
    EXPECT_TRUE(Shown(Logic::kRenameValueEditId));
    EXPECT_FALSE(Shown(Logic::kSkipDaysLabelId));

    Type(Logic::kDaysEditId, "0");
    ClickBox(Logic::kRenameCheckId);
    EXPECT_FALSE(Shown(Logic::kRenameValueEditId));
    EXPECT_EQ(Stored("purge", "rename"), "0");

    ClickBox(Logic::kRenameCheckId);
    Type(Logic::kVersionsEditId, "3");
    EXPECT_FALSE(Shown(Logic::kRenameCheckId));
    EXPECT_FALSE(Shown(Logic::kRenameValueEditId));
}

// The rename value gets no number check: "42" and even the empty text are stored exactly as typed.
TEST_F(SettingsDialogLogicTest, RenameValueIsShownAndStoredAsTyped) {
    config.SetValue("purge", "rename_value", "7");
    Open();
    EXPECT_EQ(view[Logic::kRenameValueEditId].text, "7");
    Type(Logic::kRenameValueEditId, "42");
    EXPECT_EQ(Stored("purge", "rename_value"), "42");
    Type(Logic::kRenameValueEditId, "");
    EXPECT_EQ(Stored("purge", "rename_value"), "");
}

// --- The numbers ---------------------------------------------------------------------------

TEST_F(SettingsDialogLogicTest, AnEmptyOrOutOfRangeFieldKeepsTheLastValidNumber) {
    // "0" is refused, so versions stays 1 in the store. The rename box stays shown because the
    // rules still see 1 version.
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "days", "0");
    Open();
    Type(Logic::kVersionsEditId, "0");  // below the range of 1 to 99
    EXPECT_EQ(Stored("purge", "versions"), "1");
    EXPECT_TRUE(Shown(Logic::kRenameCheckId));
    EXPECT_EQ(view[Logic::kVersionsEditId].text, "0");  // the text stays as typed
    Type(Logic::kDaysEditId, "12");
    Type(Logic::kDaysEditId, "");
    EXPECT_EQ(Stored("purge", "days"), "12");
    // The arrows go on from the last valid number.
    Step(Logic::kDaysSpinId, 1);
    EXPECT_EQ(view[Logic::kDaysEditId].text, "13");
    EXPECT_EQ(Stored("purge", "days"), "13");
}

// One wrap case: which field, the text typed first, the signed step count, and the text and stored
// value expected after the step.
struct StepCase {
    int field;
    const char* start;
    int steps;
    const char* expected;
};

class Steps : public SettingsDialogLogicTest, public ::testing::WithParamInterface<StepCase> {};

// Typing start first makes it the last valid number, so the step counts from it.
TEST_P(Steps, WrapAtTheEndsOfTheRangeAndStoreTheNumber) {
    const StepCase& step = GetParam();
    const bool versions = step.field == Logic::kVersionsEditId;
    Open();
    Type(step.field, step.start);
    Step(versions ? Logic::kVersionsSpinId : Logic::kDaysSpinId, step.steps);
    EXPECT_EQ(view[step.field].text, step.expected);
    EXPECT_EQ(Stored("purge", versions ? "versions" : "days"), step.expected);
}

// Versions wrap between 99 and 1, days between 99 and 0. The last case, 9 up to 10, shows that
// mid-range steps do not wrap and that the field takes two digits.
INSTANTIATE_TEST_SUITE_P(Ends, Steps,
                         ::testing::Values(StepCase{Logic::kVersionsEditId, "99", 1, "1"},
                                           StepCase{Logic::kVersionsEditId, "1", -1, "99"},
                                           StepCase{Logic::kDaysEditId, "99", 1, "0"},
                                           StepCase{Logic::kDaysEditId, "0", -1, "99"},
                                           StepCase{Logic::kVersionsEditId, "9", 1, "10"}),
                         [](const auto& test) {
                             // Builds names such as "Versions99Up" or "Days0Down" from the field,
                             // the start text and the direction.
                             const StepCase& step = test.param;
                             return std::string(step.field == Logic::kVersionsEditId ? "Versions"
                                                                                     : "Days") +
                                    step.start + (step.steps > 0 ? "Up" : "Down");
                         });

// A stored number's key, its stored text, and the text it should open with and be stored as.
struct ClampCase {
    const char* key;
    const char* stored;  // nullptr: the key is absent
    const char* opened;
};

class StoredNumbers : public SettingsDialogLogicTest,
                      public ::testing::WithParamInterface<ClampCase> {};

// Clear() removes every key, which is how the absent cases are made. Open() must write the clamped
// value back as well as show it.
TEST_P(StoredNumbers, OpenClampedIntoTheirRangeAndAreStoredSo) {
    const ClampCase& number = GetParam();
    if (number.stored == nullptr) {
        config.Clear();
    } else {
        config.SetValue("purge", number.key, number.stored);
    }
    Open();
    const int field =
        std::string(number.key) == "versions" ? Logic::kVersionsEditId : Logic::kDaysEditId;
    EXPECT_EQ(view[field].text, number.opened);
    EXPECT_EQ(Stored("purge", number.key), number.opened);
}

// For example, versions "150" opens as 99, "abc" and absent versions as 1, and days "-4" as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredNumbers,
    ::testing::Values(ClampCase{"versions", "0", "1"}, ClampCase{"versions", nullptr, "1"},
                      ClampCase{"versions", "150", "99"}, ClampCase{"versions", "abc", "1"},
                      ClampCase{"days", nullptr, "0"}, ClampCase{"days", "-4", "0"},
                      ClampCase{"days", "365", "99"}),
    [](const auto& test) {
        // Test names may hold only letters, digits and underscores, so a leading "-" becomes
        // "Minus": days "-4" gives "days_Minus4".
        const ClampCase& number = test.param;
        std::string stored = number.stored ? number.stored : "Absent";
        if (stored.starts_with('-')) stored.replace(0, 1, "Minus");
        return std::string(number.key) + "_" + stored;
    });

// No SetConfig() call is made, so the logic has no store. Opening still shows the lowest numbers
// of each range. Typing, adding a mask and saving must each work without one, and the mask still
// reaches the list.
TEST_F(SettingsDialogLogicTest, WithoutAStoreNothingIsStoredAndTheRangesHold) {
    logic.SetShellEntryAccess(shell.Access());
    logic.Open();
    EXPECT_EQ(view[Logic::kVersionsEditId].text, "1");
    EXPECT_EQ(view[Logic::kDaysEditId].text, "0");
    Type(Logic::kVersionsEditId, "5");
    view[Logic::kMaskEditId].text = "a.b";
    Click(Logic::kAddId);
    Click(Logic::kSaveSettingsId);
    EXPECT_EQ(Listed(), Masks{"a.b"});
}

// --- Extensions and subdirectories ---------------------------------------------------------

TEST_F(SettingsDialogLogicTest, ExtensionBoxesReadAndWriteYesAndNo) {
    // Only the exact text "yes" checks a box: "Yes" and "1" leave theirs unchecked.
    config.SetValue("delete", "bom", "yes");
    config.SetValue("delete", "log", "Yes");  // only "yes" counts
    config.SetValue("delete", "out", "1");
    Open();
    for (const SideFileBox& box : kSideFileBoxes) {
        EXPECT_EQ(view[box.id].checked, std::string(box.key) == "bom") << box.key;
    }
    // Box 1052 opened checked, so this click stores "no". Box 1068 is tied to the "m_p" key.
    ClickBox(1052);
    EXPECT_EQ(Stored("delete", "bom"), "no");
    ClickBox(1068);
    EXPECT_EQ(Stored("delete", "m_p"), "yes");

    // Select all, then Reset: after each, every side-file box shows the same mark and its key
    // holds the matching "yes" or "no".
    for (const bool all : {true, false}) {
        Click(all ? Logic::kSelectAllId : Logic::kResetId);
        for (const SideFileBox& box : kSideFileBoxes) {
            EXPECT_EQ(view[box.id].checked, all) << box.key;
            EXPECT_EQ(Stored("delete", box.key), all ? "yes" : "no") << box.key;
        }
    }
}

// Select all and Reset take the side-file boxes alone, not the dialog's other switches.
TEST_F(SettingsDialogLogicTest, SelectAllAndResetLeaveTheOtherBoxesAlone) {
    // Versions of 1 makes the rename box shown, so its staying unchecked after Select all and
    // Reset means something.
    config.SetValue("purge", "versions", "1");
    config.SetValue("recursion", "enabled", "1");
    config.SetValue("safety", "trash", "1");
    Open();
    const std::vector<ConfigEntry> before = config.Entries();
    Click(Logic::kSelectAllId);
    Click(Logic::kResetId);
    for (const int id : {Logic::kRenameCheckId, Logic::kPreviewCheckId}) {
        EXPECT_FALSE(view[id].checked) << id;
    }
    for (const int id : {Logic::kRecursionCheckId, Logic::kTrashCheckId}) {
        EXPECT_TRUE(view[id].checked) << id;
    }
    EXPECT_EQ(config.Entries(), before);  // every side-file switch was "no" before
}

// A control whose row names its setting is filled from it and stores it, whatever its id:
// a new check box needs its row in the template and nothing more.
TEST_F(SettingsDialogLogicTest, EveryControlThatShowsASettingIsFilledFromItAndStoresIt) {
    // The loop walks every control row in the template that names a setting, and resets the store
    // before each one. A check box is opened on, clicked, and must store its "off" text.
    for (const ControlTemplate& control : GetDialogTemplate(kSettingsDialogTemplate).controls) {
        if (!control.setting) continue;
        const Setting setting = *control.setting;
        const SettingEntry& entry = SettingOf(setting);
        SCOPED_TRACE(entry.key);
        ResetToDefaults(config);
        if (control.kind == ControlKind::CheckBox) {
            config.SetValue(entry.section, entry.key, std::string(SwitchText(setting, true)));
            Open();
            EXPECT_TRUE(view[control.id].checked);
            ClickBox(control.id);
            EXPECT_EQ(Stored(entry.section, entry.key), SwitchText(setting, false));
        } else {
            // "07" keeps its leading zero, so a field that parsed the text as a number would show
            // it differently. The typed "x" must then be stored verbatim.
            config.SetValue(entry.section, entry.key, "07");
            Open();
            EXPECT_EQ(view[control.id].text, "07");
            Type(control.id, "x");
            EXPECT_EQ(Stored(entry.section, entry.key), "x");
        }
    }
}

TEST_F(SettingsDialogLogicTest, SubdirectoriesBoxWritesOneAndZero) {
    config.SetValue("recursion", "enabled", "1");
    Open();
    EXPECT_TRUE(view[Logic::kRecursionCheckId].checked);
    // The box opens checked, so the first click stores "0" and the second "1".
    for (const char* expected : {"0", "1"}) {
        ClickBox(Logic::kRecursionCheckId);
        EXPECT_EQ(Stored("recursion", "enabled"), expected);
    }
}

// The store is not reset between the two boxes. Each box has its own key, so the preview results
// do not reach the trash box.
TEST_F(SettingsDialogLogicTest, SafetyBoxesStartOffAndWriteOneAndZero) {
    struct Box {
        int id;
        const char* key;
    };
    for (const Box& box :
         {Box{Logic::kPreviewCheckId, "preview"}, Box{Logic::kTrashCheckId, "trash"}}) {
        Open();  // absent from the default file: off
        EXPECT_FALSE(view[box.id].checked) << box.key;
        // Three clicks store "1", "0", "1", leaving the box on for the reopen that follows.
        for (const char* expected : {"1", "0", "1"}) {
            ClickBox(box.id);
            EXPECT_EQ(Stored("safety", box.key), expected) << box.key;
        }
        Open();  // a stored "1" opens checked
        EXPECT_TRUE(view[box.id].checked) << box.key;
        config.SetValue("safety", box.key, "yes");
        Open();  // only exactly "1" is on
        EXPECT_FALSE(view[box.id].checked) << box.key;
    }
}

// --- File masks ----------------------------------------------------------------------------

TEST_F(SettingsDialogLogicTest, MasksAreListedSortedWithoutRegardToCaseUpToTheCount) {
    // Six masks are stored but the count says 5, so "d.d" stays hidden. Sorting ignores case:
    // "a.b" comes before "A.y", and "_" sorts before any letter once both are lowercase. No row is
    // selected after opening.
    StoreMasks({"b.x", "A.y", "c.Z", "a.b", "_.u", "d.d"});
    config.SetValue("custom", "count", "5");
    Open();
    EXPECT_EQ(Listed(), (Masks{"_.u", "a.b", "A.y", "b.x", "c.Z"}));
    EXPECT_FALSE(view[Logic::kMaskListId].selected);
    // A count far beyond the stored keys lists only the six masks that exist.
    config.SetValue("custom", "count", "2147483647");  // no endless empty masks
    Open();
    EXPECT_EQ(Listed(), (Masks{"_.u", "a.b", "A.y", "b.x", "c.Z", "d.d"}));
}

// One add: the masks stored first, the text typed, the list expected after Add, the field's text
// afterwards, and whether the dot warning appears.
struct AddCase {
    const char* name;
    Masks stored;
    const char* typed;
    Masks listed;
    const char* fieldAfter;
    bool warned;
};

class AddMask : public SettingsDialogLogicTest, public ::testing::WithParamInterface<AddCase> {};

// A snapshot of the store after opening lets the duplicate case prove that nothing was written.
TEST_P(AddMask, ListsStoresOrRefuses) {
    const AddCase& add = GetParam();
    StoreMasks(add.stored);
    Open();
    const std::vector<ConfigEntry> before = config.Entries();
    view[Logic::kMaskEditId].text = add.typed;
    Click(Logic::kAddId);
    EXPECT_EQ(Listed(), add.listed);
    EXPECT_EQ(view[Logic::kMaskEditId].text, add.fieldAfter);
    ASSERT_EQ(sink.messages.size(), add.warned ? 1u : 0u);
    if (add.warned) {
        // The warning carries no icon, unlike the exclamation messages elsewhere, and names the
        // dialog's window as its owner.
        EXPECT_EQ(sink.messages[0].text, kDotWarning);
        EXPECT_EQ(sink.messages[0].caption, "Morvik Purge Tool v3.1");
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(sink.messages[0].owner, &kOwner);
    }
    // A case added a mask if the list grew. It is a duplicate if it neither grew nor warned.
    // Warned cases still reach the else branch, where the store must match the unchanged list.
    const bool listed = add.listed.size() > add.stored.size();
    const bool duplicate = !listed && !add.warned;
    if (duplicate) {
        EXPECT_EQ(config.Entries(), before);  // a duplicate stores nothing
    } else {
        // Stored in list order.
        EXPECT_EQ(Stored("custom", "count"), std::to_string(add.listed.size()));
        for (std::size_t i = 0; i < add.listed.size(); ++i) {
            EXPECT_EQ(config.GetString("custom", "mask" + std::to_string(i)), add.listed[i]);
        }
    }
}

// A new mask is inserted in sorted place and the field is cleared. A duplicate found without
// regard to case, a mask without a dot, and the empty text all leave the typed text in the field.
// Only the last two warn.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddMask,
    ::testing::Values(
        AddCase{"Sorted", {"b.x", "d.x"}, "c*.prt", {"b.x", "c*.prt", "d.x"}, "", false},
        AddCase{"First", {}, "*.tmp", {"*.tmp"}, "", false},
        AddCase{
            "DuplicateIgnoringCase", {"PART*.PRT"}, "part*.prt", {"PART*.PRT"}, "part*.prt", false},
        AddCase{"WithoutADot", {"a.x"}, "readme", {"a.x"}, "readme", true},
        AddCase{"Empty", {}, "", {}, "", true}),
    [](const auto& test) { return std::string(test.param.name); });

// "a.x" goes in at row 0, pushing "d.x" from row 1 to row 2, and the selection follows it.
TEST_F(SettingsDialogLogicTest, AddingKeepsTheSelectionOnItsMask) {
    StoreMasks({"b.x", "d.x"});
    Open();
    Select(1);  // d.x
    view[Logic::kMaskEditId].text = "a.x";
    Click(Logic::kAddId);
    EXPECT_EQ(view[Logic::kMaskListId].selected, 2u);
}

// With no row chosen nothing is removed, yet the keys are rewritten in list order: "c.z","a.x"
// becomes "a.x","c.z".
TEST_F(SettingsDialogLogicTest, RemoveWithoutSelectionRewritesTheSameKeysInListOrder) {
    StoreMasks({"c.z", "a.x"});
    Open();
    Click(Logic::kRemoveId);
    EXPECT_EQ(Listed(), (Masks{"a.x", "c.z"}));
    EXPECT_EQ(Stored("custom", "count"), "2");
    EXPECT_EQ(Stored("custom", "mask0"), "a.x");
    EXPECT_EQ(Stored("custom", "mask1"), "c.z");
}

// A double click on Remove runs it twice: the second must find nothing chosen.
TEST_F(SettingsDialogLogicTest, RemoveTakesTheChosenMaskAndLeavesNothingSelected) {
    // Row 1 is "b.x". After it goes, no row is selected, so the second click removes nothing.
    StoreMasks({"a.x", "b.x", "c.x"});
    Open();
    Select(1);
    Click(Logic::kRemoveId);
    EXPECT_FALSE(view[Logic::kMaskListId].selected);
    Click(Logic::kRemoveId);
    EXPECT_EQ(Listed(), (Masks{"a.x", "c.x"}));
    EXPECT_EQ(Stored("custom", "count"), "2");
    EXPECT_EQ(Stored("custom", "mask0"), "a.x");
    EXPECT_EQ(Stored("custom", "mask1"), "c.x");
    EXPECT_EQ(Stored("custom", "mask2"), "c.x");  // left as it was; the count rules
}

// --- Opening again, ending ------------------------------------------------------------------

TEST_F(SettingsDialogLogicTest, EveryRunFillsTheControlsAgainAndStartsInTheVersionsField) {
    // The leftover edit text, the checked boxes and the focus on OK must all be cleared or
    // refilled when the dialog opens on another store.
    StoreMasks({"a.x"});
    Open();
    view[Logic::kMaskEditId].text = "left.over";
    Click(Logic::kSelectAllId);
    view.focus = Logic::kOkButtonId;

    CConfigFile other = CConfigFile::AtPath(tree.Path("other.conf"));
    ResetToDefaults(other);
    other.SetValue("purge", "versions", "1");
    other.SetValue("custom", "count", "1");
    other.SetValue("custom", "mask0", "z.z");
    logic.SetConfig(&other);
    logic.Open();
    EXPECT_EQ(view[Logic::kMaskEditId].text, "");
    EXPECT_EQ(Listed(), Masks{"z.z"});
    EXPECT_FALSE(view[1052].checked);
    EXPECT_EQ(view[Logic::kVersionsEditId].text, "1");
    EXPECT_TRUE(Shown(Logic::kRenameCheckId));
    EXPECT_FALSE(view[Logic::kRenameCheckId].checked);
    EXPECT_EQ(view.focus, Logic::kVersionsEditId);
    // The first store still holds the default of 10 versions: opening on another store writes
    // nothing back to this one.
    EXPECT_EQ(config.GetString("purge", "versions"), "10");  // the earlier store is left alone
}

TEST_F(SettingsDialogLogicTest, OkNeedsANumberInTheVersionsField) {
    Open();
    // The empty text and "0x" are not numbers. Each keeps the dialog open, warns once, and puts
    // the focus back on the versions field.
    for (const char* text : {"", "0x"}) {
        sink.messages.clear();
        view.focus.reset();
        view[Logic::kVersionsEditId].text = text;
        Click(Logic::kOkButtonId);
        EXPECT_FALSE(view.ended) << text;
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "Please enter a positive integer.");
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(sink.messages[0].owner, &kOwner);
        EXPECT_EQ(view.focus, Logic::kVersionsEditId);
    }
    // "0" is a number, though not a valid count: the field keeps the last valid one stored.
    Type(Logic::kDaysEditId, "");
    view[Logic::kVersionsEditId].text = "0";
    Click(Logic::kOkButtonId);
    EXPECT_EQ(view.ended, true);
}

TEST_F(SettingsDialogLogicTest, SaveWritesTheStoreAndCancelEndsRejected) {
    Open();
    Type(Logic::kVersionsEditId, "3");
    Click(Logic::kSaveSettingsId);
    Type(Logic::kVersionsEditId, "4");  // after the save: not in the file
    Click(Logic::kCancelId);
    // ended holds false for a dialog closed by Cancel, and true for one closed by OK.
    EXPECT_EQ(view.ended, false);
    CConfigFile file = CConfigFile::AtPath(config.Path());
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.GetString("purge", "versions"), "3");
}

// --- OK keeps the safety settings ------------------------------------------------------

// A file as the start-up leaves it, and one edited by hand: comments, odd spacing, a key
// twice, lines of no section, line feeds alone.
constexpr char kPlainFile[] =
    "[general]\r\nversion = 0803\r\npath = c:\\PurgeDirectory\r\n\r\n"
    "[purge]\r\nversions = 10\r\ndays = 0\r\n\r\n";
// A hand-edited file: a line before any section, comments after ";" and "#", spaced keys, a line
// with no "=", and a [zzz] section that also holds a trash key.
constexpr char kHandFile[] =
    "; settings\nstray = line\n[general]\nversion=0803\n  path =  /work  \n\n"
    "[safety]\n# safety net\n  trash   =0   \nnote\n\n[zzz]\nx = y\ntrash = 0";

// One OK or Cancel run: the starting file text, the boxes clicked, whether versions were typed,
// which button ends it, and the exact file text expected afterwards.
struct SafetyOkCase {
    const char* name;
    const char* file;  // nullptr: no file
    std::vector<int> toggled;
    bool versionsChanged;
    bool accepted;
    const char* expected;  // the file afterwards; nullptr: still none
};

// Lets failure output name a case by its name field instead of printing raw bytes.
void PrintTo(const SafetyOkCase& test, std::ostream* out) { *out << test.name; }

class SafetyOnOk : public SettingsDialogLogicTest,
                   public ::testing::WithParamInterface<SafetyOkCase> {};

TEST_P(SafetyOnOk, WritesOnlyTheSafetyKeysAndLeavesTheRestOfTheFile) {
    const SafetyOkCase& test = GetParam();
    if (test.file != nullptr) tree.File("kelvex.conf", test.file);
    // Clear() then Load() reads the file as the program does at its start. With no file, the store
    // stays empty.
    config.Clear();
    config.Load();  // the program's settings, as read at its start
    Open();
    if (test.versionsChanged) Type(Logic::kVersionsEditId, "3");
    for (const int id : test.toggled) {
        ClickBox(id);
    }
    Click(test.accepted ? Logic::kOkButtonId : Logic::kCancelId);

    EXPECT_EQ(view.ended, test.accepted);
    EXPECT_TRUE(sink.messages.empty());
    // ASSERT stops the test here when a file appears or disappears unexpectedly, before its text
    // is read.
    ASSERT_EQ(tree.Exists("kelvex.conf"), test.expected != nullptr);
    if (test.expected == nullptr) return;
    EXPECT_EQ(tree.Read("kelvex.conf"), test.expected);
    // The next start reads what the dialog showed at OK.
    CConfigFile next = CConfigFile::AtPath(config.Path());
    ASSERT_TRUE(next.Load());
    if (test.accepted) {
        EXPECT_EQ(MovesToTrash(next), view[Logic::kTrashCheckId].checked);
        EXPECT_EQ(ShowsPreview(next), view[Logic::kPreviewCheckId].checked);
    }
}

constexpr int kTrash = Logic::kTrashCheckId;
constexpr int kPreview = Logic::kPreviewCheckId;

// A new [safety] section is appended in the file's own CRLF style, while the versions change never
// reaches the file. A hand file keeps its spacing: "trash   =0" becomes "=1" in place, and preview
// is added after the section's last line. The trash key under [zzz] is not touched. Every
// duplicate trash line is turned off, and an empty preview value is filled in. Cancel, ticking
// twice, or changing versions alone leaves the file as it was, and with no file and nothing ticked
// none is created.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafetyOnOk,
    ::testing::Values(
        SafetyOkCase{"TrashOk",
                     kPlainFile,
                     {kTrash},
                     false,
                     true,
                     "[general]\r\nversion = 0803\r\npath = c:\\PurgeDirectory\r\n\r\n"
                     "[purge]\r\nversions = 10\r\ndays = 0\r\n\r\n"
                     "[safety]\r\ntrash = 1\r\n\r\n"},
        SafetyOkCase{"PreviewOk",
                     kPlainFile,
                     {kPreview},
                     false,
                     true,
                     "[general]\r\nversion = 0803\r\npath = c:\\PurgeDirectory\r\n\r\n"
                     "[purge]\r\nversions = 10\r\ndays = 0\r\n\r\n"
                     "[safety]\r\npreview = 1\r\n\r\n"},
        SafetyOkCase{"TrashCancel", kPlainFile, {kTrash}, false, false, kPlainFile},
        SafetyOkCase{"VersionsAndTrashOk",
                     kPlainFile,
                     {kTrash},
                     true,
                     true,
                     "[general]\r\nversion = 0803\r\npath = c:\\PurgeDirectory\r\n\r\n"
                     "[purge]\r\nversions = 10\r\ndays = 0\r\n\r\n"
                     "[safety]\r\ntrash = 1\r\n\r\n"},
        SafetyOkCase{"VersionsOnlyOk", kPlainFile, {}, true, true, kPlainFile},
        SafetyOkCase{"TickedTwiceOk", kPlainFile, {kTrash, kTrash}, false, true, kPlainFile},
        SafetyOkCase{"HandFileBothOk",
                     kHandFile,
                     {kTrash, kPreview},
                     true,
                     true,
                     "; settings\nstray = line\n[general]\nversion=0803\n  path =  /work  \n\n"
                     "[safety]\n# safety net\n  trash   =1   \nnote\npreview = 1\n\n[zzz]\n"
                     "x = y\ntrash = 0"},
        SafetyOkCase{"TurnedOffOk",
                     "[safety]\r\ntrash = 1\r\ntrash=1\r\npreview =\r\n",
                     {kTrash, kPreview},
                     false,
                     true,
                     "[safety]\r\ntrash = 0\r\ntrash=0\r\npreview =1\r\n"},
        SafetyOkCase{"NoFileNothingTicked", nullptr, {}, false, true, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// A safety setting that cannot reach the file is not passed over in silence: the user would
// take it for kept.
TEST_F(SettingsDialogLogicTest, OkSaysWhenTheSafetySettingsCannotBeWritten) {
    // No file (a file of two keys alone would fail the next start's version test), and a
    // file that cannot be replaced (a full disk).
    for (const bool fileThere : {false, true}) {
        // Labels any failure with which of the two runs it came from.
        SCOPED_TRACE(fileThere);
        sink.messages.clear();
        ResetToDefaults(config);
        if (fileThere) tree.File("kelvex.conf", kPlainFile);
        // The fault fails only the Write step of a file write. Replacing the file then fails while
        // the dialog still closes.
        config.SetWriteFault([](WriteStep step) { return step == WriteStep::Write; });
        Open();
        ClickBox(kTrash);
        Click(Logic::kOkButtonId);
        EXPECT_EQ(view.ended, true);
        EXPECT_EQ(tree.Exists("kelvex.conf"), fileThere);
        if (fileThere) {
            EXPECT_EQ(tree.Read("kelvex.conf"), kPlainFile);
        }
        ASSERT_EQ(sink.messages.size(), 1u);
        // The message must name the file's path, so the user knows which file was not written.
        EXPECT_NE(sink.messages[0].text.find(config.Path()), std::string::npos);
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(sink.messages[0].owner, &kOwner);
    }
}

// "Save settings" on a full disk says so, once; the store keeps every change meanwhile.
TEST_F(SettingsDialogLogicTest, SaveSaysOnceWhenTheFileCannotBeWritten) {
    // Both saves hit the fault, but only one message may appear, and the file keeps its original
    // text.
    tree.File("kelvex.conf", kPlainFile);
    config.SetWriteFault([](WriteStep step) { return step == WriteStep::Write; });
    Open();
    Click(Logic::kSaveSettingsId);
    Click(Logic::kSaveSettingsId);
    EXPECT_EQ(tree.Read("kelvex.conf"), kPlainFile);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, SettingsNotWrittenText(config.Path()));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(sink.messages[0].owner, &kOwner);
}

// --- The folder context-menu entry ---------------------------------------------------------

TEST_F(SettingsDialogLogicTest, ShellEntryBoxShowsTheEntryAndIsDisabledOnANetworkDirectory) {
    // A present entry opens checked and enabled. On a network directory the box opens unchecked
    // and disabled even though the entry is there.
    shell.present = true;
    Open();
    EXPECT_TRUE(view[Logic::kShellEntryCheckId].enabled);
    EXPECT_TRUE(view[Logic::kShellEntryCheckId].checked);
    shell.onNetwork = true;
    Open();
    EXPECT_FALSE(view[Logic::kShellEntryCheckId].enabled);
    EXPECT_FALSE(view[Logic::kShellEntryCheckId].checked);
}

TEST_F(SettingsDialogLogicTest, ShellEntryBoxChangesTheEntryOrPutsTheMarkBack) {
    // In the failing round the entry starts opposite to each requested change. A refused change
    // must leave it that way and put the box's mark back.
    for (const bool succeed : {true, false}) {
        shell.changesSucceed = succeed;
        shell.present = false;
        Open();
        const std::vector<ConfigEntry> before = config.Entries();
        for (const bool add : {true, false}) {
            if (!succeed) shell.present = !add;
            view[Logic::kShellEntryCheckId].checked = add;
            Click(Logic::kShellEntryCheckId);
            EXPECT_EQ(shell.present, succeed ? add : !add);
            EXPECT_EQ(view[Logic::kShellEntryCheckId].checked, succeed ? add : !add);
        }
        EXPECT_EQ(config.Entries(), before);  // the entry is no setting
    }
    // Two rounds of two changes give four calls, failed ones included, and each names the dialog's
    // window.
    EXPECT_EQ(shell.owners, (std::vector<const void*>(4, &kOwner)));
}

// --- Actions by control id -----------------------------------------------------------------

// A window that hears of its controls by id reaches the same actions: each case sets the
// user's input, acts on one id, and checks what that action does. The defaults hold 10
// versions and 0 days.
TEST_F(SettingsDialogLogicTest, ClickedEditedAndSteppedRouteEachIdToItsAction) {
    // A named input action paired with a check that the action took place.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done;
    };
    // These builders return closures: one sets a box's mark and clicks, one types text, one
    // compares a stored value.
    const auto click = [this](int id, bool checked) {
        return [this, id, checked] {
            view[id].checked = checked;
            Click(id);
        };
    };
    const auto type = [this](int id, const char* text) { return [=, this] { Type(id, text); }; };
    const auto stored = [this](const char* section, const char* key, const char* value) {
        return [=, this] { return Stored(section, key) == value; };
    };
    // Versions up goes from the default 10 to 11, and days down wraps 0 to 99. Enter in the days
    // field adds the mask typed in the mask field.
    const std::vector<Case> cases{
        {"extension", click(1072, true), stored("delete", "ptd", "yes")},
        {"rename", click(Logic::kRenameCheckId, true), stored("purge", "rename", "1")},
        {"recursion", click(Logic::kRecursionCheckId, true), stored("recursion", "enabled", "1")},
        {"preview", click(Logic::kPreviewCheckId, true), stored("safety", "preview", "1")},
        {"trash", click(Logic::kTrashCheckId, true), stored("safety", "trash", "1")},
        {"select all", [this] { Click(Logic::kSelectAllId); }, stored("delete", "out", "yes")},
        {"reset", [this] { Click(Logic::kResetId); }, stored("delete", "bom", "no")},
        {"add",
         [this] {
             view[Logic::kMaskEditId].text = "*.tmp";
             Click(Logic::kAddId);
         },
         [this] { return Listed() == Masks{"*.tmp"}; }},
        {"remove",
         [this] {
             StoreMasks({"a.x"});
             Open();
             Select(0);
             Click(Logic::kRemoveId);
         },
         stored("custom", "count", "0")},
        {"shell entry", click(Logic::kShellEntryCheckId, true), [this] { return shell.present; }},
        {"save", [this] { Click(Logic::kSaveSettingsId); },
         [this] { return tree.Exists("kelvex.conf"); }},
        {"ok", [this] { Click(Logic::kOkButtonId); }, [this] { return view.ended == true; }},
        {"cancel", [this] { Click(Logic::kCancelId); }, [this] { return view.ended == false; }},
        {"versions", type(Logic::kVersionsEditId, "5"), stored("purge", "versions", "5")},
        {"days", type(Logic::kDaysEditId, "7"), stored("purge", "days", "7")},
        {"rename value", type(Logic::kRenameValueEditId, "3"),
         stored("purge", "rename_value", "3")},
        {"versions up", [this] { Step(Logic::kVersionsSpinId, 1); },
         stored("purge", "versions", "11")},
        {"days down", [this] { Step(Logic::kDaysSpinId, -1); }, stored("purge", "days", "99")},
        {"enter",
         [this] {
             view[Logic::kMaskEditId].text = "*.tmp";
             logic.Handle(Logic::kDaysEditId, ControlEvent::Enter, 0);
         },
         [this] { return Listed() == Masks{"*.tmp"}; }},
    };
    // Each case gets fresh defaults, a fresh view and an absent entry, so no case sees another's
    // marks or masks.
    for (const Case& routed : cases) {
        SCOPED_TRACE(routed.what);
        ResetToDefaults(config);
        view = testing::FakeDialogView();
        shell.present = false;
        Open();
        routed.act();
        EXPECT_TRUE(routed.done());
    }

    // Ids that take no such action change nothing: not the store, not the dialog. A box
    // stores its mark on a click alone, a field its text on an edit alone.
    Open();
    // The snapshot is taken after the reopen, so only the events below can change it.
    const std::vector<ConfigEntry> before = config.Entries();
    for (const int id : {9999, Logic::kMaskListId, Logic::kSkipDaysLabelId}) {
        Click(id);
        logic.Handle(id, ControlEvent::Edited, 0);
        Step(id, 1);
        logic.Handle(id, ControlEvent::FocusLost, 0);
    }
    // Right ids with the wrong event: an edit on a spin, a step on a field, an edit on a box, and
    // a click on a field with new text. None of these may store anything.
    logic.Handle(Logic::kVersionsSpinId, ControlEvent::Edited, 0);
    Step(Logic::kVersionsEditId, 1);
    view[Logic::kRecursionCheckId].checked = true;
    logic.Handle(Logic::kRecursionCheckId, ControlEvent::Edited, 0);
    view[Logic::kRenameValueEditId].text = "9";
    Click(Logic::kRenameValueEditId);
    EXPECT_EQ(config.Entries(), before);
    // No id ended the dialog, not even as rejected, so ended still holds no value.
    EXPECT_FALSE(view.ended.has_value());
}

}  // namespace
}  // namespace kelvex
