#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/journal/JsonLine.h"
#include "app/journal/RunJournal.h"
#include "platform/files/PrivateFolder.h"

namespace kelvex {

// How many runs the journal keeps: the oldest beyond them go as a run starts.
inline constexpr std::size_t kKeptRuns = 200;

// True when the environment variable KELVEX_JOURNAL is "off": then no run keeps a journal.
bool JournalTurnedOff();

// The name of the journal of a run that started at `start` in the process `processId`:
// "20250131T120304.120Z-4242.jsonl", its start in UTC, so that the names sort as the runs
// started.
std::string RunFileName(std::chrono::system_clock::time_point start, unsigned long processId);

// True for a name RunFileName makes: the only files the journal folder lists or removes.
bool IsRunFileName(std::string_view name);

// The folder of this user's run journals: UserStateFolder followed by kelvex/runs (on
// Windows Kelvex\runs), for this user alone.
class JournalFolder {
public:
    // Opens the folder, making it when it is missing (see PrivateFolder::Open): NoPlace when
    // the system tells no state folder.
    static PrivateFailure Open(JournalFolder& folder);

    const std::string& Path() const;

    // The names of the runs' journals, the newest first.
    std::vector<std::string> RunsNewestFirst() const;

    // Removes the journals of the oldest runs beyond the newest `keep`.
    void KeepNewest(std::size_t keep);

    // Starts the journal of this process's run that started at `start`: the oldest runs
    // beyond the last kKeptRuns - 1 go, then the run's own file is made and handed to
    // `journal`. None, or why the run has no journal (it goes on without one).
    PrivateFailure StartRun(std::chrono::system_clock::time_point start, RunJournal& journal);

    // The records of the run `name`, as ReadJsonLines gives them; nothing when its file
    // cannot be read.
    std::optional<JsonLines> ReadRun(std::string_view name) const;

private:
    PrivateFolder m_folder;
};

}  // namespace kelvex
