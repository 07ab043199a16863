// The run journals of this user: their names, which the folder lists and keeps, and a run's
// journal written as the run goes and read back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/journal/JournalFolder.h"
#include "app/journal/UtcTime.h"
#include "platform/files/PathSeparators.h"
#include "support/ScopedVariable.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using std::chrono::system_clock;
using namespace std::chrono_literals;

// 2025-01-31 12:03:04.120 UTC.
const system_clock::time_point kStart = system_clock::from_time_t(1738324984) + 120ms;

// The user's state folder in a temporary folder of the test's own.
class JournalFolderTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so m_state exists before the variable below reads
    // its Root().
    testing::TempTree m_state;
#ifdef _WIN32
    // Windows takes the state folder from LOCALAPPDATA and names the folder with a capital K;
    // other systems use XDG_STATE_HOME and lower case.
    testing::ScopedVariable m_variable{"LOCALAPPDATA", m_state.Root().c_str()};
    const std::string m_runs = "Kelvex\\runs";
#else
    testing::ScopedVariable m_variable{"XDG_STATE_HOME", m_state.Root().c_str()};
    const std::string m_runs = "kelvex/runs";
#endif
    // KELVEX_JOURNAL is unset for the test, so a value in the caller's environment cannot turn the
    // journal off.
    testing::ScopedVariable m_switch{"KELVEX_JOURNAL", nullptr};

    // The relative path of the run `name` in the state folder.
    std::string Run(const std::string& name) const { return m_runs + kPathSeparator + name; }

    JournalFolder Opened() {
        JournalFolder folder;
        // EXPECT is used rather than ASSERT because ASSERT cannot be used in a function that
        // returns a value. If the open fails, the folder is still returned.
        EXPECT_EQ(JournalFolder::Open(folder), PrivateFailure::None);
        return folder;
    }
};

TEST(UtcTime, WritesIso8601InUtcToTheMillisecond) {
    EXPECT_EQ(IsoUtcTime(kStart), "2025-01-31T12:03:04.120Z");
    // The compact form drops the dashes and colons of the ISO form, which keeps it usable in a
    // file name.
    EXPECT_EQ(CompactUtcTime(kStart), "20250131T120304.120Z");
    EXPECT_EQ(IsoUtcTime(system_clock::from_time_t(0)), "1970-01-01T00:00:00.000Z");
    // The next case is 86400 seconds plus one millisecond later, yet it lands on March 1. The day
    // in between, February 29 of 2000, must therefore be counted as a leap day.
    EXPECT_EQ(IsoUtcTime(system_clock::from_time_t(951782399) + 999ms), "2000-02-28T23:59:59.999Z");
    EXPECT_EQ(IsoUtcTime(system_clock::from_time_t(951868800)), "2000-03-01T00:00:00.000Z");
}

TEST(RunFileName, NamesTheRunByItsStartInUtcAndItsProcess) {
    // A run file name is the compact start time, a '-', the process number and ".jsonl".
    EXPECT_EQ(RunFileName(kStart, 4242), "20250131T120304.120Z-4242.jsonl");
    EXPECT_TRUE(IsRunFileName(RunFileName(kStart, 4242)));
    EXPECT_TRUE(IsRunFileName(RunFileName(system_clock::from_time_t(0), 1)));
    // Each of these is refused: a missing or non-digit process number, another extension, no
    // milliseconds, the ISO form, a trailing '~', a leading dot and '_' instead of '-'.
    for (const char* other :
         {"", "20250131T120304.120Z-.jsonl", "20250131T120304.120Z-42.json",
          "20250131T120304.120Z-4x.jsonl", "20250131T120304Z-42.jsonl",
          "2025-01-31T12:03:04.120Z-42.jsonl", "20250131T120304.120Z-42.jsonl~",
          ".20250131T120304.120Z-42.jsonl", "notes.txt", "20250131T120304.120Z_42.jsonl"}) {
        EXPECT_FALSE(IsRunFileName(other)) << other;
    }
}

TEST_F(JournalFolderTest, LivesInTheUsersStateFolder) {
    const JournalFolder folder = Opened();
    EXPECT_EQ(folder.Path(), m_state.Root() + kPathSeparator + m_runs);
    // Open creates the runs folder, and a new folder lists no runs.
    EXPECT_TRUE(m_state.Exists(m_runs));
    EXPECT_TRUE(folder.RunsNewestFirst().empty());
}

TEST_F(JournalFolderTest, TurnedOffByTheEnvironment) {
    EXPECT_FALSE(JournalTurnedOff());
    // Only exact lower-case "off" turns the journal off; "OFF", "0", "on" and the empty value do
    // not.
    for (const char* value : {"off", "on", "OFF", "0", ""}) {
        const testing::ScopedVariable turned("KELVEX_JOURNAL", value);
        EXPECT_EQ(JournalTurnedOff(), std::string(value) == "off") << value;
    }
}

// A run's records reach the file at each flush; the end and the reader agree.
TEST_F(JournalFolderTest, ARunWritesItsRecordsAsItGoes) {
    JournalFolder folder = Opened();
    RunJournal journal;
    EXPECT_FALSE(journal.IsOpen());
    ASSERT_EQ(folder.StartRun(kStart, journal), PrivateFailure::None);
    ASSERT_TRUE(journal.IsOpen());
    EXPECT_TRUE(journal.Name().starts_with("20250131T120304.120Z-"));
    // StartRun creates the file at once, so the run is listed before any record reaches it.
    EXPECT_EQ(folder.RunsNewestFirst(), std::vector<std::string>{journal.Name()});

    journal.Add(JsonObject().Add("type", "run").Add("start", IsoUtcTime(kStart)));
    journal.Add(JsonObject().Add("type", "removed").Add("path", PathValue("/w/a.prt.1")));
    // Add only buffers the record; the file stays empty until Flush.
    EXPECT_EQ(folder.ReadRun(journal.Name())->objects.size(), 0u);  // not flushed yet
    EXPECT_EQ(journal.Flush(), PrivateFailure::None);
    const JsonLines flushed = *folder.ReadRun(journal.Name());
    ASSERT_EQ(flushed.objects.size(), 2u);
    EXPECT_EQ(flushed.objects[1].Text("path"), "/w/a.prt.1");

    journal.Add(JsonObject().Add("type", "end").Add("stopped", false));
    EXPECT_EQ(journal.Finish(), PrivateFailure::None);
    EXPECT_FALSE(journal.IsOpen());
    // After Finish, Add and Flush are still accepted but write nothing, so the file keeps its 3
    // records.
    journal.Add(JsonObject().Add("type", "late"));  // after the end: nowhere
    EXPECT_EQ(journal.Flush(), PrivateFailure::None);
    const JsonLines read = *folder.ReadRun(journal.Name());
    ASSERT_EQ(read.objects.size(), 3u);
    EXPECT_EQ(read.objects[2].Text("type"), "end");
    EXPECT_FALSE(read.torn);
    EXPECT_EQ(read.failure, "");
}

TEST_F(JournalFolderTest, AJournalNotOpenTakesRecordsAndWritesNothing) {
    // A journal that was never started accepts every call and reports no failure.
    RunJournal journal;
    journal.Add(JsonObject().Add("type", "run"));
    EXPECT_EQ(journal.Flush(), PrivateFailure::None);
    EXPECT_EQ(journal.Finish(), PrivateFailure::None);
    EXPECT_EQ(journal.Failure(), PrivateFailure::None);
}

TEST_F(JournalFolderTest, ListsTheRunsNewestFirstAndOnlyThem) {
    JournalFolder folder = Opened();
    // Names with the same millisecond are ordered by process number as a number: -10 comes before
    // -9, although comparing the names as text would put -9 first.
    const std::vector<std::string> names = {
        "20250131T120304.120Z-9.jsonl", "20250131T120304.120Z-10.jsonl",
        "20241231T235959.999Z-7.jsonl", "20250131T120304.121Z-1.jsonl",
        "20260101T000000.000Z-3.jsonl",
    };
    for (const std::string& name : names) m_state.File(Run(name));
    m_state.File(Run("notes.txt"), "mine");
    // A folder with a run's name is not listed, and neither is notes.txt.
    m_state.Folder(Run("20270101T000000.000Z-3.jsonl"));  // a folder, whatever its name
    EXPECT_EQ(
        folder.RunsNewestFirst(),
        (std::vector<std::string>{"20260101T000000.000Z-3.jsonl", "20250131T120304.121Z-1.jsonl",
                                  "20250131T120304.120Z-10.jsonl", "20250131T120304.120Z-9.jsonl",
                                  "20241231T235959.999Z-7.jsonl"}));
    // ReadRun gives nothing for a name that is not a run and for a run that does not exist.
    EXPECT_FALSE(folder.ReadRun("notes.txt"));
    EXPECT_FALSE(folder.ReadRun("20200101T000000.000Z-1.jsonl"));
}

// The last kKeptRuns runs stay: the new run's own file among them; nothing else is touched.
TEST_F(JournalFolderTest, KeepsTheLastRunsAndRemovesTheOlderAsARunStarts) {
    JournalFolder folder = Opened();
    std::vector<std::string> older;
    // Each older run starts one more hour before kStart: older[0] is 1 hour before it, older[1] is
    // 2 hours before it, and so on. They take process numbers 100, 101 and onward.
    for (std::size_t i = 0; i < kKeptRuns + 5; ++i) {
        older.push_back(
            RunFileName(kStart - std::chrono::hours(i + 1), static_cast<unsigned long>(100 + i)));
        m_state.File(Run(older.back()), "{}\n");
    }
    m_state.File(Run("notes.txt"), "mine");

    RunJournal journal;
    ASSERT_EQ(folder.StartRun(kStart, journal), PrivateFailure::None);
    const std::vector<std::string> kept = folder.RunsNewestFirst();
    // The new run takes one of the kKeptRuns places, so older[0] through older[kKeptRuns - 2]
    // stay. The last six of the kKeptRuns + 5 older runs are removed.
    ASSERT_EQ(kept.size(), kKeptRuns);
    EXPECT_EQ(kept.front(), journal.Name());
    EXPECT_EQ(kept.back(), older[kKeptRuns - 2]);
    for (std::size_t i = kKeptRuns - 1; i < older.size(); ++i) {
        EXPECT_FALSE(m_state.Exists(Run(older[i]))) << older[i];
    }
    EXPECT_EQ(m_state.Read(Run("notes.txt")), "mine");

    // KeepNewest trims to any count directly, and the newest run stays first.
    folder.KeepNewest(3);
    EXPECT_EQ(folder.RunsNewestFirst().size(), 3u);
    EXPECT_EQ(folder.RunsNewestFirst().front(), journal.Name());
}

// Two runs of one process in the same millisecond: the second never takes the first's file.
TEST_F(JournalFolderTest, NeverTakesAnotherRunsFile) {
    JournalFolder folder = Opened();
    RunJournal first;
    ASSERT_EQ(folder.StartRun(kStart, first), PrivateFailure::None);
    first.Add(JsonObject().Add("type", "run"));
    first.Flush();
    RunJournal second;
    // The same millisecond and the same process give the same name, so the second StartRun reports
    // Exists. The first run's flushed record is left as it was.
    EXPECT_EQ(folder.StartRun(kStart, second), PrivateFailure::Exists);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(folder.ReadRun(first.Name())->objects.size(), 1u);
}

}  // namespace
}  // namespace kelvex
