#pragma once

#include <mutex>
#include <string>

#include "app/journal/JsonValue.h"
#include "platform/files/PrivateFolder.h"

namespace kelvex {

// The journal of one run, one record per line, written as the run goes. A journal that is
// not open takes every record and writes nothing, so that a run without one goes on
// unchanged. Records may come from several threads.
class RunJournal {
public:
    RunJournal() = default;
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // Takes the file that JournalFolder made for the run, named `name`.
    void Begin(PrivateFile file, std::string name);

    bool IsOpen() const;
    // The name of its file in the journal folder.
    const std::string& Name() const;

    // Adds a record; it reaches the file at the next Flush.
    void Add(const JsonObject& record);

    // Writes the records added since the last Flush, so that a run killed after it leaves
    // them: after each folder.
    PrivateFailure Flush();

    // Flushes, forces the file to the disk and closes it: after the run's last record.
    PrivateFailure Finish();

    // The first failure of writing; None while every write went well. After one, nothing more
    // is written: a line torn by a full disk stays the last line of the file.
    PrivateFailure Failure() const;

private:
    PrivateFailure FlushLocked();

    mutable std::mutex m_mutex;
    PrivateFile m_file;
    std::string m_name;
    std::string m_pending;
    PrivateFailure m_failure = PrivateFailure::None;
};

}  // namespace kelvex
