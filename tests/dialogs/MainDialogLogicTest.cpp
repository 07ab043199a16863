// The main dialog's decisions: committing the working directory, the settings on a copy,
// Purge and Delete with their reports.
#include "dialogs/MainDialogLogic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/PlanListing.h"
#include "app/ProgramTexts.h"
#include "app/ProgressTexts.h"
#include "dialogs/FakeDialogView.h"
#include "dialogs/PlanPreview.h"
#include "dialogs/ProgressWindowLogic.h"
#include "dialogs/RunWiring.h"
#include "engine/CPurgeEngine.h"
#include "platform/process/ApplicationName.h"
#include "platform/text/PlatformWords.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/RecordingMessageSink.h"
#include "support/ScopedVariable.h"
#include "support/SettingsFileWriter.h"
#include "support/TempProfile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using Logic = MainDialogLogic;

// A path of a report as the box shows it: under the folder, quoted as the listing quotes it.
std::string Quoted(const std::string& top, const std::string& relative) {
    // Joins `relative` under `top` with PathUnder and quotes it for the user's shell, so an
    // expected report line matches the box character for character.
    return QuotedFor(kUserShell, PathUnder(top, relative));
}

// The settings file as a path relative to the profile root; FileText reads it back so tests can
// compare what was written.
constexpr char kSettingsFile[] = ".morvik/kelvex.conf";
// The path the written settings hold, which refused commits, Purge and Delete must all leave in
// the configuration.
constexpr char kStoredPath[] = "c:\\PurgeDirectory";  // names no directory here

// Each test gets its own profile, work tree, fake view and recording message sink; the logic is
// built only by Open, and every Open replaces it.
class MainDialogLogicTest : public ::testing::Test {
protected:
    // A settings file holding the defaults (or only the version) with `changes` applied.
    void WriteSettings(const std::vector<ConfigEntry>& changes, bool defaults = true) const {
        // With `defaults` false the file holds only the version, so every other setting reads as
        // absent.
        testing::WriteSettingsFile(profile, changes, defaults);
    }

    // Showing is called after Open because a dialog that has ended or not yet shown commits
    // nothing (see the Ending test below).
    Logic& Open() {
        logic = std::make_unique<Logic>(view, messages, std::string(kSettingsFileName));
        logic->Open();
        logic->Showing();
        return *logic;
    }

    std::string FileText() const { return profile.Read(kSettingsFile); }
    // Returns a reference, so assigning to it stands for the user typing into the field, with no
    // control event sent.
    std::string& Field() { return view[Logic::kWorkDirId].text; }
    const std::string& Summary() { return view[Logic::kSummaryId].text; }
    // Reads the configuration held in memory, not the file, so it also shows values kept after a
    // write failed.
    std::string StoredPath() const { return logic->Config().GetString("general", "path"); }

    testing::TempProfile profile;
    testing::TempTree work;
    testing::FakeDialogView view;
    testing::RecordingMessageSink messages;
    std::unique_ptr<Logic> logic;
};

// With no settings file the start writes the defaults and says so once; a second start on the same
// profile finds the file and neither warns nor rewrites it.
TEST_F(MainDialogLogicTest, FirstStartWritesTheDefaultFileSaysSoOnceAndShowsTheHomeFolder) {
    Open();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, ApplicationName());
    EXPECT_EQ(messages.messages[0].text, std::string(kIncompatibleSettingsText));
    EXPECT_EQ(messages.messages[0].owner, nullptr);
    // Windows keeps its fixed default; elsewhere it is the home folder.
    const std::string home =
        kTargetPlatform == TargetPlatform::Windows ? "c:\\PurgeDirectory" : profile.Root();
    // The file begins with the general group, the version and the path, each line ended by CR LF.
    EXPECT_TRUE(FileText().starts_with("[general]\r\nversion = 0803\r\npath = " + home + "\r\n"));
    EXPECT_EQ(Field(), home);
    EXPECT_EQ(Summary(), SettingsSummaryText(logic->Config()));
    EXPECT_TRUE(Summary().starts_with("General settings\r\n . Working Directory: ' " + home + "'"));
    // Caption is static, so it needs no open dialog.
    EXPECT_EQ(Logic::Caption(), "kElvex 3.1 - The Tool to purge Pro/ENGINEER files");

    const std::string written = FileText();
    // The messages are not cleared here, so a count still of one proves the second start showed no
    // box.
    Open();
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(FileText(), written);
}

TEST_F(MainDialogLogicTest, CommitStoresAnExistingDirectoryAsTypedAndWritesTheFile) {
    WriteSettings({});
    Open();
    work.Folder("Projects/Gear Box");
    const std::string directory = work.Path("Projects/Gear Box");
    Field() = directory;
    // A commit of an existing directory writes the file at once, with no separate save.
    logic->CommitWorkingDirectory();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(StoredPath(), directory);
    EXPECT_NE(FileText().find("path = " + directory + "\r\n"), std::string::npos);
    EXPECT_NE(Summary().find("' " + directory + "'"), std::string::npos);
}

TEST_F(MainDialogLogicTest, CommitWithoutADirectoryShowsTheErrorAndChangesNothing) {
    WriteSettings({});
    work.File("notes.txt");
    Open();
    const std::string fileBefore = FileText();
    const std::string summaryBefore = Summary();
    // Three refused inputs: a path that does not exist, a path to a plain file, and an empty
    // field; each names its own text in the error.
    for (const std::string& text : {work.Path("missing"), work.Path("notes.txt"), std::string()}) {
        SCOPED_TRACE(text);
        // Cleared each time round so that every input is checked for exactly one box of its own.
        messages.messages.clear();
        Field() = text;
        logic->CommitWorkingDirectory();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].caption, ReportCaption());
        EXPECT_EQ(messages.messages[0].text, DirectoryNotFoundText(text));
        EXPECT_EQ(messages.messages[0].owner, nullptr);
        EXPECT_EQ(Field(), text);  // kept for the user to correct
        // The refused text reaches neither the configuration, the summary nor the file.
        EXPECT_EQ(StoredPath(), kStoredPath);
        EXPECT_EQ(Summary(), summaryBefore);
        EXPECT_EQ(FileText(), fileBefore);
    }
}

TEST_F(MainDialogLogicTest, TheErrorBoxTakingTheFocusDoesNotCommitAgain) {
    WriteSettings({});
    Open();
    // Showing the box commits again from inside the box, as a focus loss to the box would; the
    // single box recorded shows the nested commit is ignored.
    messages.onShow = [this] { logic->CommitWorkingDirectory(); };
    Field() = work.Path("missing");
    logic->CommitWorkingDirectory();
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(MainDialogLogicTest, AnEndingDialogCommitsNothingUntilItShowsAgain) {
    WriteSettings({});
    Open();
    Field() = work.Path("missing");
    // After Ending, even a path that would be refused shows nothing, so a closing dialog raises no
    // box.
    logic->Ending();
    logic->CommitWorkingDirectory();
    EXPECT_TRUE(messages.messages.empty());
    // Showing again re-arms commits, and the same missing path is refused once more.
    logic->Showing();
    logic->CommitWorkingDirectory();
    EXPECT_EQ(messages.messages.size(), 1u);
}

// A directory that cannot reach the file is not passed over in silence: the user would take it
// for kept. Once said, later commits keep quiet.
TEST_F(MainDialogLogicTest, ACommitThatCannotWriteTheFileSaysSoOnce) {
    WriteSettings({});
    Open();
    // The settings folder becomes a file: nothing can be written under it, by root either.
    std::filesystem::remove_all(profile.Path(".morvik"));
    profile.File(".morvik");
    // Two commits, both of which fail to write, so the count below shows only the first failure is
    // reported.
    for (const char* name : {"one", "two"}) {
        work.Folder(name);
        Field() = work.Path(name);
        logic->CommitWorkingDirectory();
        // The new directory is taken even though the file was not written.
        EXPECT_EQ(StoredPath(), work.Path(name));  // held until the program ends
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, ReportCaption());
    EXPECT_EQ(messages.messages[0].text, SettingsNotWrittenText(logic->Config().Path()));
    // The message names the settings file, so the user knows which file was not written.
    EXPECT_NE(messages.messages[0].text.find(kSettingsFileName), std::string::npos);
}

// Settings without a file from the start (the start said why): a commit says they are not
// saved this time, never that they could not be written to an empty path.
TEST_F(MainDialogLogicTest, ACommitWithoutASettingsFileSaysWhatTheStartSaid) {
    // A file where the settings folder belongs, made before the first start, so the start cannot
    // create its settings and refuses with its own message.
    profile.File(".morvik", "a file where the settings folder belongs");
    Open();
    ASSERT_EQ(messages.messages.size(), 1u);  // the start's refusal
    EXPECT_NE(messages.messages[0].text.find("are not saved"), std::string::npos);
    work.Folder("one");
    Field() = work.Path("one");
    // This commit takes the directory in memory but adds a second box saying the settings are not
    // saved this time.
    logic->CommitWorkingDirectory();
    EXPECT_EQ(StoredPath(), work.Path("one"));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text,
              "The settings are not saved this time, as said when the program started.\n"
              "They hold only until the program ends.");
}

// A field that cannot hold every byte shows a non-UTF-8 folder name changed; the chosen
// bytes are still what is stored and run on, until the user changes the text.
TEST_F(MainDialogLogicTest, AChosenFolderKeepsItsBytesWhileTheFieldShowsItUnchanged) {
    // Skipped on Windows, whose names are UTF-16, so no byte sequence is lost in the field.
    if (kTargetPlatform == TargetPlatform::Windows) GTEST_SKIP() << "Windows names are UTF-16";
    // One version kept, so a purge of the two files below removes exactly one.
    WriteSettings({{"purge", "versions", "1"}});
    const std::string folder = work.Path("old\xff\xfeversions");
    work.Files({"old\xff\xfeversions/a.prt.1", "old\xff\xfeversions/a.prt.2"});
    // The fake view then holds only ASCII, so the two non-ASCII bytes appear as the question marks
    // expected below.
    view.asciiOnlyText = true;
    Open();
    // A folder taken from a chooser is stored and written with its exact bytes, while the field
    // shows only the view's version of it.
    logic->TakeChosenFolder(folder);
    EXPECT_EQ(Field(), work.Path("old??versions"));
    EXPECT_EQ(StoredPath(), folder);
    EXPECT_NE(FileText().find("path = " + folder + "\r\n"), std::string::npos);

    // Purge runs on the stored bytes, not the changed field text; with one version kept, a.prt.1
    // goes and the report counts 1.
    logic->Purge();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, PurgeResultText(1));
    EXPECT_FALSE(work.Exists("old\xff\xfeversions/a.prt.1"));

    // Once the user types over the field, the typed text counts again, and WorkingDirectory
    // returns it.
    Field() = work.Root();  // typed by the user: the text counts
    EXPECT_EQ(logic->WorkingDirectory(), work.Root());
}

TEST_F(MainDialogLogicTest, SettingsChangeOnACopyTakenOnlyWithOkAndWrittenWithTheNextCommit) {
    WriteSettings({});
    Open();
    const std::string fileBefore = FileText();
    // The first edit returns false, as Cancel does, and its value 5 is dropped; the second returns
    // true, as OK does, and its 4 is taken.
    for (const bool ok : {false, true}) {
        logic->EditSettings([ok](CConfigFile& copy) {
            copy.SetValue("purge", "versions", ok ? "4" : "5");
            return ok;
        });
    }
    EXPECT_EQ(logic->Config().GetString("purge", "versions"), "4");
    EXPECT_NE(Summary().find("Versions to keep:\t4"), std::string::npos);
    // Taking settings with OK changes only the configuration in memory; the file keeps its old
    // text.
    EXPECT_EQ(FileText(), fileBefore);

    Field() = work.Root();
    // The next commit writes the whole configuration, with the 4 taken earlier.
    logic->CommitWorkingDirectory();
    EXPECT_NE(FileText().find("versions = 4\r\n"), std::string::npos);
}

// "Save settings" in the settings dialog writes its copy at once; Cancel afterwards leaves
// the file so until the next commit writes the dialog's own settings over it.
TEST_F(MainDialogLogicTest, SavedThenCancelledSettingsStayInTheFileUntilTheNextCommit) {
    WriteSettings({});
    Open();
    // The callback saves its copy itself and then returns false, so the file holds 4 while the
    // dialog keeps its own 10.
    logic->EditSettings([](CConfigFile& copy) {
        copy.SetValue("purge", "versions", "4");
        copy.Save();
        return false;
    });
    EXPECT_NE(FileText().find("versions = 4\r\n"), std::string::npos);
    EXPECT_EQ(logic->Config().GetString("purge", "versions"), "10");
    EXPECT_NE(Summary().find("Versions to keep:\t10"), std::string::npos);

    Field() = work.Root();
    logic->CommitWorkingDirectory();
    // The commit writes the dialog's 10 back over the 4 the settings dialog saved.
    EXPECT_NE(FileText().find("versions = 10\r\n"), std::string::npos);
}

// The safety group of the summary follows the settings taken with OK, line by line.
TEST_F(MainDialogLogicTest, SafetySettingsShowInTheSummaryOnlyWhenTakenAndOn) {
    WriteSettings({});
    Open();
    // The two summary lines of the safety group, each matched as a substring of the whole summary.
    const std::string previewLine = " . Showing the files before removing them";
    const std::string trashLine =
        " . Moving files to " + std::string(kWords.trash) + " instead of deleting them";
    const auto shows = [this](const std::string& line) {
        return Summary().find(line) != std::string::npos;
    };
    // With both switches off in the defaults, the summary has no safety heading.
    EXPECT_FALSE(shows("Safety settings"));
    // Cancel (false) shows neither line; OK (true) shows both.
    for (const bool ok : {false, true}) {
        logic->EditSettings([ok](CConfigFile& copy) {
            copy.SetValue("safety", "preview", "1");
            copy.SetValue("safety", "trash", "1");
            return ok;
        });
        EXPECT_EQ(shows(previewLine), ok);
        EXPECT_EQ(shows(trashLine), ok);
    }
    // Turning the preview off alone removes only its line; the trash setting taken before still
    // shows.
    logic->EditSettings([](CConfigFile& copy) {
        copy.SetValue("safety", "preview", "0");
        return true;
    });
    EXPECT_FALSE(shows(previewLine));
    EXPECT_TRUE(shows(trashLine));
}

// One button press per case: the settings written, the files made in the work tree, the entries
// expected to be left and the exact report text.
struct RunCase {
    const char* name;
    // True presses Purge, false presses Delete.
    bool purge;
    std::vector<ConfigEntry> settings;
    // Passed to WriteSettings; false leaves every setting but the version absent.
    bool defaults;
    std::vector<std::string> files;
    // Entries as TempTree lists them, folders with a trailing slash.
    std::set<std::string> left;
    std::string report;
};

// Runs the fixture once for each RunCase given to INSTANTIATE_TEST_SUITE_P below.
class Runs : public MainDialogLogicTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Runs, RunOnTheFieldsDirectoryWithTheStoredOptionsAndReport) {
    const RunCase& run = GetParam();
    WriteSettings(run.settings, run.defaults);
    work.Files(run.files);
    Open();
    // The field is set to the work tree while the stored path still names another place, so a run
    // on the work tree proves the field is what is used.
    Field() = work.Root();  // the field counts, not the stored path
    run.purge ? logic->Purge() : logic->Delete();
    EXPECT_EQ(work.Entries(), run.left);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, ReportCaption());
    EXPECT_EQ(messages.messages[0].text, run.report);
    // The report box is shown with no icon.
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::None);
    // A run never stores the field's directory in the settings.
    EXPECT_EQ(StoredPath(), kStoredPath);
}

// Three versions of one part, used by the purge cases.
const std::vector<std::string> kThreeVersions{"a.prt.1", "a.prt.2", "a.prt.3"};

// Each case shows a rule of the settings: renaming keeps the newest version under the number 1;
// recursion reaches sub; only mask0 is used when count is 1; a mask numbered at the count (mask2
// with count 2) is not used; the log switch takes the numbered a.log.3; the txt switch takes
// trail.txt.4 but not readme.txt; masks without a count take nothing; and an empty selection still
// reports zero.
INSTANTIATE_TEST_SUITE_P(Buttons, Runs,
                         ::testing::Values(
                             // Absent numbers read as -1: one version kept, no day check.
                             RunCase{"PurgeWithoutVersionsOrDays",
                                     true,
                                     {},
                                     false,
                                     kThreeVersions,
                                     {"a.prt.3"},
                                     PurgeResultText(2)},
                             RunCase{"PurgeKeepsTwo",
                                     true,
                                     {{"purge", "versions", "2"}},
                                     true,
                                     kThreeVersions,
                                     {"a.prt.2", "a.prt.3"},
                                     PurgeResultText(1)},
                             RunCase{"PurgeRenamesTheSurvivor",
                                     true,
                                     {{"purge", "versions", "1"}, {"purge", "rename", "1"}},
                                     true,
                                     kThreeVersions,
                                     {"a.prt.1"},
                                     PurgeResultText(2)},
                             RunCase{"PurgeIntoSubdirectories",
                                     true,
                                     {{"purge", "versions", "1"}, {"recursion", "enabled", "1"}},
                                     true,
                                     {"a.prt.1", "a.prt.2", "sub/b.asm.1", "sub/b.asm.2"},
                                     {"a.prt.2", "sub/", "sub/b.asm.2"},
                                     PurgeResultText(2)},
                             RunCase{"DeleteExtensionsAndCustomMasks",
                                     false,
                                     {{"delete", "bom", "yes"},
                                      {"delete", "log", "Yes"},  // only "yes" counts
                                      {"custom", "count", "1"},
                                      {"custom", "mask0", "*.tmp"},
                                      {"custom", "mask1", "*.keep"}},
                                     true,
                                     {"a.bom", "a.log", "b.tmp", "c.keep"},
                                     {"a.log", "c.keep"},
                                     DeleteResultText(2)},
                             // "*.bom" and "*.bom.*" take a.bom and a.bom.2; "*.out" takes
                             // b.out, not b.out.1.
                             RunCase{"DeleteBomAndOut",
                                     false,
                                     {{"delete", "bom", "yes"}, {"delete", "out", "yes"}},
                                     true,
                                     {"a.bom", "a.bom.2", "b.out", "b.out.1"},
                                     {"b.out.1"},
                                     DeleteResultText(3)},
                             RunCase{"DeleteTxtTakesOnlyNumberedTrails",
                                     false,
                                     {{"delete", "txt", "yes"}},
                                     true,
                                     {"trail.txt.4", "readme.txt"},
                                     {"readme.txt"},
                                     DeleteResultText(1)},
                             RunCase{"DeleteSwitchesAreExactlyYes",
                                     false,
                                     {{"delete", "log", "Yes"}, {"delete", "bom", "1"}},
                                     true,
                                     {"a.log", "a.bom"},
                                     {"a.bom", "a.log"},
                                     DeleteResultText(0)},
                             RunCase{"DeleteCustomMasksUpToTheCount",
                                     false,
                                     {{"delete", "log", "yes"},
                                      {"custom", "count", "2"},
                                      {"custom", "mask0", "*.tmp"},
                                      {"custom", "mask2", "*.keep"}},
                                     true,
                                     {"a.log.3", "a.tmp", "b.keep"},
                                     {"b.keep"},
                                     DeleteResultText(2)},
                             RunCase{"DeleteWithoutCountUsesNoCustomMask",
                                     false,
                                     {{"custom", "mask0", "*.tmp"}},
                                     false,
                                     {"a.tmp"},
                                     {"a.tmp"},
                                     DeleteResultText(0)},
                             RunCase{"DeleteWithNothingSelectedStillReports",
                                     false,
                                     {},
                                     true,
                                     {"a.bom", "trail.txt.1"},
                                     {"a.bom", "trail.txt.1"},
                                     DeleteResultText(0)}),
                         [](const ::testing::TestParamInfo<RunCase>& test) {
                             // The case's own name becomes the test name, so a failure names the
                             // case.
                             return std::string(test.param.name);
                         });

// The result box says the fixed result, then what did not happen: the files that stayed and
// the folders not read, each with its reason, a long list cut after ten paths.
TEST_F(MainDialogLogicTest, TheResultBoxNamesWhatStayedAndWhatWasNotRead) {
    // `purge` chooses the button; `report` is the whole expected box text.
    struct Case {
        const char* name;
        bool purge;
        int stayed;  // of the files the run meant to remove
        std::string report;
    };
    // Zero-padded names, f00.bom to f09.bom then f10.bom and f11.bom, sort by name in the same
    // order as by index.
    const auto name = [](int i) {
        return std::string(i < 10 ? "f0" : "f") + std::to_string(i) + ".bom";
    };
    std::vector<std::string> lines;
    // The expected lines for the first ten of the bom files in ro, each with the reason the
    // injected failure gives.
    for (int i = 0; i < 10; ++i) {
        lines.push_back("\n  " + Quoted(work.Root(), "ro/" + name(i)) +
                        "  (read-only file system)");
    }
    std::string firstTen;
    for (const std::string& line : lines) firstTen += line;
    // The locked folder is reported once as not read, and no file inside it is counted as removed
    // or left.
    const std::string locked = "1 folder could not be read; nothing in it was touched:\n  " +
                               Quoted(work.Root(), "locked") + "  (permission denied)";
    // Short list: 12 bom files, 2 fail, 10 removed, both failures listed. Long list: all 12 fail,
    // ten are listed and the rest become a count of 2. Purge: only ro/a.prt.1 fails, so nothing is
    // purged.
    const Case cases[] = {
        {"delete, a short list", false, 2,
         DeleteResultText(10, true) + "\n\n2 files could not be removed:" + lines[0] + lines[1] +
             "\n" + locked},
        {"delete, a long list", false, 12,
         DeleteResultText(0, true) + "\n\n12 files could not be removed:" + firstTen +
             "\n  \u2026 and 2 more\n" + locked},
        {"purge", true, 1,
         PurgeResultText(0, true) + "\n\n1 file could not be removed:\n  " +
             Quoted(work.Root(), "ro/a.prt.1") + "  (read-only file system)\n" + locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh, empty work tree for each case, since the cases make different files.
        std::filesystem::remove_all(work.Root());
        std::filesystem::create_directory(work.Root());
        WriteSettings(
            {{"purge", "versions", "1"}, {"recursion", "enabled", "1"}, {"delete", "bom", "yes"}});
        testing::FaultInjectingFileSystem fileSystem;
        // Every folder named locked fails to open, so the run reports it and never reads its
        // files.
        fileSystem.unopenable = {"locked"};
        work.Files(
            {"locked/a.prt.1", "locked/a.prt.2", "locked/x.bom", "ro/a.prt.1", "ro/a.prt.2"});
        // Failures are keyed by file name alone; for the purge case only the a.prt.1 in ro is
        // reached, as locked is never read.
        if (c.purge) fileSystem.failing["a.prt.1"] = Failure::ReadOnlyFileSystem;
        // Only the delete cases make the twelve bom files, and only the first `stayed` of them
        // fail.
        for (int i = 0; i < 12 && !c.purge; ++i) {
            work.File("ro/" + name(i));
            if (i < c.stayed) fileSystem.failing[name(i)] = Failure::ReadOnlyFileSystem;
        }
        Open();
        // Runs of this logic go through the fault-injecting file system; called after Open, which
        // replaces the logic.
        logic->RunOn(fileSystem);
        // Cleared so the box counted is the run's report, not anything said at the start.
        messages.messages.clear();
        Field() = work.Root();
        c.purge ? logic->Purge() : logic->Delete();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].caption, ReportCaption());
        EXPECT_EQ(messages.messages[0].text, c.report);
    }
}

// A path to a plain file and an empty field are both refused by Purge and by Delete with the same
// text a commit gives.
TEST_F(MainDialogLogicTest, PurgeAndDeleteRefuseAFieldThatNamesNoDirectory) {
    WriteSettings({{"delete", "bom", "yes"}, {"purge", "versions", "1"}});
    work.Files({"a.bom", "a.prt.1", "a.prt.2"});
    Open();
    for (const bool purge : {true, false}) {
        for (const std::string& text : {work.Path("a.bom"), std::string()}) {
            messages.messages.clear();
            Field() = text;
            purge ? logic->Purge() : logic->Delete();
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, DirectoryNotFoundText(text));
        }
    }
    // Neither refusal removed anything, though the settings select a.bom and the older a.prt.1.
    EXPECT_EQ(work.Entries(), (std::set<std::string>{"a.bom", "a.prt.1", "a.prt.2"}));
}

// --- The safety net ---------------------------------------------------------------------

// What the preview window was shown, and how the user answers it.
struct PreviewAnswer {
    // What the confirmation returns: true stands for the confirm button, false for Cancel.
    bool confirm = false;
    std::function<void()> meanwhile;             // done while the window is up
    std::vector<std::vector<std::string>> rows;  // per showing: "folder|name|reason"
    std::vector<std::string> buttons;

    // The returned function captures this object, not a copy, so resetting the fields later
    // (answer = {}) still affects a confirmation already given to the logic.
    Logic::PlanConfirmation Confirmation() {
        return [this](const PlanPreview& preview) {
            std::vector<std::string> shown;
            // Flattens the preview, folder by folder, into one "folder|name|reason" string per
            // row, so a whole showing compares as one vector.
            for (std::size_t folder = 0; folder < preview.FolderCount(); ++folder) {
                for (std::size_t row = 0; row < preview.RowCount(folder); ++row) {
                    shown.push_back(preview.FolderText(folder, PlanPreview::kNameColumn) + "|" +
                                    preview.RowText(folder, row, PlanPreview::kNameColumn) + "|" +
                                    preview.RowText(folder, row, PlanPreview::kReasonColumn));
                }
            }
            rows.push_back(shown);
            buttons.push_back(preview.ConfirmText());
            // Runs while the window is up, so a test can change the tree between the preview and
            // the removal.
            if (meanwhile) meanwhile();
            return confirm;
        };
    }
};

class SafetyNet : public MainDialogLogicTest {
protected:
    // The data folder that XDG_DATA_HOME points to, where the trash of the profile goes.
    SafetyNet() { profile.Folder("data"); }

    // Purge keeps one version, into subdirectories, with the preview on.
    void OpenWithPreview(std::vector<ConfigEntry> more = {}) {
        // The caller's extra settings are put first and the purge, recursion and preview settings
        // are appended after them.
        more.insert(more.end(), {{"purge", "versions", "1"},
                                 {"recursion", "enabled", "1"},
                                 {"safety", "preview", "1"}});
        WriteSettings(more);
        // Older versions at the top and in sub, plus sub/x.bom, which a purge does not take.
        work.Files({"a.prt.1", "a.prt.2", "sub/b.asm.1", "sub/b.asm.2", "sub/x.bom"});
        Open();
        // Set after Open, because Open builds a new logic that has no confirmation yet.
        logic->SetPlanConfirmation(answer.Confirmation());
        Field() = work.Root();
    }

    PreviewAnswer answer;
    // The home trash, on the file system of the work folder.
    testing::ScopedVariable dataHome{"XDG_DATA_HOME", profile.Path("data").c_str()};
};

// Watches runs as a window system's watcher does, without windows: a progress window over a
// fake view for each run, told every report; `cancelWhen` presses its Cancel.
class WindowWatcher final : public IWindowRunWatcher, private IProgressObserver {
public:
    using Window = ProgressWindowLogic;
    // What one window showed: its caption, every figures text in order, and the last folder, bar
    // position and bar visibility.
    struct Shown {
        std::string caption;
        std::vector<std::string> figures;
        std::string folder;
        std::optional<int> permille;
        bool barVisible = false;
    };
    std::vector<Shown> windows;
    std::function<bool(const ProgressFigures&)> cancelWhen;

    // Each run gets a new view, a new stop request and a window whose Cancel requests that stop;
    // the wiring links the engine to the stop request and to this observer for the length of the
    // work.
    void Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) override {
        m_view = {};
        m_stop = std::make_unique<StopRequest>();
        m_window.emplace(m_view, kind, EffectOf(engine), [this] { m_stop->Request(); });
        windows.emplace_back().caption = m_window->Caption();
        // A local, so the engine stays wired only while work() runs below.
        const RunWiring wiring(engine, *m_stop, *this);
        // A second a read: every file is followed by a report.
        engine.options.progressClock = [] {
            // Static, so every run and every watcher built from this lambda shares one clock that
            // only moves forward.
            static std::chrono::steady_clock::time_point now;
            return now += std::chrono::seconds(1);
        };
        work();
    }
    void RequestStop() override { m_stop->Request(); }

private:
    // Feeds each report to the window and copies what the window then shows, so a test sees the
    // window's own words.
    void OnProgress(const ProgressFigures& figures) override {
        m_window->Update(figures);
        Shown& shown = windows.back();
        shown.figures.push_back(m_view[Window::kFiguresId].text);
        shown.folder = m_view[Window::kFolderId].text;
        shown.permille = m_view[Window::kBarId].permille;
        shown.barVisible = m_view[Window::kBarId].visible;
        // Pressing Cancel from within a report is how a run is stopped in the middle.
        if (cancelWhen && cancelWhen(figures)) m_window->Cancel();
    }

    testing::FakeDialogView m_view;
    std::optional<Window> m_window;
    std::unique_ptr<StopRequest> m_stop;
};

TEST_F(SafetyNet, PreviewListsExactlyWhatGoesAndCancelRemovesNothing) {
    OpenWithPreview();
    const std::set<std::string> before = work.Entries();
    logic->Purge();
    // The preview was shown once, with the two older versions and the reason for each; x.bom is
    // not part of a purge.
    ASSERT_EQ(answer.rows.size(), 1u);
    EXPECT_EQ(answer.rows[0],
              (std::vector<std::string>{work.Root() + "|a.prt.1|older version",
                                        PathUnder(work.Root(), "sub") + "|b.asm.1|older version"}));
    EXPECT_EQ(answer.buttons[0], "Remove files");
    // Cancel left every file where it was.
    EXPECT_EQ(work.Entries(), before);
    EXPECT_TRUE(messages.messages.empty());  // a cancelled run reports nothing

    // Answering yes this time removes the two files the preview listed, and the report counts
    // them.
    answer.confirm = true;
    logic->Purge();
    EXPECT_EQ(work.Entries(),
              (std::set<std::string>{"a.prt.2", "sub/", "sub/b.asm.2", "sub/x.bom"}));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, ReportCaption());
    EXPECT_EQ(messages.messages[0].text, PurgeResultText(2));
}

TEST_F(SafetyNet, TheProgressWindowFollowsThePreviewAndItsRunInTheirOwnWords) {
    struct Case {
        bool trash;
        std::string caption;
        std::string last;
    };
    // Only the final figures text differs between deleting and moving to the trash; both runs are
    // captioned Purging.
    const Case cases[] = {
        {false, "Purging", "Purged 2 of 2 files, 7 bytes of 7 bytes freed"},
        {true, "Purging",
         "Moved 2 of 2 files to " + std::string(kWords.trash) + ", 7 bytes of 7 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Opens again each time with the trash setting, remaking the files the previous iteration
        // removed.
        OpenWithPreview({{"safety", "trash", c.trash ? "1" : "0"}});
        // Writes seven bytes into a.prt.1, which make up the 7 bytes that the final figures
        // report.
        work.File("a.prt.1", "1234567");
        // Clears what the previous iteration recorded; the confirmation set by OpenWithPreview
        // still points at this same object.
        answer = {};
        answer.confirm = true;
        WindowWatcher watcher;
        logic->WatchRunsWith(watcher);
        logic->Purge();
        // One window for making the preview and one for the confirmed run.
        ASSERT_EQ(watcher.windows.size(), 2u);
        const WindowWatcher::Shown& preview = watcher.windows[0];
        EXPECT_EQ(preview.caption, "Previewing");
        ASSERT_FALSE(preview.figures.empty());
        // The preview read the top folder and sub and found the two older versions.
        EXPECT_EQ(preview.figures.back(), "2 folders read, 2 files found");
        EXPECT_FALSE(preview.barVisible);  // how much is to come is not known yet

        const WindowWatcher::Shown& run = watcher.windows[1];
        EXPECT_EQ(run.caption, c.caption);
        ASSERT_FALSE(run.figures.empty());
        // Every report of the run already knows the total of 2 found by the preview.
        for (const std::string& figures : run.figures) {
            EXPECT_NE(figures.find(" of 2 files"), std::string::npos) << figures;
        }
        EXPECT_EQ(run.figures.back(), c.last);
        // The folder the run began in, by its own name.
        const std::string top = work.Root().substr(work.Root().find_last_of("/\\") + 1);
        EXPECT_EQ(run.folder, "In " + top + "/sub");
        EXPECT_TRUE(run.barVisible);
        // A full bar after the last file.
        EXPECT_EQ(run.permille, 1000);
        EXPECT_EQ(work.Entries(),
                  (std::set<std::string>{"a.prt.2", "sub/", "sub/b.asm.2", "sub/x.bom"}));
    }
}

TEST_F(SafetyNet, CancelWhileThePreviewIsMadeLeavesEverythingAndAsksNothing) {
    OpenWithPreview();
    answer.confirm = true;
    WindowWatcher watcher;
    // The condition is met during the preview's reports, as the single window below shows, so the
    // preview is cancelled before it is offered.
    watcher.cancelWhen = [](const ProgressFigures& figures) { return figures.filesRemoved >= 1; };
    logic->WatchRunsWith(watcher);
    const std::set<std::string> before = work.Entries();
    logic->Purge();
    ASSERT_EQ(watcher.windows.size(), 1u);
    EXPECT_EQ(watcher.windows[0].caption, "Previewing");
    EXPECT_EQ(work.Entries(), before);
    EXPECT_TRUE(answer.rows.empty());        // no preview offered
    EXPECT_TRUE(messages.messages.empty());  // and no report: back to the main window
    // The logic is no longer running once Purge returns.
    EXPECT_FALSE(logic->Running());
}

TEST_F(SafetyNet, ConfirmRemovesOnlyThePreviewedFilesThatAreStillTheSame) {
    OpenWithPreview();
    answer.confirm = true;
    // Changes the tree while the preview window is up, after the plan was made.
    answer.meanwhile = [this] {
        work.File("a.prt.0");  // new: a fresh run would take it, the preview did not
        work.File("sub/b.asm.1", "rewritten");  // replaced since the preview
    };
    logic->Purge();
    // a.prt.1 went as planned, the new a.prt.0 was never planned, and the rewritten b.asm.1 stays.
    EXPECT_EQ(work.Entries(), (std::set<std::string>{"a.prt.0", "a.prt.2", "sub/", "sub/b.asm.1",
                                                     "sub/b.asm.2", "sub/x.bom"}));
    ASSERT_EQ(messages.messages.size(), 1u);
    // One file removed, and the rewritten one listed with its own reason.
    EXPECT_EQ(messages.messages[0].text,
              PurgeResultText(1, true) + "\n\n1 file could not be removed:\n  " +
                  Quoted(work.Root(), "sub/b.asm.1") + "  (changed since the preview)");
}

// While the preview is up, a folder of the tree (or the working directory itself) is
// swapped for a link to a folder outside holding files of the same names: nothing outside
// is touched, and the files the preview saw there are said to have stayed.
TEST_F(SafetyNet, AFolderSwappedForALinkDuringThePreviewLeadsNowhere) {
    // Skipped on Windows, where directory links cannot be made.
    if (kTargetPlatform == TargetPlatform::Windows) GTEST_SKIP() << "Wine cannot make links";
    for (const bool top : {false, true}) {
        SCOPED_TRACE(top ? "working directory swapped" : "subfolder swapped");
        testing::TempTree outside;
        // The outside folder holds files named like those in the plan, so touching them would show
        // in its entries.
        outside.Files({"a.prt.1", "a.prt.2", "b.asm.1", "b.asm.2"});
        testing::TempTree holder;  // where the swapped-out folder goes
        OpenWithPreview();
        answer.confirm = true;
        const std::string swapped = top ? work.Root() : work.Path("sub");
        // Moves the real folder into holder and leaves a link to outside in its place.
        answer.meanwhile = [&] {
            std::filesystem::rename(swapped, holder.Path("moved"));
            std::filesystem::create_directory_symlink(outside.Root(), swapped);
        };
        messages.messages.clear();
        logic->Purge();
        // No file outside was removed.
        EXPECT_EQ(outside.Entries(),
                  (std::set<std::string>{"a.prt.1", "a.prt.2", "b.asm.1", "b.asm.2"}));
        ASSERT_EQ(messages.messages.size(), 1u);
        const std::string gone = "  " + Quoted(work.Root(), "sub/b.asm.1") + "  (no longer there)";
        // With sub swapped, a.prt.1 at the top is still removed and only b.asm.1 is listed; with
        // the whole tree swapped, a.prt.1 is listed as changed and nothing is removed.
        EXPECT_EQ(messages.messages[0].text,
                  top ? PurgeResultText(0, true) + "\n\n2 files could not be removed:\n  " +
                            Quoted(work.Root(), "a.prt.1") + "  (changed since the preview)\n" +
                            gone
                      : PurgeResultText(1, true) + "\n\n1 file could not be removed:\n" + gone);
        // Removes the link, moves the real folder back, then empties the work tree for the next
        // iteration.
        std::filesystem::remove(swapped);
        std::filesystem::rename(holder.Path("moved"), swapped);
        std::filesystem::remove_all(work.Root());
        std::filesystem::create_directory(work.Root());
    }
}

TEST_F(SafetyNet, DeleteIsPreviewedToo) {
    OpenWithPreview({{"delete", "bom", "yes"}});
    answer.confirm = true;
    logic->Delete();
    ASSERT_EQ(answer.rows.size(), 1u);
    // Delete is previewed with the mask that selected each file as its reason.
    EXPECT_EQ(answer.rows[0],
              (std::vector<std::string>{PathUnder(work.Root(), "sub") + "|x.bom|matches '*.bom'"}));
    EXPECT_FALSE(work.Exists("sub/x.bom"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, DeleteResultText(1));
}

TEST_F(SafetyNet, NothingToRemoveNeedsNoPreviewAndNoWindowMeansNothingRemoved) {
    // With the bom switch off, Delete selects nothing, so no preview is shown and the report
    // counts zero.
    OpenWithPreview({{"delete", "bom", "no"}});
    logic->Delete();  // nothing selected: nothing to show
    EXPECT_TRUE(answer.rows.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, DeleteResultText(0));

    // A window system that offers no preview window removes nothing.
    messages.messages.clear();
    const std::set<std::string> before = work.Entries();
    // An empty confirmation stands for a window system with no preview window; the purge with the
    // preview on then removes nothing and says nothing.
    logic->SetPlanConfirmation({});
    logic->Purge();
    EXPECT_EQ(work.Entries(), before);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SafetyNet, TrashRunsSayWhereTheFilesWentWithOrWithoutThePreview) {
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "with preview" : "without preview");
        WriteSettings({{"purge", "versions", "1"},
                       {"safety", "trash", "1"},
                       {"safety", "preview", preview ? "1" : "0"}});
        work.Files({"a.prt.1", "a.prt.2"});
        Open();
        answer = {};
        answer.confirm = true;
        logic->SetPlanConfirmation(answer.Confirmation());
        messages.messages.clear();
        Field() = work.Root();
        logic->Purge();
        // The move button appears only when the preview was on; without it the confirmation is
        // never called.
        EXPECT_EQ(answer.buttons, preview ? std::vector<std::string>{kWords.moveButton}
                                          : std::vector<std::string>{});
        EXPECT_EQ(work.Entries(), (std::set<std::string>{"a.prt.2"}));
        ASSERT_EQ(messages.messages.size(), 1u);
        // A trash run adds a line saying where the files went, with or without the preview.
        EXPECT_EQ(messages.messages[0].text, PurgeResultText(1) + "\n" + WentToTrashText(1));
        // The Recycle Bin has tests of its own; here the profile's trash is the freedesktop one.
        if (kTargetPlatform == TargetPlatform::Windows) continue;
        // The trash under XDG_DATA_HOME holds the moved file and its info record.
        EXPECT_TRUE(profile.Exists("data/Trash/files/a.prt.1"));
        EXPECT_TRUE(profile.Exists("data/Trash/info/a.prt.1.trashinfo"));
        // Emptied so the next iteration finds only its own moved file.
        std::filesystem::remove_all(profile.Path("data/Trash"));
    }
}

// Asks the run to stop after `stopAfter` files, and meanwhile presses Purge and Delete again;
// `during` acts on the logic while the run goes on as well.
class StoppingWatcher final : public IWindowRunWatcher, private IProgressObserver {
public:
    StoppingWatcher(Logic& logic, int stopAfter, std::function<void()> during = {})
        : m_logic(logic), m_stopAfter(stopAfter), m_during(std::move(during)) {}

    // Presses Purge and Delete again as soon as the run starts; a single report afterwards shows
    // both were ignored.
    void Watch(RunKind, CPurgeEngine& engine, const std::function<void()>& work) override {
        m_logic.Purge();
        m_logic.Delete();
        if (m_during) m_during();
        // A limit of zero requests the stop before any file is touched.
        if (m_stopAfter == 0) m_stop.Request();
        const RunWiring wiring(engine, m_stop, *this);
        engine.options.progressClock = [] {
            static std::chrono::steady_clock::time_point now;
            return now += std::chrono::seconds(1);
        };
        work();
    }
    void RequestStop() override { m_stop.Request(); }

private:
    void OnProgress(const ProgressFigures& figures) override {
        // Requests the stop once the run has removed `stopAfter` files.
        if (figures.filesRemoved >= m_stopAfter) m_stop.Request();
    }

    Logic& m_logic;
    int m_stopAfter;
    std::function<void()> m_during;
    // A member used for one run only; each case builds its own watcher.
    StopRequest m_stop;
};

TEST_F(MainDialogLogicTest, AStoppedRunHasItsOwnReportAndIgnoresCommandsWhileItRuns) {
    // Days 0 together with one version, and the bom switch for the delete case.
    WriteSettings({{"purge", "versions", "1"}, {"purge", "days", "0"}, {"delete", "bom", "yes"}});
    struct Case {
        void (Logic::*run)();
        std::vector<std::string> files;
        int stopAfter;
        std::string report;
    };
    // Four versions stopped after 2, two versions stopped before starting, three bom files stopped
    // after 1; each report says how far it got.
    const Case cases[] = {
        {&Logic::Purge, {"a.prt.1", "a.prt.2", "a.prt.3", "a.prt.4"}, 2, PurgeStoppedText(2)},
        {&Logic::Purge, {"b.prt.1", "b.prt.2"}, 0, PurgeStoppedText(0)},
        {&Logic::Delete, {"a.bom", "b.bom", "c.bom"}, 1, DeleteStoppedText(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        testing::TempTree files;
        files.Files(c.files);
        Open();
        Field() = files.Root();
        messages.messages.clear();
        StoppingWatcher watcher(*logic, c.stopAfter);
        // The run below calls the case's button through a member pointer.
        logic->WatchRunsWith(watcher);
        ((*logic).*c.run)();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.report);
        // Each run removed exactly `stopAfter` files: 4 - 2, 2 - 0 and 3 - 1 leave 2 files each.
        EXPECT_EQ(files.Entries().size(), c.files.size() - static_cast<std::size_t>(c.stopAfter));
        EXPECT_FALSE(logic->Running());
    }
}

// Exit, Escape or the close box while a run goes on: the run is asked to stop, reports how
// far it got, and only then the dialog ends as it was asked to, committing nothing.
TEST_F(MainDialogLogicTest, ClosingDuringARunStopsItFirstAndEndsAfterItsReport) {
    WriteSettings({{"purge", "versions", "1"}, {"purge", "days", "0"}});
    struct Case {
        const char* name;
        std::function<void(Logic&)> close;
        bool accepted;
    };
    // Exit ends the dialog as accepted, the close box as not accepted.
    const Case cases[] = {
        {"Exit", [](Logic& l) { l.Handle(Logic::kExitId, ControlEvent::Clicked, 0); }, true},
        {"CloseBox", [](Logic& l) { l.Close(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempTree files;
        files.Files({"a.prt.1", "a.prt.2", "a.prt.3"});
        Open();
        Field() = files.Root();
        messages.messages.clear();
        // The view outlives each Open, so its end state is cleared before every case.
        view.ended.reset();
        // A limit of 99 is never reached by three files, so only the close stops the run.
        StoppingWatcher watcher(*logic, 99, [&] {
            c.close(*logic);
            EXPECT_FALSE(view.ended.has_value()) << "ended before the run";
        });
        logic->WatchRunsWith(watcher);
        logic->Purge();
        ASSERT_EQ(messages.messages.size(), 1u);
        // The close came before any removal, so the report counts 0 and all three files remain.
        EXPECT_EQ(messages.messages[0].text, PurgeStoppedText(0));
        EXPECT_EQ(files.Entries().size(), 3u);
        EXPECT_EQ(view.ended, c.accepted);

        Field() = work.Path("missing");
        // A focus loss after the dialog ended would refuse the missing path with a box if it
        // committed; the count of one shows it does not.
        logic->Handle(Logic::kWorkDirId, ControlEvent::FocusLost, 0);
        EXPECT_EQ(messages.messages.size(), 1u) << "the ended dialog committed its field";

        // Without a run the dialog ends at once.
        Open();
        view.ended.reset();
        c.close(*logic);
        EXPECT_EQ(view.ended, c.accepted);
    }
}

}  // namespace
}  // namespace kelvex
