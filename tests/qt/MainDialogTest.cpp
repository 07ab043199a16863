/*
 * Drives the Qt main dialog CMainDialog against a temporary profile and work tree. Messages
 * records every message box and Windows answers the picker, settings, preview, about, help and
 * page requests at once, so tests read results from these records, the settings file and the files
 * left on disk. A test writes settings, calls Open, acts on controls by id, then checks the field,
 * summary, stored path and tree. RunSpy follows purge and delete runs from inside, through the
 * progress window, using an application-wide event filter and a 30 ms timer. LongRunTest repeats
 * the run checks for both purge and delete over a slow file system.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/ProgramTexts.h"
#include "dialogs/IMainDialogWindows.h"
#include "dialogs/MainDialogLogic.h"
#include "dialogs/PlanPreview.h"
#include "qt/CMainDialog.h"
#include "qt/CPreviewDialog.h"
#include "qt/CProgressDialog.h"
#include "qt/DialogBuilder.h"
#include "settings/CConfigFile.h"
#include "settings/SettingsStartup.h"
#include "settings/SettingsSummary.h"
#include "support/SettingsFileWriter.h"
#include "support/SlowFileSystem.h"
#include "support/TempProfile.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

// Relative to the profile root; read back to see exactly what the dialog wrote.
constexpr char kSettingsFile[] = ".morvik/kelvex.conf";

// Keeps the message boxes; `onShow` lets a test act while a box is up.
class Messages final : public IMessageSink {
public:
    std::vector<MessageRequest> shown;
    // `onShow` runs inside ShowMessage, so it acts while the dialog is still in the call that
    // raised the box.
    std::function<void()> onShow;

    void ShowMessage(const MessageRequest& message) override {
        shown.push_back(message);
        if (onShow) onShow();
    }
};

// Answers the main dialog's own dialogs at once.
class Windows final : public IMainDialogWindows {
public:
    // A nullopt answer is a cancelled picker. `pickerStarts` keeps the initial path of each
    // opening.
    std::optional<std::string> pickerAnswer;
    std::vector<std::string> pickerStarts;
    // The default answers decline, so a test that sets nothing changes no settings and confirms no
    // preview.
    std::function<bool(CConfigFile&)> settingsRun = [](CConfigFile&) { return false; };
    // Answers the preview window; it sees the preview while it is up.
    std::function<bool(const PlanPreview&)> previewRun = [](const PlanPreview&) { return false; };
    int aboutRuns = 0;
    int helpRuns = 0;
    int pageOpens = 0;

    std::optional<std::string> PickFolder(const void* /*owner*/,
                                          const std::string& initialPath) override {
        pickerStarts.push_back(initialPath);
        return pickerAnswer;
    }
    bool EditSettings(const void* /*owner*/, CConfigFile& settings) override {
        return settingsRun(settings);
    }
    bool ConfirmPlan(const void* /*owner*/, const PlanPreview& preview) override {
        return previewRun(preview);
    }
    void ShowAbout(const void* /*owner*/) override { ++aboutRuns; }
    void ShowHelp() override { ++helpRuns; }
    void OpenMakerPage() override { ++pageOpens; }
};

// Each test has a profile and home folder of its own (USERPROFILE, HOME) and a work
// directory.
class MainDialogTest : public ::testing::Test {
protected:
    // The dialog is destroyed here, while the profile, work tree, Messages and Windows it was
    // given still exist.
    void TearDown() override { m_dialog.reset(); }

    // A settings file of the current format holding the defaults with `changes` applied, or
    // only the version and the path when `defaults` is false. Its working directory is one
    // that does not exist here.
    void WriteSettings(const std::vector<ConfigEntry>& changes, bool defaults = true) const {
        testing::WriteSettingsFile(profile, changes, defaults);
    }

    std::string SettingsFileText() const { return profile.Read(kSettingsFile); }

    CMainDialog& Open() {
        // Replaces any dialog from an earlier Open. processEvents lets startup boxes and the first
        // layout happen before the test checks anything.
        m_dialog = std::make_unique<CMainDialog>(messages, windows);
        m_dialog->show();
        QApplication::processEvents();
        return *m_dialog;
    }

    QLineEdit& Field() const {
        // The control is dereferenced without a check, so these helpers need Open to have run.
        return *ControlAs<QLineEdit>(m_dialog.get(), CMainDialog::kWorkDirId);
    }
    QString Summary() const {
        return ControlAs<QLabel>(m_dialog.get(), CMainDialog::kSummaryId)->text();
    }
    void Click(int id) const { ControlAs<QAbstractButton>(m_dialog.get(), id)->click(); }

    void PressEnterInField() const {
        Field().setFocus();
        // The key press goes straight to the field after it has focus, as Enter typed in it would.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&Field(), &press);
    }
    void LeaveField() const {
        // TabFocusReason marks a move to another control of the dialog, which is the kind of focus
        // loss that commits.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&Field(), &leave);
    }
    void TypeInField(const std::string& text) const {
        // setText only fills the field; nothing is committed until Enter or leaving it.
        Field().setText(QString::fromStdString(text));
    }

    // Read from the dialog's settings in memory, not from the file.
    std::string StoredPath() const { return m_dialog->Config().GetString("general", "path"); }

    testing::TempProfile profile;
    TempTree work;
    Messages messages;
    Windows windows;

    CMainDialog& Dialog() const { return *m_dialog; }

private:
    std::unique_ptr<CMainDialog> m_dialog;
};

// What the dialog decides is tested on its logic (tests/dialogs); here only that the window
// shows the logic's texts and that its controls reach the logic.

TEST_F(MainDialogTest, OpeningShowsTheCaptionTheStoredDirectoryAndTheSummary) {
    CMainDialog& dialog = Open();
    // The first start's box comes before the window, owned by none.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string(kIncompatibleSettingsText));
    EXPECT_EQ(messages.shown[0].owner, nullptr);

    EXPECT_EQ(dialog.windowTitle().toStdString(), MainDialogLogic::Caption());
    EXPECT_EQ(Field().text().toStdString(), profile.Root());
    EXPECT_EQ(Summary().toStdString(), SettingsSummaryText(dialog.Config()));
}

TEST_F(MainDialogTest, EnterCommitsTheFieldAndKeepsTheDialogOpen) {
    WriteSettings({});
    CMainDialog& dialog = Open();
    // A folder name with a space, to show the path is stored whole.
    work.Folder("Projects/Gear Box");
    const std::string directory = work.Path("Projects/Gear Box");

    TypeInField(directory);
    PressEnterInField();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(StoredPath(), directory);
    // The summary shows the stored path between quotes.
    EXPECT_TRUE(Summary().contains(QString::fromStdString("' " + directory + "'")));
}

TEST_F(MainDialogTest, LeavingTheFieldCommitsIt) {
    WriteSettings({});
    Open();
    TypeInField(work.Path("missing"));
    LeaveField();
    ASSERT_EQ(messages.shown.size(), 1u);
    // A missing folder gives one box, and the field keeps the typed text.
    EXPECT_EQ(messages.shown[0].text, DirectoryNotFoundText(work.Path("missing")));
    EXPECT_EQ(Field().text().toStdString(), work.Path("missing"));

    messages.shown.clear();
    TypeInField(work.Root());
    LeaveField();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(StoredPath(), work.Root());
}

TEST_F(MainDialogTest, EndingTheDialogCommitsNothing) {
    WriteSettings({});
    CMainDialog& dialog = Open();
    TypeInField(work.Path("missing"));
    // Exit first, then the focus-out the closing window would bring: no box, and the result is
    // Accepted.
    Click(CMainDialog::kExitId);
    LeaveField();  // the window going away takes the focus with it
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
}

// Another program's window becoming active takes the focus from the field without moving it
// to another control of the dialog: nothing is committed, and no box pops up over the other
// program. Back in the dialog the field has the focus again, and leaving it commits.
TEST_F(MainDialogTest, SwitchingToAnotherWindowCommitsNothing) {
    WriteSettings({});
    CMainDialog& dialog = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Field().setFocus(Qt::MouseFocusReason);
    TypeInField(work.Path("missing"));

    QWidget otherProgram;
    otherProgram.show();
    otherProgram.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    EXPECT_TRUE(messages.shown.empty());
    // The stored path is still the one in the written settings; the typed path was not committed.
    EXPECT_EQ(StoredPath(), "c:\\PurgeDirectory");

    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(Field().hasFocus());
    EXPECT_TRUE(messages.shown.empty());
    // Moving the focus to the Purge button is a move inside the dialog, so it commits the typed
    // missing path and its box appears.
    ControlById(&dialog, CMainDialog::kPurgeId)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Directory not found or not a directory:\n" + work.Path("missing"));
}

TEST_F(MainDialogTest, BrowseStoresThePickersChoiceAndCancelChangesNothing) {
    WriteSettings({});
    Open();
    const std::string fileBefore = SettingsFileText();
    TypeInField("typed but not committed");

    Click(CMainDialog::kBrowseId);  // the picker cancelled
    ASSERT_EQ(windows.pickerStarts.size(), 1u);
    // The picker starts from the typed, uncommitted text. When cancelled, the field and the
    // settings file stay byte-for-byte unchanged.
    EXPECT_EQ(windows.pickerStarts[0], "typed but not committed");
    EXPECT_EQ(Field().text(), "typed but not committed");
    EXPECT_EQ(SettingsFileText(), fileBefore);

    windows.pickerAnswer = work.Root() + "/";
    Click(CMainDialog::kBrowseId);
    EXPECT_EQ(Field().text().toStdString(), work.Root() + "/");
    EXPECT_EQ(StoredPath(), work.Root() + "/");
    // The picker's answer is stored as given, trailing slash included, and written as a "path = "
    // line ending in CRLF.
    EXPECT_NE(SettingsFileText().find("path = " + work.Root() + "/\r\n"), std::string::npos);
    EXPECT_TRUE(Summary().contains(QString::fromStdString(work.Root() + "/'")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainDialogTest, ChangeSettingsOpensTheSettingsAndShowsTheTakenOnesInTheSummary) {
    WriteSettings({});
    Open();
    // The fake settings window edits versions to 4 and reports OK, so the dialog takes the change
    // into its summary.
    windows.settingsRun = [](CConfigFile& settings) {
        settings.SetValue("purge", "versions", "4");
        return true;
    };
    Click(CMainDialog::kChangeSettingsId);
    EXPECT_TRUE(Summary().contains("Versions to keep:\t4"));
}

TEST_F(MainDialogTest, PictureButtonsOpenTheirWindowsAndExitEndsTheDialog) {
    WriteSettings({});
    CMainDialog& dialog = Open();
    Click(CMainDialog::kAboutId);
    Click(CMainDialog::kHelpId);
    Click(CMainDialog::kWebsiteId);
    EXPECT_EQ(windows.aboutRuns, 1);
    EXPECT_EQ(windows.helpRuns, 1);
    EXPECT_EQ(windows.pageOpens, 1);
    EXPECT_TRUE(dialog.isVisible());

    Click(CMainDialog::kExitId);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Purge with the preview on, through the real preview window: its rows are the files that
// go, Cancel removes nothing, the button that goes on removes exactly those rows.
TEST_F(MainDialogTest, PreviewWindowListsTheFilesAndRemovesExactlyThemOnConfirm) {
    WriteSettings(
        {{"purge", "versions", "1"}, {"recursion", "enabled", "1"}, {"safety", "preview", "1"}});
    work.Files({"a.prt.1", "a.prt.2", "sub/b.asm.1", "sub/b.asm.2", "sub/b.asm.3", "notes.txt"});
    Open();
    TypeInField(work.Root());
    std::vector<std::string> rows;
    bool confirm = false;
    windows.previewRun = [&](const PlanPreview& preview) {
        CPreviewDialog window(preview);
        window.show();
        QApplication::processEvents();
        const QAbstractItemModel& model = *window.List()->model();
        rows.clear();
        QString folder;
        for (int line = 0; line < model.rowCount(); ++line) {
            const QString name = model.index(line, 0).data().toString();
            // Bold rows are folder headings. Every other row is recorded as folder|name|column 3
            // under the last heading seen.
            if (model.index(line, 0).data(Qt::FontRole).value<QFont>().bold()) {
                folder = name;
                continue;
            }
            rows.push_back(
                (folder + "|" + name + "|" + model.index(line, 3).data().toString()).toStdString());
        }
        EXPECT_EQ(window.Summary()->text(), "3 files, 0 bytes, in 2 folders: to be removed.");
        (confirm ? window.ConfirmButton() : window.CloseButton())->click();
        return window.result() == QDialog::Accepted;
    };

    Click(CMainDialog::kPurgeId);
    const std::vector<std::string> expected{work.Root() + "|a.prt.1|older version",
                                            work.Root() + "/sub|b.asm.1|older version",
                                            work.Root() + "/sub|b.asm.2|older version"};
    EXPECT_EQ(rows, expected);
    // 7 entries are the 6 files plus the "sub/" folder.
    EXPECT_EQ(work.Entries().size(), 7u);  // nothing removed
    EXPECT_TRUE(messages.shown.empty());

    confirm = true;
    Click(CMainDialog::kPurgeId);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(work.Entries(),
              (std::set<std::string>{"a.prt.2", "notes.txt", "sub/", "sub/b.asm.3"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, PurgeResultText(3));
}

// Follows a run from inside it: calls `during` every few milliseconds while the progress
// window shows, and counts the main dialog's paint events meanwhile.
class RunSpy final : public QObject {
public:
    // The filter on qApp sees every Show and Paint. The timer fires inside whatever event loop the
    // run keeps turning, and `during` runs only once a progress window has appeared.
    RunSpy(QWidget& mainDialog, std::function<void(CProgressDialog&)> during)
        : m_main(mainDialog), m_during(std::move(during)) {
        qApp->installEventFilter(this);
        m_ticks.setInterval(30);
        connect(&m_ticks, &QTimer::timeout, this, [this] {
            if (progress != nullptr) m_during(*progress);
        });
        m_ticks.start();
    }
    ~RunSpy() override { qApp->removeEventFilter(this); }

    CProgressDialog* progress = nullptr;
    int progressShows = 0;
    int mainPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The first and any later CProgressDialog shown is recorded here, and each Show is
            // counted.
            if (auto* window = qobject_cast<CProgressDialog*>(watched)) {
                progress = window;
                ++progressShows;
            }
        } else if (event->type() == QEvent::Paint && watched == &m_main && progress != nullptr) {
            ++mainPaints;
        }
        // Returning false lets every event reach its target as usual.
        return false;
    }

private:
    QWidget& m_main;
    std::function<void(CProgressDialog&)> m_during;
    QTimer m_ticks;
};

// A click as the window system gives it: to the window first, then the widget under it.
void ClickThroughItsWindow(QWidget& widget) {
    QWidget* window = widget.window();
    // Clicking through the window's QWindow goes the way the window system's clicks go, so a
    // blocked window ignores it, unlike QAbstractButton::click().
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(window, widget.rect().center()));
}

QString ProgressText(const CProgressDialog& window, int id) {
    return ControlAs<QLabel>(&window, id)->text();
}

// The preview of a large tree on a slow share takes its time: the progress window shows
// what it has read; its Cancel goes back to the main window and nothing is removed.
TEST_F(MainDialogTest, APreviewBeingMadeShowsItsProgressAndItsCancelRemovesNothing) {
    WriteSettings(
        {{"purge", "versions", "1"}, {"recursion", "enabled", "1"}, {"safety", "preview", "1"}});
    for (const char* folder : {"d1", "d2", "d3", "d4"}) {
        work.Files({std::string(folder) + "/a.prt.1", std::string(folder) + "/a.prt.2"});
    }
    // The slow file system makes the preview take long enough for the progress window to show and
    // take a Cancel.
    testing::SlowFileSystem slow(std::chrono::milliseconds(0), std::chrono::milliseconds(250));
    Open().UseFileSystem(slow);
    TypeInField(work.Root());
    const std::set<std::string> before = work.Entries();
    bool previewOffered = false;
    // Stays false unless the preview is offered; Cancel must end the run before that point.
    windows.previewRun = [&](const PlanPreview&) { return previewOffered = true; };
    QString caption;
    QString figures;
    bool barShown = true;
    RunSpy spy(Dialog(), [&](CProgressDialog& window) {
        caption = window.windowTitle();
        figures = ProgressText(window, ProgressWindowLogic::kFiguresId);
        barShown = ControlAs<QProgressBar>(&window, ProgressWindowLogic::kBarId)->isVisible();
        // On the first tick the window's caption, figures and bar visibility are read, then Cancel
        // is clicked.
        ClickThroughItsWindow(*ControlAs<QAbstractButton>(&window, ProgressWindowLogic::kCancelId));
    });
    Click(CMainDialog::kPurgeId);

    EXPECT_EQ(caption, "Previewing");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ folders? read, \\d+ files? found$"))
                    .match(figures)
                    .hasMatch())
        << figures.toStdString();
    // While the preview is being made, no bar is shown; only the folders read and files found are
    // counted.
    EXPECT_FALSE(barShown);
    EXPECT_FALSE(previewOffered);
    EXPECT_EQ(work.Entries(), before);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(Dialog().isVisible());
}

// A confirmed preview knows how much is to go: its run shows how far it is out of that, on a
// bar, in the words of what becomes of the files.
TEST_F(MainDialogTest, AConfirmedPreviewsRunShowsItsFilesOutOfTheTotalOnABar) {
    constexpr int kFiles = 40;
    // 41 files of 100 bytes with one version kept: 40 go, 40 x 100 = 4000 bytes, and 4000 / 1024
    // is about 3.9 KiB, the total in the figures.
    WriteSettings({{"purge", "versions", "1"}, {"safety", "preview", "1"}});
    for (int i = 1; i <= kFiles + 1; ++i)
        work.File("a.prt." + std::to_string(i), std::string(100, 'x'));
    testing::SlowFileSystem slow(std::chrono::milliseconds(25));
    Open().UseFileSystem(slow);
    TypeInField(work.Root());
    windows.previewRun = [](const PlanPreview&) { return true; };
    QString caption;
    std::set<QString> figuresSeen;
    std::vector<int> barValues;
    RunSpy spy(Dialog(), [&](CProgressDialog& window) {
        caption = window.windowTitle();
        figuresSeen.insert(ProgressText(window, ProgressWindowLogic::kFiguresId));
        const auto* bar = ControlAs<QProgressBar>(&window, ProgressWindowLogic::kBarId);
        // Bar values are kept only while the bar shows, so the sorted check sees the values as
        // they advance.
        if (bar->isVisible()) barValues.push_back(bar->value());
    });
    Click(CMainDialog::kPurgeId);

    EXPECT_EQ(caption, "Purging");
    ASSERT_FALSE(figuresSeen.empty());
    for (const QString& figures : figuresSeen) {
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^Purged \\d+ of 40 files, .+ of 3\\.9 KiB freed$"))
                .match(figures)
                .hasMatch())
            << figures.toStdString();
    }
    ASSERT_FALSE(barValues.empty());
    EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end()));
    EXPECT_GT(barValues.back(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, PurgeResultText(kFiles));
}

struct LongRunCase {
    const char* name;
    int button;
    std::vector<ConfigEntry> settings;
    // `file(i, last)` names file i of last; the file at index `last` is the one that must stay.
    std::string (*file)(int index, int last);  // the files to remove, and the last to keep
    std::string (*stoppedText)(int count);
    std::string (*completedText)(int count);
};

class LongRunTest : public MainDialogTest, public ::testing::WithParamInterface<LongRunCase> {
protected:
    // `count` files to remove, each removal taking `delay`.
    void Prepare(int count, std::chrono::milliseconds delay) {
        WriteSettings(GetParam().settings);
        for (int i = 1; i <= count + 1; ++i) work.File(GetParam().file(i, count + 1));
        m_fileSystem = std::make_unique<testing::SlowFileSystem>(delay);
        Open().UseFileSystem(*m_fileSystem);
        TypeInField(work.Root());
    }
    int Removed() const { return m_fileSystem->Removed(); }

private:
    std::unique_ptr<testing::SlowFileSystem> m_fileSystem;
};

TEST_P(LongRunTest, OnlyALongRunShowsItsProgressAndBothEndWithTheirReport) {
    // 2 files at 0 ms are too quick for the progress window. 25 files at 60 ms each, about 1.5 s,
    // show it. Each round reopens the dialog, and Removed counts only the new file system.
    for (const auto& [count, delay, windowShows] :
         {std::tuple{2, 0, false}, std::tuple{25, 60, true}}) {
        SCOPED_TRACE(count);
        Prepare(count, std::chrono::milliseconds(delay));
        messages.shown.clear();
        RunSpy spy(Dialog(), [](CProgressDialog&) {});
        Click(GetParam().button);
        EXPECT_EQ(spy.progressShows > 0, windowShows);
        EXPECT_EQ(Removed(), count);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, GetParam().completedText(count));
    }
}

TEST_P(LongRunTest, CancelStopsTheRunBetweenTwoFilesAndItsReportSaysSo) {
    constexpr int kFiles = 200;
    Prepare(kFiles, std::chrono::milliseconds(25));
    std::set<QString> figuresSeen;

    RunSpy spy(Dialog(), [&](CProgressDialog& window) {
        // Each tick records the figures, repaints the main window and tries its About button
        // through the window. After three distinct figures, Cancel is clicked.
        figuresSeen.insert(ProgressText(window, ProgressWindowLogic::kFiguresId));
        // The main window repaints, and takes no command while the run goes on.
        Dialog().update();
        ClickThroughItsWindow(*ControlAs<QAbstractButton>(&Dialog(), CMainDialog::kAboutId));
        if (figuresSeen.size() >= 3) {
            ClickThroughItsWindow(
                *ControlAs<QAbstractButton>(&window, ProgressWindowLogic::kCancelId));
        }
    });
    Click(GetParam().button);

    // The About clicks during the run opened nothing, yet the main window still painted.
    EXPECT_EQ(windows.aboutRuns, 0);
    EXPECT_GT(spy.mainPaints, 0);
    EXPECT_GE(figuresSeen.size(), 3u);  // the figures moved
    const int removed = Removed();
    EXPECT_LT(removed, kFiles);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, GetParam().stoppedText(removed));
    // 201 files less those removed are left, and the kept file at index 201 is among them.
    EXPECT_EQ(static_cast<int>(work.Entries().size()), kFiles + 1 - removed);
    EXPECT_TRUE(work.Exists(GetParam().file(kFiles + 1, kFiles + 1)));
}

TEST_P(LongRunTest, ClosingTheMainWindowStopsTheRunFirst) {
    constexpr int kFiles = 200;
    Prepare(kFiles, std::chrono::milliseconds(25));
    // Closing the main window on the first tick must stop the run and still report how many were
    // removed.
    RunSpy spy(Dialog(), [&](CProgressDialog&) { Dialog().close(); });
    Click(GetParam().button);

    EXPECT_FALSE(Dialog().isVisible());
    const int removed = Removed();
    EXPECT_LT(removed, kFiles);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, GetParam().stoppedText(removed));
}

INSTANTIATE_TEST_SUITE_P(Runs, LongRunTest,
                         ::testing::Values(
                             // Versions 1 to N+1 of one part: the highest stays.
                             LongRunCase{"Purge",
                                         CMainDialog::kPurgeId,
                                         {{"purge", "versions", "1"}},
                                         [](int i, int) { return "a.prt." + std::to_string(i); },
                                         PurgeStoppedText,
                                         [](int count) { return PurgeResultText(count); }},
                             // Files to delete, and one beside them that is no match.
                             LongRunCase{"Delete",
                                         CMainDialog::kDeleteId,
                                         {{"delete", "bom", "yes"}},
                                         [](int i, int last) {
                                             // The last index is a name that does not match the
                                             // delete rule; every other file is a .bom to delete.
                                             return i == last ? "zz.keep"
                                                              : "f" + std::to_string(i) + ".bom";
                                         },
                                         DeleteStoppedText,
                                         [](int count) { return DeleteResultText(count); }}),
                         [](const ::testing::TestParamInfo<LongRunCase>& testCase) {
                             // The case name becomes the test's name.
                             return testCase.param.name;
                         });

}  // namespace
}  // namespace kelvex
