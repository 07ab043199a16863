/*
 * Drives the Qt settings dialog with simulated clicks and keystrokes against a real config file in
 * a temporary folder, checking both the widget state and what the dialog writes into that config.
 * The fixture fills the config with defaults; each test then adjusts keys before Open() shows the
 * dialog, and controls are found by numeric id through ControlAs. Message boxes go to a recording
 * sink and the context-menu entry to an in-memory fake, so nothing outside the temporary tree is
 * touched. Modal runs queue their actions with QTimer::singleShot(0, ...) so that they execute
 * inside exec()'s event loop.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "settings/CConfigFile.h"
#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/RenameRuleCases.h"
#include "support/TempTree.h"
#include "ui/CSettingsDialog.h"
#include "ui/DialogBuilder.h"

namespace kelvex {
namespace {

using testing::TempTree;

// Ids handed to ControlAs to find each widget. Every lookup in these tests depends on them
// matching the ids the dialog gives its controls.
constexpr int kVersionsEdit = 1083;
constexpr int kVersionsSpin = 1059;
constexpr int kRenameCheck = 1060;
constexpr int kRenameValue = 1033;
constexpr int kDaysEdit = 1082;
constexpr int kDaysSpin = 1061;
constexpr int kSkipDaysLabel = 1086;
constexpr int kSelectAll = 1075;
constexpr int kReset = 1076;
constexpr int kMaskList = 1056;
constexpr int kAdd = 1048;
constexpr int kMaskEdit = 1062;
constexpr int kRemove = 1065;
constexpr int kRecursion = 1064;
constexpr int kShellEntry = 1089;
constexpr int kSaveSettings = 1046;
constexpr int kCancel = 2;
constexpr int kOk = 1024;

// The exact text the dialog shows for a mask without a dot. Enter pressed with an empty mask field
// produces it too.
constexpr char kDotWarning[] = "WARNING:\nThere must be at least one dot (.) in the filemask";

struct Extension {
    int id;
    const char* key;
};
// The same ids and keys, in the same order, as kSideFileBoxes. The extension test loops over all
// ten entries.
constexpr Extension kExtensions[] = {{1052, "bom"}, {1066, "inf"}, {1067, "txt"}, {1068, "m_p"},
                                     {1073, "log"}, {1072, "ptd"}, {1069, "idx"}, {1070, "pls"},
                                     {1071, "crc"}, {1074, "out"}};

using RecordingSink = testing::RecordingMessageSink;

// A context-menu entry that lives in memory only, so no test touches the user's folders.
struct FakeShellEntry {
    // Read by the dialog through Access(). A test flips it between runs to simulate the entry
    // appearing outside the dialog.
    bool present = false;
    bool onNetwork = false;
    // When false, the add and remove callables report failure and leave present unchanged.
    bool changesSucceed = true;
    int adds = 0;
    int removes = 0;

    // Returns four callables that all capture this: a presence query, add, remove, and a network
    // query. Add and remove count every call but change present only when changesSucceed is set.
    ShellEntryAccess Access() {
        return {[this] { return present; },
                [this](IMessageSink&, const void*) {
                    ++adds;
                    if (changesSucceed) present = true;
                    return changesSucceed;
                },
                [this](IMessageSink&, const void*) {
                    ++removes;
                    if (changesSucceed) present = false;
                    return changesSucceed;
                },
                [this] { return onNetwork; }};
    }
};

class SettingsDialogTest : public ::testing::Test {
protected:
    // Runs before any test body, so every test starts from the defaults; versions is "10" there,
    // which the save test relies on.
    SettingsDialogTest() { ResetToDefaults(config); }

    // Opens the dialog on `config` without entering a modal loop.
    void Open() {
        // show() rather than exec() keeps control with the test and leaves the dialog open between
        // steps. SetConfig is called last, after the sink and shell access are in place.
        dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
        dialog->SetShellEntryAccess(shell.Access());
        dialog->SetConfig(&config);
        dialog->show();
    }

    template <typename Widget = QWidget>
    Widget* Control(int id) const {
        // ControlAs yields null when no control has that id or it is of another type. The
        // expectation reports which id was missing.
        Widget* widget = ControlAs<Widget>(dialog.get(), id);
        EXPECT_NE(widget, nullptr) << "control " << id;
        return widget;
    }

    // isVisible() is true only when the widget and all its ancestors are shown, which is why
    // Open() calls show().
    bool Shown(int id) const { return Control(id)->isVisible(); }
    void Click(int id) const { QTest::mouseClick(Control(id), Qt::LeftButton); }
    // Selecting all first makes the typed text replace the old value. Clearing is done with a
    // Backspace on the selection, so it arrives as a key press just as a user's would.
    void Type(int id, const QString& text) const {
        auto* edit = Control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    // Focus is given first so that the Return key reaches this control and triggers whatever the
    // dialog does with Enter from there.
    void PressEnterIn(int id) const {
        Control(id)->setFocus();
        QTest::keyClick(Control(id), Qt::Key_Return);
    }
    // Reads the rows in display order, so comparisons also check the sorting.
    QStringList ListedMasks() const {
        QStringList masks;
        auto* list = Control<QListWidget>(kMaskList);
        for (int row = 0; row < list->count(); ++row) masks << list->item(row)->text();
        return masks;
    }
    // Reads the same config object the dialog edits, so a test can check what is written as each
    // control changes, without pressing OK.
    std::string Stored(const char* section, const char* key) const {
        return config.GetString(section, key);
    }
    // Writes the key layout the dialog reads: {"b.x", "A.y"} becomes count "2", mask0 "b.x" and
    // mask1 "A.y".
    void StoreMasks(const std::vector<std::string>& masks) {
        config.SetValue("custom", "count", std::to_string(masks.size()));
        for (std::size_t i = 0; i < masks.size(); ++i) {
            config.SetValue("custom", "mask" + std::to_string(i), masks[i]);
        }
    }

    TempTree tree;
    // tree is declared before config, so the folder exists before the config path is built from
    // it.
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;
    // Declared before dialog, so it is destroyed after the dialog whose callables capture it.
    FakeShellEntry shell;
    std::unique_ptr<CSettingsDialog> dialog;
};

// --- The number fields and the rename controls ---------------------------------------------

using testing::RenameCase;

class RenameRules : public SettingsDialogTest, public ::testing::WithParamInterface<RenameCase> {};

// The state is stored before Open(), so the dialog's initial fill alone decides which controls
// show. The last check requires the rename box to be checked exactly when the stored rename is
// "1".
TEST_P(RenameRules, OpeningShowsTheControlsTheStoredStateCallsFor) {
    const RenameCase& state = GetParam();
    config.SetValue("purge", "versions", state.versions);
    config.SetValue("purge", "days", state.days);
    config.SetValue("purge", "rename", state.rename);
    Open();
    EXPECT_EQ(Shown(kRenameCheck), state.renameShown);
    EXPECT_EQ(Shown(kRenameValue), state.valueShown);
    EXPECT_EQ(Shown(kSkipDaysLabel), state.skipDaysShown);
    EXPECT_EQ(Control<QCheckBox>(kRenameCheck)->isChecked(), std::string(state.rename) == "1");
}

// Starting from 7 versions and 7 days hides both rename controls, so every control shown at the
// end was turned on by the typing. The typed numbers must also be stored.
TEST_P(RenameRules, TypingTheNumbersShowsTheSameControls) {
    const RenameCase& state = GetParam();
    config.SetValue("purge", "versions", "7");
    config.SetValue("purge", "days", "7");
    config.SetValue("purge", "rename", state.rename);
    Open();
    // Days first, then versions: rule V decides both rename controls at the end.
    Type(kDaysEdit, state.days);
    Type(kVersionsEdit, state.versions);
    EXPECT_EQ(Shown(kRenameCheck), state.renameShown);
    EXPECT_EQ(Shown(kRenameValue), state.valueShown);
    EXPECT_EQ(Shown(kSkipDaysLabel), state.skipDaysShown);
    EXPECT_EQ(Stored("purge", "versions"), state.versions);
    EXPECT_EQ(Stored("purge", "days"), state.days);
}

// Each case is named after its inputs, as in "Versions1Days0Rename1".
INSTANTIATE_TEST_SUITE_P(States, RenameRules, testing::RenameCases(), testing::RenameCaseName);

// Versions 1 and days 0 show the rename box, and checking it shows the value field and stores "1".
// Days 5 hides the box and the skip label but keeps the value field. Days 0 shows the box again,
// and unchecking it hides the value and stores "0". After it is rechecked, versions 3 hides both
// rename controls.
TEST_F(SettingsDialogTest, DaysLeavesTheShownRenameValueAloneAndVersionsHidesIt) {
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "days", "0");
    Open();
    Click(kRenameCheck);
    EXPECT_TRUE(Shown(kRenameValue));
    EXPECT_EQ(Stored("purge", "rename"), "1");

    Type(kDaysEdit, "5");
    EXPECT_FALSE(Shown(kRenameCheck));
    EXPECT_TRUE(Shown(kRenameValue));
    EXPECT_FALSE(Shown(kSkipDaysLabel));

    Type(kDaysEdit, "0");
    EXPECT_TRUE(Shown(kRenameCheck));
    Click(kRenameCheck);
    EXPECT_FALSE(Shown(kRenameValue));
    EXPECT_EQ(Stored("purge", "rename"), "0");

    Click(kRenameCheck);
    Type(kVersionsEdit, "3");
    EXPECT_FALSE(Shown(kRenameCheck));
    EXPECT_FALSE(Shown(kRenameValue));
}

// rename_value keeps the text exactly as typed, including an empty string.
TEST_F(SettingsDialogTest, RenameValueIsStoredAsTyped) {
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "rename", "1");
    Open();
    EXPECT_EQ(Control<QLineEdit>(kRenameValue)->text(), "1");
    Type(kRenameValue, "42");
    EXPECT_EQ(Stored("purge", "rename_value"), "42");
    Type(kRenameValue, "");
    EXPECT_EQ(Stored("purge", "rename_value"), "");
}

// "0" lies outside the range, so versions stays "1" and the rename box, which versions 1 shows,
// stays visible. An empty days field keeps the stored 0, and later the stored 12.
TEST_F(SettingsDialogTest, AnEmptyOrOutOfRangeFieldKeepsTheLastValidNumber) {
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "days", "0");
    Open();
    Type(kVersionsEdit, "0");  // below the range of 1 to 99
    EXPECT_EQ(Stored("purge", "versions"), "1");
    EXPECT_TRUE(Shown(kRenameCheck));
    Type(kDaysEdit, "");
    EXPECT_EQ(Stored("purge", "days"), "0");
    EXPECT_TRUE(Shown(kSkipDaysLabel));
    Type(kDaysEdit, "12");
    Type(kDaysEdit, "");
    EXPECT_EQ(Stored("purge", "days"), "12");
    // The arrows go on from the last valid number.
    QTest::keyClick(Control(kDaysEdit), Qt::Key_Up);
    EXPECT_EQ(Control<QLineEdit>(kDaysEdit)->text(), "13");
}

// Input stops at two characters and drops non-digits: "123" becomes "12" and "4x5" becomes "45".
TEST_F(SettingsDialogTest, NumberFieldsTakeTwoDigitsAtMost) {
    Open();
    Type(kVersionsEdit, "123");
    EXPECT_EQ(Control<QLineEdit>(kVersionsEdit)->text(), "12");
    Type(kDaysEdit, "4x5");
    EXPECT_EQ(Control<QLineEdit>(kDaysEdit)->text(), "45");
}

// field is the number edit, spin the arrow control beside it, and start the text typed before the
// step.
struct SpinCase {
    int field;
    int spin;
    const char* start;
    Qt::Key key;
    const char* expected;
};

class SpinWrap : public SettingsDialogTest, public ::testing::WithParamInterface<SpinCase> {};

// Each case is checked twice: once with an arrow key in the field, and once with a click on the
// arrow control after the start text is typed again.
TEST_P(SpinWrap, WrapsAtTheEndsOfItsRange) {
    const SpinCase& step = GetParam();
    Open();
    Type(step.field, step.start);
    // The key name is derived from the field, because the stored key of each field is fixed.
    const char* key = step.field == kVersionsEdit ? "versions" : "days";

    QTest::keyClick(Control(step.field), step.key);  // arrow key in the field
    EXPECT_EQ(Control<QLineEdit>(step.field)->text(), step.expected);
    EXPECT_EQ(Stored("purge", key), step.expected);

    Type(step.field, step.start);
    // A click on the upper or lower arrow.
    QWidget* arrows = Control(step.spin);
    // Clicks a quarter of the way down for the upper arrow and three quarters down for the lower
    // one; a control 20 pixels high is clicked at y 5 or y 15.
    const int y = step.key == Qt::Key_Up ? arrows->height() / 4 : arrows->height() * 3 / 4;
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, y));
    EXPECT_EQ(Control<QLineEdit>(step.field)->text(), step.expected);
}

// Steps past either end wrap to the other end: 99 up gives 1 for versions and 0 for days, and 1 or
// 0 down gives 99. The last case is an ordinary step from 9 to 10 that grows to two digits.
INSTANTIATE_TEST_SUITE_P(
    Ends, SpinWrap,
    ::testing::Values(SpinCase{kVersionsEdit, kVersionsSpin, "99", Qt::Key_Up, "1"},
                      SpinCase{kVersionsEdit, kVersionsSpin, "1", Qt::Key_Down, "99"},
                      SpinCase{kDaysEdit, kDaysSpin, "99", Qt::Key_Up, "0"},
                      SpinCase{kDaysEdit, kDaysSpin, "0", Qt::Key_Down, "99"},
                      SpinCase{kVersionsEdit, kVersionsSpin, "9", Qt::Key_Up, "10"}),
    [](const auto& test) {
        const SpinCase& step = test.param;
        return std::string(step.field == kVersionsEdit ? "Versions" : "Days") + step.start +
               (step.key == Qt::Key_Up ? "Up" : "Down");
    });

// section and key name the stored number, and opened is the text the field must show and the value
// that must be stored back after opening.
struct ClampCase {
    const char* section;
    const char* key;
    const char* stored;  // nullptr: the key is absent
    const char* opened;
};

class StoredNumbers : public SettingsDialogTest, public ::testing::WithParamInterface<ClampCase> {};

// A null stored value clears the whole config, leaving only the version key, so the key under test
// is absent when the dialog opens.
TEST_P(StoredNumbers, OpenClampedIntoTheirRangeAndAreStoredSo) {
    const ClampCase& number = GetParam();
    if (number.stored == nullptr) {
        config.Clear();
        config.SetValue("general", "version", "0803");
    } else {
        config.SetValue(number.section, number.key, number.stored);
    }
    Open();
    const int field = std::string(number.key) == "versions" ? kVersionsEdit : kDaysEdit;
    EXPECT_EQ(Control<QLineEdit>(field)->text(), number.opened);
    EXPECT_EQ(Stored(number.section, number.key), number.opened);
}

// Out-of-range or unreadable values are clamped: versions "0", "abc" or absent become "1" and
// "150" becomes "99"; days absent or "-4" become "0" and "365" becomes "99".
INSTANTIATE_TEST_SUITE_P(Values, StoredNumbers,
                         ::testing::Values(ClampCase{"purge", "versions", "0", "1"},
                                           ClampCase{"purge", "versions", nullptr, "1"},
                                           ClampCase{"purge", "versions", "150", "99"},
                                           ClampCase{"purge", "versions", "abc", "1"},
                                           ClampCase{"purge", "days", nullptr, "0"},
                                           ClampCase{"purge", "days", "-4", "0"},
                                           ClampCase{"purge", "days", "365", "99"}),
                         [](const auto& test) {
                             const ClampCase& number = test.param;
                             std::string stored = number.stored ? number.stored : "Absent";
                             // Test names may hold only letters, digits and underscores, so a
                             // leading '-' is spelled out, giving "days_Minus4".
                             if (stored.starts_with('-')) stored.replace(0, 1, "Minus");
                             return std::string(number.key) + "_" + stored;
                         });

// --- Extensions and subdirectories ---------------------------------------------------------

TEST_F(SettingsDialogTest, ExtensionBoxesReadAndWriteYesAndNo) {
    // Only the exact text "yes" checks a box: "Yes" and "1" leave it unchecked, so bom is the only
    // box checked on opening.
    config.SetValue("delete", "bom", "yes");
    config.SetValue("delete", "log", "Yes");  // only "yes" counts
    config.SetValue("delete", "out", "1");
    Open();
    for (const Extension& extension : kExtensions) {
        EXPECT_EQ(Control<QCheckBox>(extension.id)->isChecked(),
                  std::string(extension.key) == "bom")
            << extension.key;
    }

    // 1052 is the bom box, so clicking it unchecks it and writes "no". 1068 is the m_p box, which
    // goes from unchecked to "yes".
    Click(1052);
    EXPECT_EQ(Stored("delete", "bom"), "no");
    Click(1068);
    EXPECT_EQ(Stored("delete", "m_p"), "yes");

    // Select All writes "yes" for all ten keys and Reset writes "no" for all ten, not only for the
    // boxes whose state changed.
    Click(kSelectAll);
    for (const Extension& extension : kExtensions) {
        EXPECT_TRUE(Control<QCheckBox>(extension.id)->isChecked()) << extension.key;
        EXPECT_EQ(Stored("delete", extension.key), "yes") << extension.key;
    }
    Click(kReset);
    for (const Extension& extension : kExtensions) {
        EXPECT_FALSE(Control<QCheckBox>(extension.id)->isChecked()) << extension.key;
        EXPECT_EQ(Stored("delete", extension.key), "no") << extension.key;
    }
}

// Unlike the extension boxes, this box is stored as "1" and "0".
TEST_F(SettingsDialogTest, SubdirectoriesBoxWritesOneAndZero) {
    config.SetValue("recursion", "enabled", "1");
    Open();
    EXPECT_TRUE(Control<QCheckBox>(kRecursion)->isChecked());
    Click(kRecursion);
    EXPECT_EQ(Stored("recursion", "enabled"), "0");
    Click(kRecursion);
    EXPECT_EQ(Stored("recursion", "enabled"), "1");
}

// --- File masks ----------------------------------------------------------------------------

TEST_F(SettingsDialogTest, MaskListIsSortedWithoutRegardToCase) {
    // Sorting ignores case, so "a.b" comes before "A.y" even though 'A' precedes 'a' in character
    // order.
    StoreMasks({"b.x", "A.y", "c.Z", "a.b"});
    Open();
    EXPECT_EQ(ListedMasks(), (QStringList{"a.b", "A.y", "b.x", "c.Z"}));
}

// Add lowercases the mask, clears the field, and rewrites the count and every mask key in list
// order.
TEST_F(SettingsDialogTest, AMaskIsAddedOnceInLowerCaseWhateverItsCase) {
    StoreMasks({"b.x"});
    Open();
    Type(kMaskEdit, "Part*.PRT");
    Click(kAdd);
    EXPECT_EQ(ListedMasks(), (QStringList{"b.x", "part*.prt"}));
    EXPECT_TRUE(Control<QLineEdit>(kMaskEdit)->text().isEmpty());
    EXPECT_EQ(Stored("custom", "count"), "2");
    EXPECT_EQ(Stored("custom", "mask0"), "b.x");
    EXPECT_EQ(Stored("custom", "mask1"), "part*.prt");

    // Case cannot slip a duplicate past the field: one stored in capitals is matched too.
    config.SetValue("custom", "mask1", "PART*.PRT");
    // The typed "b.X" matches the listed "b.x", so nothing is added: the field keeps the lowered
    // text, no message is shown, and the stored keys are not rewritten, as the capital "PART*.PRT"
    // still standing shows.
    Type(kMaskEdit, "b.X");
    PressEnterIn(kMaskEdit);
    EXPECT_EQ(ListedMasks(), (QStringList{"b.x", "part*.prt"}));
    EXPECT_EQ(Control<QLineEdit>(kMaskEdit)->text(), "b.x");  // keeps its text
    EXPECT_EQ(Stored("custom", "mask1"), "PART*.PRT");        // nothing stored
    EXPECT_TRUE(sink.messages.empty());
}

// A refused mask changes nothing: the list stays empty, the field keeps its text, and the count
// stays "0". The message is owned by the dialog, with no icon.
TEST_F(SettingsDialogTest, AMaskWithoutADotIsRefusedWithTheWarning) {
    Open();
    Type(kMaskEdit, "readme");
    Click(kAdd);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kDotWarning);
    EXPECT_EQ(sink.messages[0].caption, "Morvik Purge Tool v3.1");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(sink.messages[0].owner, dialog.get());
    EXPECT_TRUE(ListedMasks().isEmpty());
    EXPECT_EQ(Control<QLineEdit>(kMaskEdit)->text(), "readme");
    EXPECT_EQ(Stored("custom", "count"), "0");
}

// Enter in any control other than a button acts as Add rather than OK. With the mask field empty
// it shows the dot warning and the dialog stays open. Once the field holds a mask, Enter from the
// days field adds it.
TEST_F(SettingsDialogTest, EnterAwayFromTheButtonsAddsTheMask) {
    Open();
    for (const int id : {kVersionsEdit, kDaysEdit, kRecursion, 1052, kMaskList}) {
        sink.messages.clear();
        PressEnterIn(id);
        ASSERT_EQ(sink.messages.size(), 1u) << "focus in control " << id;
        EXPECT_EQ(sink.messages[0].text, kDotWarning);
        EXPECT_TRUE(dialog->isVisible());
    }
    Type(kMaskEdit, "*.tmp");
    PressEnterIn(kDaysEdit);
    EXPECT_EQ(ListedMasks(), QStringList{"*.tmp"});
}

// Remove pressed with Enter removes the selected mask and shows no message, which proves Enter did
// not fall through to Add.
TEST_F(SettingsDialogTest, EnterOnAButtonPressesThatButton) {
    StoreMasks({"a.x"});
    Open();
    Control<QListWidget>(kMaskList)->setCurrentRow(0);
    PressEnterIn(kRemove);
    EXPECT_TRUE(ListedMasks().isEmpty());
    EXPECT_TRUE(sink.messages.empty());
}

// Remove with no selection removes nothing but still rewrites the keys in sorted order: stored
// "c.z", "a.x" come back as mask0 "a.x" and mask1 "c.z".
TEST_F(SettingsDialogTest, RemoveWithoutSelectionRewritesTheSameKeys) {
    StoreMasks({"c.z", "a.x"});
    Open();
    Click(kRemove);
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "c.z"}));
    EXPECT_EQ(Stored("custom", "count"), "2");
    // Rewritten in list order.
    EXPECT_EQ(Stored("custom", "mask0"), "a.x");
    EXPECT_EQ(Stored("custom", "mask1"), "c.z");
}

// Only the count and the keys below it are rewritten. mask2 keeps its old text but is no longer
// read, because the count is 2.
TEST_F(SettingsDialogTest, RemovingOneOfThreeKeepsTheOldThirdKey) {
    StoreMasks({"a.x", "b.x", "c.x"});
    Open();
    Control<QListWidget>(kMaskList)->setCurrentRow(1);
    Click(kRemove);
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "c.x"}));
    EXPECT_EQ(Stored("custom", "count"), "2");
    EXPECT_EQ(Stored("custom", "mask0"), "a.x");
    EXPECT_EQ(Stored("custom", "mask1"), "c.x");
    EXPECT_EQ(Stored("custom", "mask2"), "c.x");  // left as it was; the count rules
}

// A double click on Remove runs it twice: the second must find nothing chosen.
TEST_F(SettingsDialogTest, ADoubleClickOnRemoveRemovesOnlyTheChosenMask) {
    StoreMasks({"a.x", "b.x", "c.x"});
    Open();
    auto* list = Control<QListWidget>(kMaskList);
    // Clicking the row through the viewport selects it the way a user would, so the selection
    // state matches a real click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->currentRow(), 1);
    // Through the window, as the display delivers it: press, release, press, release.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {},
                       Control(kRemove)->geometry().center());
    // Only b.x is gone, and nothing is left selected after the first press, so the second press
    // has nothing to remove.
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "c.x"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // A further plain click also removes nothing and keeps the count at "2".
    Click(kRemove);
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "c.x"}));
    EXPECT_EQ(Stored("custom", "count"), "2");
}

TEST_F(SettingsDialogTest, OnlyMasksBelowTheCountAreListed) {
    StoreMasks({"a.x", "b.x", "c.x"});
    config.SetValue("custom", "count", "2");
    Open();
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "b.x"}));
}

// Only the two masks that exist are listed, although the count claims far more.
TEST_F(SettingsDialogTest, AHugeCountListsNoEndlessEmptyMasks) {
    StoreMasks({"a.x", "b.x"});
    config.SetValue("custom", "count", "2147483647");
    Open();
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "b.x"}));
}

// --- Ending the dialog ---------------------------------------------------------------------

TEST_F(SettingsDialogTest, OkWithAnEmptyVersionsFieldStaysOpenWithItsMessage) {
    // The empty versions field blocks OK: a message owned by the dialog appears, the dialog stays
    // visible, and the focus goes back to the versions field.
    Open();
    Type(kVersionsEdit, "");
    Click(kOk);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Please enter a positive integer.");
    EXPECT_EQ(sink.messages[0].owner, dialog.get());
    EXPECT_EQ(dialog->focusWidget(), Control(kVersionsEdit));
}

// Unlike versions, an empty days field does not block OK: the dialog closes with Accepted, shows
// no message, and keeps the stored "8".
TEST_F(SettingsDialogTest, OkReturnsAcceptedAndAnEmptyDaysFieldKeepsItsLastNumber) {
    config.SetValue("purge", "days", "8");
    dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
    dialog->SetShellEntryAccess(shell.Access());
    dialog->SetConfig(&config);
    // Queued with a zero delay, so it runs only after exec() has started its event loop; posting
    // the clicks directly would happen before the dialog is running.
    QTimer::singleShot(0, dialog.get(), [this] {
        Type(kDaysEdit, "");
        Click(kOk);
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Stored("purge", "days"), "8");
}

// Both exits are tested on the same dialog object, with exec() run twice.
TEST_F(SettingsDialogTest, CancelAndEscapeReturnRejected) {
    dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
    dialog->SetShellEntryAccess(shell.Access());
    dialog->SetConfig(&config);
    QTimer::singleShot(0, dialog.get(), [this] { Click(kCancel); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    QTimer::singleShot(0, dialog.get(), [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
}

TEST_F(SettingsDialogTest, SaveSettingsThenCancelLeavesTheFileChangedAndTheMainStoreAsItWas) {
    ASSERT_TRUE(config.Save());
    // The dialog edits copy, while mainStore stands in for the settings held by the caller. Both
    // share config's path, so Save Settings writes the same file that was saved before.
    const CConfigFile mainStore = config;  // the copy below is what the dialog edits
    CConfigFile copy = mainStore;
    dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
    dialog->SetShellEntryAccess(shell.Access());
    dialog->SetConfig(&copy);
    QTimer::singleShot(0, dialog.get(), [this] {
        Type(kVersionsEdit, "3");
        // Save Settings writes the copy to the file at this moment, with versions "3".
        Click(kSaveSettings);
        Type(kVersionsEdit, "4");  // after the save: reaches neither file nor main store
        Click(kCancel);
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(sink.messages.empty());

    // The file is loaded afresh from disk: it holds "3", while mainStore still has the default
    // "10".
    CConfigFile file = CConfigFile::AtPath(config.Path());
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.GetString("purge", "versions"), "3");
    EXPECT_EQ(mainStore.GetString("purge", "versions"), "10");
}

// The first run leaves leftover text, a removed mask and all boxes checked. After SetConfig with
// another config and show(), every control must show only what the other config holds: an empty
// field, "z.z", bom unchecked, and versions 1 with the rename box shown and unchecked.
TEST_F(SettingsDialogTest, EveryRunFillsTheControlsAgain) {
    StoreMasks({"a.x"});
    Open();
    Type(kMaskEdit, "left.over");
    Control<QListWidget>(kMaskList)->setCurrentRow(0);
    Click(kRemove);
    Click(kSelectAll);
    dialog->reject();

    CConfigFile other = CConfigFile::AtPath(tree.Path("other.conf"));
    ResetToDefaults(other);
    other.SetValue("purge", "versions", "1");
    other.SetValue("custom", "count", "1");
    other.SetValue("custom", "mask0", "z.z");
    dialog->SetConfig(&other);
    dialog->show();
    EXPECT_TRUE(Control<QLineEdit>(kMaskEdit)->text().isEmpty());
    EXPECT_EQ(ListedMasks(), QStringList{"z.z"});
    EXPECT_FALSE(Control<QCheckBox>(1052)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(kVersionsEdit)->text(), "1");
    EXPECT_TRUE(Shown(kRenameCheck));
    EXPECT_FALSE(Control<QCheckBox>(kRenameCheck)->isChecked());
    EXPECT_EQ(config.GetString("purge", "versions"), "10");  // the earlier store is left alone
}

// The dialog object lives on between runs; each run must still begin as a new dialog does,
// with the focus on its first tab stop, whose text is selected so that typing replaces it.
TEST_F(SettingsDialogTest, EveryRunStartsWithTheFocusInTheVersionsField) {
    // The first run ends with a mouse click on OK, which gives OK the focus. The second run must
    // move the focus back to the versions field with its text selected, so that typing "3"
    // replaces "10", giving "3" in the field and in the config.
    dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
    dialog->SetShellEntryAccess(shell.Access());
    dialog->SetConfig(&config);
    // OK clicked with the mouse, which gives it the focus.
    QTimer::singleShot(0, dialog.get(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                          Control(kOk)->geometry().center());
    });
    ASSERT_EQ(dialog->exec(), QDialog::Accepted);
    ASSERT_EQ(dialog->focusWidget(), Control(kOk));

    QWidget* focusAtStart = nullptr;
    QTimer::singleShot(0, dialog.get(), [this, &focusAtStart] {
        focusAtStart = dialog->focusWidget();
        if (focusAtStart != nullptr) QTest::keyClicks(focusAtStart, "3");
        dialog->reject();
    });
    dialog->exec();
    EXPECT_EQ(focusAtStart, Control(kVersionsEdit));
    EXPECT_EQ(Control<QLineEdit>(kVersionsEdit)->text(), "3");
    EXPECT_EQ(Stored("purge", "versions"), "3");
}

// --- The folder context-menu entry ---------------------------------------------------------

TEST_F(SettingsDialogTest, ShellEntryBoxShowsTheEntryAndIsDisabledOnANetworkDirectory) {
    // While the entry is present the box is enabled and checked. After the dialog is shown again
    // on a network directory, it is disabled and unchecked, although present is still true.
    shell.present = true;
    Open();
    EXPECT_TRUE(Control(kShellEntry)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(kShellEntry)->isChecked());

    dialog->reject();
    shell.onNetwork = true;
    dialog->show();
    EXPECT_FALSE(Control(kShellEntry)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(kShellEntry)->isChecked());
}

// Each click calls add or remove once, and the box follows the new state. Because the config
// entries are unchanged, the dialog stores nothing about the entry.
TEST_F(SettingsDialogTest, ShellEntryBoxAddsAndRemovesTheEntry) {
    Open();
    const std::vector<ConfigEntry> before = config.Entries();
    Click(kShellEntry);
    EXPECT_EQ(shell.adds, 1);
    EXPECT_TRUE(shell.present);
    EXPECT_TRUE(Control<QCheckBox>(kShellEntry)->isChecked());
    Click(kShellEntry);
    EXPECT_EQ(shell.removes, 1);
    EXPECT_FALSE(shell.present);
    EXPECT_FALSE(Control<QCheckBox>(kShellEntry)->isChecked());
    EXPECT_EQ(config.Entries(), before);  // the entry is no setting
}

// A failed add leaves the box unchecked. After the dialog is shown again, it reads present and
// checks the box, and a failed remove then leaves it checked.
TEST_F(SettingsDialogTest, AFailedChangeOfTheShellEntryPutsTheMarkBack) {
    shell.changesSucceed = false;
    Open();
    Click(kShellEntry);
    EXPECT_EQ(shell.adds, 1);
    EXPECT_FALSE(Control<QCheckBox>(kShellEntry)->isChecked());

    dialog->reject();
    shell.present = true;
    dialog->show();
    Click(kShellEntry);
    EXPECT_EQ(shell.removes, 1);
    EXPECT_TRUE(Control<QCheckBox>(kShellEntry)->isChecked());
}

}  // namespace
}  // namespace kelvex
