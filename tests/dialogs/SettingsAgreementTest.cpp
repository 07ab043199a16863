// What the settings dialog writes is what the rest of the program reads: each case changes
// one control, saves, and reads the saved file back the way the next start does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/FakeDialogView.h"
#include "dialogs/SettingsDialogLogic.h"
#include "platform/text/PlatformWords.h"
#include "settings/CConfigFile.h"
#include "settings/DeleteMasks.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"
#include "support/RecordingMessageSink.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Logic = SettingsDialogLogic;

// Each case starts from default settings with the working directory set to "/work" and an empty
// shell-entry access, so no case reaches a real context menu. The access and the store are handed
// over before Open(), which fills the controls from them.
class SettingsAgreement : public ::testing::Test {
protected:
    SettingsAgreement() {
        ResetToDefaults(config);
        config.SetValue("general", "path", "/work");
        logic.SetShellEntryAccess({});
        logic.SetConfig(&config);
        logic.Open();
    }
    void Click(int id) {
        // The mark is turned over in the fake view first, because the logic reads the box's new
        // state from the view when it hears of the click.
        view[id].checked = !view[id].checked;
        logic.Handle(id, ControlEvent::Clicked, 0);
    }
    void Type(int id, const char* text) {
        view[id].text = text;
        logic.Handle(id, ControlEvent::Edited, 0);
    }
    // The file as the next start finds it.
    CConfigFile Saved() {
        // Clicking save writes the store to disk. A second CConfigFile on the same path then loads
        // that file afresh, so the checks see what was written rather than the dialog's store. A
        // failed load marks the test failed but still returns the unloaded file.
        logic.Handle(Logic::kSaveSettingsId, ControlEvent::Clicked, 0);
        CConfigFile saved = CConfigFile::AtPath(tree.Path("kelvex.conf"));
        EXPECT_TRUE(saved.Load());
        return saved;
    }

    testing::TempTree tree;
    // tree is declared before config, so its directory exists when this initializer builds the
    // path: members are built in the order they are declared.
    CConfigFile config = CConfigFile::AtPath(tree.Path("kelvex.conf"));
    testing::FakeDialogView view;
    testing::RecordingMessageSink sink;
    // Declared last, so the view and sink it is given are already built.
    Logic logic{view, sink, nullptr};
};

TEST_F(SettingsAgreement, EachExtensionBoxChoosesItsOwnMasksForTheDeleteButton) {
    struct Box {
        int id;
        std::vector<std::string> masks;
    };
    const Box boxes[] = {
        {1052, {"*.bom", "*.bom.*"}}, {1066, {"*.inf", "*.inf.*"}},
        {1067, {"*.txt.*"}},          {1068, {"*.m_p", "*.m_p.*"}},
        {1073, {"*.log", "*.log.*"}}, {1072, {"*.ptd", "*.ptd.*"}},
        {1069, {"*.idx", "*.idx.*"}}, {1070, {"*.pls", "*.pls.*"}},
        {1071, {"*.crc", "*.crc.*"}}, {1074, {"*.out"}},
    };
    // Each box is turned on alone, saved and checked, then turned off again so the next box starts
    // from none. With every box off, the saved masks come out empty.
    for (const Box& box : boxes) {
        Click(box.id);
        EXPECT_EQ(DeleteMasks(Saved()), box.masks) << box.id;
        Click(box.id);
    }
    EXPECT_EQ(DeleteMasks(Saved()), std::vector<std::string>{});
}

TEST_F(SettingsAgreement, TheSummaryShowsWhatTheDialogChose) {
    // Days keep their default of 0, so the summary reports the days check as skipped and includes
    // the rename line with value 7.
    Click(Logic::kRecursionCheckId);
    Type(Logic::kVersionsEditId, "1");
    Click(Logic::kRenameCheckId);
    Type(Logic::kRenameValueEditId, "7");
    Click(Logic::kPreviewCheckId);
    Click(Logic::kTrashCheckId);
    EXPECT_EQ(SettingsSummaryText(Saved()),
              "General settings\r\n . Working Directory: ' /work' with subdirectories"
              "\r\n\r\nPurge settings\r\n . Versions to keep:\t1\r\n . Skipping days-to-keep check"
              "\r\n . Renaming last version to .7"
              "\r\n\r\nSafety settings\r\n . Showing the files before removing them"
              "\r\n . Moving files to " +
                  std::string(kWords.trash) + " instead of deleting them");

    // At 12 days the rename line drops out of the summary, though its box was left checked.
    // Turning recursion and trash off changes the directory line and removes the trash line.
    Type(Logic::kDaysEditId, "12");
    Click(Logic::kRecursionCheckId);
    Click(Logic::kTrashCheckId);
    EXPECT_EQ(SettingsSummaryText(Saved()),
              "General settings\r\n . Working Directory: ' /work' without subdirectories"
              "\r\n\r\nPurge settings\r\n . Versions to keep:\t1\r\n . Days to keep:\t\t12"
              "\r\n\r\nSafety settings\r\n . Showing the files before removing them");
}

}  // namespace
}  // namespace kelvex
