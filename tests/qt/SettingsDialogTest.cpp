/*
 * Drives the real settings dialog through its Qt controls (typing, arrow keys, clicks on spin
 * arrows, mouse clicks, Enter, a double click, OK, Cancel and Escape) and checks that each reaches
 * the dialog's logic. Results are read from the config stored in a temporary tree, from the state
 * and visibility of controls, and from the messages a recording sink keeps. Controls are found by
 * numeric id through ControlAs. The fixture resets the config to defaults, and Open shows the
 * dialog without a modal loop. The ending tests call exec instead, with zero-delay timers acting
 * inside its loop.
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

#include "qt/CSettingsDialog.h"
#include "qt/DialogBuilder.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsStartup.h"
#include "support/RecordingMessageSink.h"
#include "support/SideFileBoxes.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::kSideFileBoxes;
using testing::SideFileBox;
using testing::TempTree;

// ControlAs finds each control by these ids, so each must equal the id the dialog gives that
// control.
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

// Enter adds whatever the mask field holds, and an empty field yields this warning.
constexpr char kDotWarning[] = "WARNING:\nThere must be at least one dot (.) in the filemask";

using RecordingSink = testing::RecordingMessageSink;

// A context-menu entry that lives in memory only, so no test touches the user's folders.
struct FakeShellEntry {
    // present is the entry's state; adds and removes count calls. With changesSucceed false, both
    // calls report failure and leave present as it was.
    bool present = false;
    bool onNetwork = false;
    bool changesSucceed = true;
    int adds = 0;
    int removes = 0;

    // The four callbacks capture this, so the entry must outlive the dialog holding them. In the
    // fixture, shell is declared before dialog and so is destroyed after it.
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
    // Defaults first, so each test sets only the keys it depends on.
    SettingsDialogTest() { ResetToDefaults(config); }

    // Opens the dialog on `config` without entering a modal loop.
    void Open() {
        dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
        dialog->SetShellEntryAccess(shell.Access());
        dialog->SetConfig(&config);
        dialog->show();
    }

    template <typename Widget = QWidget>
    Widget* Control(int id) const {
        // A missing or differently typed control is reported with its id, but the null is still
        // returned to the caller.
        Widget* widget = ControlAs<Widget>(dialog.get(), id);
        EXPECT_NE(widget, nullptr) << "control " << id;
        return widget;
    }

    bool Shown(int id) const { return Control(id)->isVisible(); }
    void Click(int id) const { QTest::mouseClick(Control(id), Qt::LeftButton); }
    void Type(int id, const QString& text) const {
        auto* edit = Control<QLineEdit>(id);
        // Focus plus select-all makes typing replace the whole text. Empty text is sent as
        // Backspace over the selection, because typing an empty string would send no key.
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    void PressEnterIn(int id) const {
        Control(id)->setFocus();
        QTest::keyClick(Control(id), Qt::Key_Return);
    }
    QStringList ListedMasks() const {
        QStringList masks;
        auto* list = Control<QListWidget>(kMaskList);
        for (int row = 0; row < list->count(); ++row) masks << list->item(row)->text();
        return masks;
    }
    std::string Stored(const char* section, const char* key) const {
        return config.GetString(section, key);
    }
    // Writes the count, then mask0 to maskN-1 in [custom]; for example {"a.x"} gives count=1 and
    // mask0=a.x.
    void StoreMasks(const std::vector<std::string>& masks) {
        config.SetValue("custom", "count", std::to_string(masks.size()));
        for (std::size_t i = 0; i < masks.size(); ++i) {
            config.SetValue("custom", "mask" + std::to_string(i), masks[i]);
        }
    }

    TempTree tree;
    // The config lives in the temporary tree, so Save is checked by the file appearing there.
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    RecordingSink sink;
    FakeShellEntry shell;
    std::unique_ptr<CSettingsDialog> dialog;
};

// What the settings dialog decides is tested on its logic (tests/dialogs); here only that the
// real controls reach it and show its answers.

// --- Typing, arrows, clicks ------------------------------------------------------------------

TEST_F(SettingsDialogTest, TypingInEachFieldReachesTheLogicAndItsAnswerIsShown) {
    // Versions 1 with days 0 is a state in which the rename box and the skip-days label are shown;
    // the typing below leaves it one field at a time.
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "days", "0");
    config.SetValue("purge", "rename", "1");
    Open();
    EXPECT_TRUE(Shown(kRenameCheck));
    EXPECT_TRUE(Control<QCheckBox>(kRenameCheck)->isChecked());
    EXPECT_TRUE(Shown(kSkipDaysLabel));
    EXPECT_EQ(Control<QLineEdit>(kRenameValue)->text(), "1");
    // Each keystroke reaches the config at once, with no OK needed.
    Type(kRenameValue, "42");
    EXPECT_EQ(Stored("purge", "rename_value"), "42");

    Type(kDaysEdit, "5");
    EXPECT_EQ(Stored("purge", "days"), "5");
    EXPECT_FALSE(Shown(kSkipDaysLabel));
    Type(kVersionsEdit, "3");
    EXPECT_EQ(Stored("purge", "versions"), "3");
    EXPECT_FALSE(Shown(kRenameCheck));
    EXPECT_FALSE(Shown(kRenameValue));
}

TEST_F(SettingsDialogTest, NumberFieldsTakeTwoDigitsAtMost) {
    Open();
    // The third digit is dropped ("123" becomes "12") and a non-digit is refused ("4x5" becomes
    // "45").
    Type(kVersionsEdit, "123");
    EXPECT_EQ(Control<QLineEdit>(kVersionsEdit)->text(), "12");
    Type(kDaysEdit, "4x5");
    EXPECT_EQ(Control<QLineEdit>(kDaysEdit)->text(), "45");
}

// One field, its spin arrows, the text to start from, the arrow to press, and the text expected
// after one step.
struct SpinCase {
    int field;
    int spin;
    const char* start;
    Qt::Key key;
    const char* expected;
};

class SpinArrows : public SettingsDialogTest, public ::testing::WithParamInterface<SpinCase> {};

// Every step of the range is the logic's; an arrow key and a click on an arrow reach it.
TEST_P(SpinArrows, KeyAndClickStepTheField) {
    const SpinCase& step = GetParam();
    Open();
    Type(step.field, step.start);
    // The config key that the field writes.
    const char* key = step.field == kVersionsEdit ? "versions" : "days";

    QTest::keyClick(Control(step.field), step.key);  // arrow key in the field
    EXPECT_EQ(Control<QLineEdit>(step.field)->text(), step.expected);
    EXPECT_EQ(Stored("purge", key), step.expected);

    Type(step.field, step.start);
    // A click on the upper or lower arrow.
    QWidget* arrows = Control(step.spin);
    // The upper quarter of the arrow widget hits the up arrow and the lower quarter the down
    // arrow.
    const int y = step.key == Qt::Key_Up ? arrows->height() / 4 : arrows->height() * 3 / 4;
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, y));
    EXPECT_EQ(Control<QLineEdit>(step.field)->text(), step.expected);
}

INSTANTIATE_TEST_SUITE_P(Both, SpinArrows,
                         ::testing::Values(SpinCase{kVersionsEdit, kVersionsSpin, "99", Qt::Key_Up,
                                                    "1"},
                                           SpinCase{kDaysEdit, kDaysSpin, "0", Qt::Key_Down, "99"}),
                         [](const auto& test) {
                             const SpinCase& step = test.param;
                             return std::string(step.field == kVersionsEdit ? "Versions" : "Days") +
                                    step.start + (step.key == Qt::Key_Up ? "Up" : "Down");
                         });

TEST_F(SettingsDialogTest, ClicksOnTheBoxesAndButtonsReachTheLogic) {
    config.SetValue("purge", "versions", "1");
    config.SetValue("delete", "bom", "yes");
    config.SetValue("recursion", "enabled", "1");
    Open();
    Click(1052);
    EXPECT_EQ(Stored("delete", "bom"), "no");
    Click(kRecursion);
    EXPECT_EQ(Stored("recursion", "enabled"), "0");
    // With versions at 1 the rename box is shown; checking it stores 1 and shows its value field.
    Click(kRenameCheck);
    EXPECT_EQ(Stored("purge", "rename"), "1");
    EXPECT_TRUE(Shown(kRenameValue));

    // Select all checks every side-file box and Reset clears every one.
    Click(kSelectAll);
    for (const SideFileBox& box : kSideFileBoxes) {
        EXPECT_TRUE(Control<QCheckBox>(box.id)->isChecked()) << box.key;
    }
    Click(kReset);
    for (const SideFileBox& box : kSideFileBoxes) {
        EXPECT_FALSE(Control<QCheckBox>(box.id)->isChecked()) << box.key;
    }

    Type(kMaskEdit, "*.tmp");
    // Add moves the typed mask into the list and empties the field.
    Click(kAdd);
    EXPECT_EQ(ListedMasks(), QStringList{"*.tmp"});
    EXPECT_TRUE(Control<QLineEdit>(kMaskEdit)->text().isEmpty());
    // Remove acts on the current row, so one is chosen first.
    Control<QListWidget>(kMaskList)->setCurrentRow(0);
    Click(kRemove);
    EXPECT_TRUE(ListedMasks().isEmpty());
    EXPECT_EQ(Stored("custom", "count"), "0");
    Click(kSaveSettings);
    EXPECT_TRUE(tree.Exists("kelvex.conf"));
    // No step warned, the save included.
    EXPECT_TRUE(sink.messages.empty());
}

// A box turns its mark over before the logic hears of the click; a change that failed
// must turn it back.
TEST_F(SettingsDialogTest, AFailedChangeOfTheShellEntryPutsTheMarkBack) {
    // The click checks the box before the logic runs, so a failed add must uncheck it.
    shell.changesSucceed = false;
    Open();
    Click(kShellEntry);
    EXPECT_EQ(shell.adds, 1);
    EXPECT_FALSE(Control<QCheckBox>(kShellEntry)->isChecked());

    // Closing and showing the dialog again with present set means the box starts checked, and a
    // failed removal must leave it checked.
    dialog->reject();
    shell.present = true;
    dialog->show();
    Click(kShellEntry);
    EXPECT_EQ(shell.removes, 1);
    EXPECT_TRUE(Control<QCheckBox>(kShellEntry)->isChecked());
}

// --- Enter ---------------------------------------------------------------------------------

TEST_F(SettingsDialogTest, EnterAwayFromTheButtonsAddsTheMask) {
    Open();
    // Enter in any control that is not a button triggers Add. With the mask field empty, this
    // gives the dot warning, owned by the dialog, and the dialog stays open rather than taking
    // Enter as OK.
    for (const int id : {kVersionsEdit, kDaysEdit, kRecursion, 1052, kMaskList}) {
        sink.messages.clear();
        PressEnterIn(id);
        ASSERT_EQ(sink.messages.size(), 1u) << "focus in control " << id;
        EXPECT_EQ(sink.messages[0].text, kDotWarning);
        EXPECT_EQ(sink.messages[0].owner, dialog.get());
        EXPECT_TRUE(dialog->isVisible());
    }
    Type(kMaskEdit, "*.tmp");
    // Enter adds the mask typed in another field, wherever the focus is.
    PressEnterIn(kDaysEdit);
    EXPECT_EQ(ListedMasks(), QStringList{"*.tmp"});
}

TEST_F(SettingsDialogTest, EnterOnAButtonPressesThatButton) {
    StoreMasks({"a.x"});
    Open();
    Control<QListWidget>(kMaskList)->setCurrentRow(0);
    // Enter on the focused Remove button presses Remove, not Add, so no dot warning is recorded.
    PressEnterIn(kRemove);
    EXPECT_TRUE(ListedMasks().isEmpty());
    EXPECT_TRUE(sink.messages.empty());
}

// A double click on Remove runs it twice: the second must find nothing chosen.
TEST_F(SettingsDialogTest, ADoubleClickOnRemoveRemovesOnlyTheChosenMask) {
    StoreMasks({"a.x", "b.x", "c.x"});
    Open();
    auto* list = Control<QListWidget>(kMaskList);
    // A click on the second item makes it the current row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->currentRow(), 1);
    // Through the window, as the display delivers it: press, release, press, release.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // geometry() is in parent coordinates, so this window position hits Remove only while the
    // dialog itself is Remove's parent.
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {},
                       Control(kRemove)->geometry().center());
    // The first click removes b.x and leaves nothing chosen, so the second click removes nothing.
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "c.x"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    Click(kRemove);
    EXPECT_EQ(ListedMasks(), (QStringList{"a.x", "c.x"}));
    // Two masks remain, so count is stored as 2.
    EXPECT_EQ(Stored("custom", "count"), "2");
}

// --- Ending the dialog ---------------------------------------------------------------------

TEST_F(SettingsDialogTest, OkWithAnEmptyVersionsFieldStaysOpenWithItsMessage) {
    Open();
    // An empty versions field makes OK warn, keep the dialog open and put the focus back in that
    // field.
    Type(kVersionsEdit, "");
    Click(kOk);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Please enter a positive integer.");
    EXPECT_EQ(sink.messages[0].owner, dialog.get());
    EXPECT_EQ(dialog->focusWidget(), Control(kVersionsEdit));
}

TEST_F(SettingsDialogTest, OkReturnsAcceptedAndAnEmptyDaysFieldKeepsItsLastNumber) {
    config.SetValue("purge", "days", "8");
    // Built without Open, because exec runs its own modal loop. The timer has the dialog as its
    // context and fires inside that loop.
    dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
    dialog->SetShellEntryAccess(shell.Access());
    dialog->SetConfig(&config);
    QTimer::singleShot(0, dialog.get(), [this] {
        // Unlike versions, an empty days field passes OK silently and leaves the stored 8 as it
        // was.
        Type(kDaysEdit, "");
        Click(kOk);
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Stored("purge", "days"), "8");
}

TEST_F(SettingsDialogTest, CancelAndEscapeReturnRejected) {
    dialog = std::make_unique<CSettingsDialog>(nullptr, &sink);
    dialog->SetShellEntryAccess(shell.Access());
    dialog->SetConfig(&config);
    QTimer::singleShot(0, dialog.get(), [this] { Click(kCancel); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    // The same dialog is executed a second time; Escape must reject it as Cancel did.
    QTimer::singleShot(0, dialog.get(), [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
}

// The dialog object lives on between runs; each run must still begin as a new dialog does,
// with the focus on its first tab stop, whose text is selected so that typing replaces it.
TEST_F(SettingsDialogTest, EveryRunStartsWithTheFocusInTheVersionsField) {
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
    // The focus is read at the start of the second run, then "3" is typed there. Exactly "3"
    // afterwards shows that the old text was selected and replaced.
    QTimer::singleShot(0, dialog.get(), [this, &focusAtStart] {
        focusAtStart = dialog->focusWidget();
        // The null check lets a missing focus fail the expectation below instead of typing into
        // nothing.
        if (focusAtStart != nullptr) QTest::keyClicks(focusAtStart, "3");
        dialog->reject();
    });
    dialog->exec();
    EXPECT_EQ(focusAtStart, Control(kVersionsEdit));
    EXPECT_EQ(Control<QLineEdit>(kVersionsEdit)->text(), "3");
    EXPECT_EQ(Stored("purge", "versions"), "3");
}

}  // namespace
}  // namespace kelvex
