// What the progress window of a long run decides, without any window.
#include "dialogs/ProgressWindowLogic.h"

#include <gtest/gtest.h>

#include <chrono>

#include "dialogs/BackgroundRun.h"
#include "dialogs/FakeDialogView.h"
#include "engine/CPurgeEngine.h"
#include "platform/files/PathSeparators.h"
#include "platform/text/PlatformWords.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using namespace std::chrono_literals;
using Window = ProgressWindowLogic;

TEST(ProgressWindowLogic, ShowsOnlyForARunStillGoingAfterHalfASecond) {
    struct Case {
        std::chrono::milliseconds elapsed;
        bool finished;
        bool shows;
    };
    // The half-second bound counts as shown: 499 ms stays hidden and 500 ms shows. A finished run
    // never shows, however long it took.
    for (const Case& c :
         {Case{0ms, false, false}, Case{499ms, false, false}, Case{500ms, false, true},
          Case{9000ms, false, true}, Case{9000ms, true, false}}) {
        EXPECT_EQ(Window::ShouldShow(c.elapsed, c.finished), c.shows) << c.elapsed.count();
    }
}

TEST(ProgressWindowLogic, ShowsTheFiguresAndTheFolderElidedInTheMiddle) {
    testing::FakeDialogView view;
    // The caption follows the run kind; a listing run reads "Previewing" whatever its kind.
    Window purge(view, RunKind::Purge);
    EXPECT_EQ(purge.Caption(), "Purging");
    EXPECT_EQ(Window(view, RunKind::Delete).Caption(), "Deleting");

    const std::string top = kPathSeparator == '/' ? "/home/ann/work" : "C:\\Users\\ann\\work";
    // With no folder below the top, the folder line names only the last part of the top, "work".
    purge.Update({3, 120, std::nullopt, "", std::nullopt, std::nullopt, top});
    EXPECT_EQ(view[Window::kFiguresId].text, "Purged 120 files, 3 folders done");
    EXPECT_EQ(view[Window::kFolderId].text, "In work");

    // The 80 x's force elision, and the newline in the last name must be shown as the two
    // characters "\n".
    const std::string deep = "housing/castings/" + std::string(80, 'x') + "/rev\nb";
    purge.Update({4, 121, 2048, deep, std::nullopt, std::nullopt, top});
    // 2048 bytes read as "2.0 KiB freed", added only once a byte count is given.
    EXPECT_EQ(view[Window::kFiguresId].text, "Purged 121 files, 4 folders done, 2.0 KiB freed");
    const std::string& folder = view[Window::kFolderId].text;
    EXPECT_TRUE(folder.starts_with("In work/housing/castings/xx")) << folder;
    EXPECT_TRUE(folder.ends_with("xx/rev\\nb")) << folder;
    EXPECT_NE(folder.find("\xE2\x80\xA6"), std::string::npos);
    // The elided path keeps kFolderCharacters - 1 bytes plus a three-byte UTF-8 ellipsis, after
    // the three bytes of "In ".
    EXPECT_EQ(folder.size(), 3 + Window::kFolderCharacters - 1 + 3);  // "In ", ellipsis
}

TEST(ProgressWindowLogic, ABarOnlyForARunThatKnowsItsTotalAndWordsForWhatItDoes) {
    struct Case {
        RunKind kind;
        RunEffect effect;
        ProgressFigures figures;
        std::string caption;
        std::string text;
        std::optional<int> bar;  // none: hidden
    };
    // The bar follows bytes, not files. 512 of 1024 bytes gives 500 per mille even though 1 of 4
    // files would give 250; 10 of 10 gives 1000. With no totals, the bar is hidden.
    const Case cases[] = {
        {RunKind::Purge,
         RunEffect::Remove,
         {3, 120, std::nullopt, ""},
         "Purging",
         "Purged 120 files, 3 folders done",
         std::nullopt},
        {RunKind::Delete,
         RunEffect::Trash,
         {1, 1, std::nullopt, ""},
         "Deleting",
         "Deleted 1 files, 1 folders done",
         std::nullopt},
        {RunKind::Delete,
         RunEffect::Remove,
         {0, 1, 512, "", 4, 1024},
         "Deleting",
         "Deleted 1 of 4 files, 512 bytes of 1.0 KiB freed",
         500},
        {RunKind::Purge,
         RunEffect::Trash,
         {0, 1, 10, "", 1, 10},
         "Purging",
         "Moved 1 of 1 file to " + std::string(kWords.trash) + ", 10 bytes of 10 bytes",
         1000},
        {RunKind::Delete,
         RunEffect::List,
         {1, 1, 10, ""},
         "Previewing",
         "1 folder read, 1 file found",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::FakeDialogView view;
        Window window(view, c.kind, c.effect);
        EXPECT_EQ(window.Caption(), c.caption);
        window.Update(c.figures);
        EXPECT_EQ(view[Window::kFiguresId].text, c.text);
        EXPECT_EQ(view[Window::kBarId].visible, c.bar.has_value());
        EXPECT_EQ(view[Window::kBarId].permille, c.bar);
    }
}

TEST(ProgressWindowLogic, CancelAsksOnceAndSaysItIsStopping) {
    testing::FakeDialogView view;
    view[Window::kCancelId].text = "Cancel";
    int asked = 0;
    // The callback counts how often the window asks the run to stop.
    Window window(view, RunKind::Delete, RunEffect::Remove, [&asked] { ++asked; });
    EXPECT_FALSE(window.Cancelled());
    // Only the first Cancel asks. A second returns false and does not call back again.
    EXPECT_TRUE(window.Cancel());
    EXPECT_FALSE(window.Cancel());
    EXPECT_TRUE(window.Cancelled());
    EXPECT_EQ(asked, 1);
    // After asking, the button is relabelled and disabled, so it cannot be pressed again.
    EXPECT_EQ(view[Window::kCancelId].text, "Stopping...");
    EXPECT_FALSE(view[Window::kCancelId].enabled);
}

TEST(BackgroundRun, RunsOnItsOwnThreadAndStopsOnRequest) {
    testing::TempTree tree;
    // Five numbered versions. With these arguments, the undisturbed run removes four of them.
    for (int i = 1; i <= 5; ++i) tree.File("a.prt." + std::to_string(i));
    CPurgeEngine engine;
    int removed = -1;
    {
        // The scope ends the first run before the engine's hooks are checked.
        BackgroundRun run;
        // A stop requested before Start is kept, so the run stops before removing any file.
        run.RequestStop();  // before the first file
        run.Start(engine,
                  [&] { removed = engine.PurgeDirectory(tree.Root(), 1, 0, false, "", false); });
        run.Wait();
        EXPECT_TRUE(run.Finished());
        // Nothing removed: nothing freed; the figures name the folder the run began in.
        EXPECT_EQ(run.Figures(), (ProgressFigures{0, 0, std::uint64_t{0}, "", std::nullopt,
                                                  std::nullopt, tree.Root()}));
    }
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(engine.LastRun().stopped);
    // The engine outlives the run, which leaves it nothing of its own.
    EXPECT_EQ(engine.options.progress, nullptr);
    EXPECT_EQ(engine.options.stopRequest, nullptr);

    BackgroundRun run;
    run.Start(engine,
              [&] { removed = engine.PurgeDirectory(tree.Root(), 1, 0, false, "", false); });
    run.Wait();
    EXPECT_EQ(removed, 4);
    // The figures after Wait hold the final count, matching what PurgeDirectory returned.
    EXPECT_EQ(run.Figures().filesRemoved, 4);  // the final report
    EXPECT_FALSE(engine.LastRun().stopped);
}

}  // namespace
}  // namespace kelvex
