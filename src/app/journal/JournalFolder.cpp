/*
 * Names, lists, prunes and opens the per-run journal files in a private state folder. A name is
 * the run's compact UTC start time, a dash, the process id and .jsonl. IsRunFileName checks that
 * shape, so that listing, reading and pruning touch only such files. StartRun prunes before it
 * creates the new file.
 */
#include "app/journal/JournalFolder.h"

#include <algorithm>
#include <cstdlib>

#include "app/journal/UtcTime.h"
#include "platform/process/ProcessId.h"
#include "platform/process/StateFolder.h"
#include "platform/text/PlatformWords.h"

namespace kelvex {
namespace {

constexpr std::string_view kEnding = ".jsonl";
// "20250131T120304.120Z": where the start time ends in a name.
constexpr std::size_t kTimeLength = 20;

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits of the process id in a name long enough to hold one.
std::string_view ProcessDigits(std::string_view name) {
    // Skips the time and its dash, then drops the ending: "20250131T120304.120Z-4242.jsonl" gives
    // "4242".
    return name.substr(kTimeLength + 1, name.size() - kTimeLength - 1 - kEnding.size());
}

// The process id of a run's name, as a number, for runs that started in the same millisecond.
unsigned long long ProcessOf(std::string_view name) {
    // Callers pass only names that IsRunFileName accepted, so the slice is all digits.
    return std::strtoull(std::string(ProcessDigits(name)).c_str(), nullptr, 10);
}

}  // namespace

bool JournalTurnedOff() {
    const char* value = std::getenv("KELVEX_JOURNAL");
    return value != nullptr && std::string_view(value) == "off";
}

std::string RunFileName(std::chrono::system_clock::time_point start, unsigned long processId) {
    return CompactUtcTime(start) + "-" + std::to_string(processId) + std::string(kEnding);
}

bool IsRunFileName(std::string_view name) {
    // The length check leaves at least one character between the dash and the ending, so
    // ProcessDigits is never empty and never out of range.
    if (name.size() <= kTimeLength + 1 + kEnding.size() || !name.ends_with(kEnding)) return false;
    const std::string_view time = name.substr(0, kTimeLength);
    return AllDigits(time.substr(0, 8)) && time[8] == 'T' && AllDigits(time.substr(9, 6)) &&
           time[15] == '.' && AllDigits(time.substr(16, 3)) && time[19] == 'Z' &&
           name[kTimeLength] == '-' && AllDigits(ProcessDigits(name));
}

PrivateFailure JournalFolder::Open(JournalFolder& folder) {
    const std::optional<std::string> state = UserStateFolder();
    if (!state) return PrivateFailure::NoPlace;
    const char* program = kTargetPlatform == TargetPlatform::Windows ? "Kelvex" : "kelvex";
    return PrivateFolder::Open(*state, {program, "runs"}, folder.m_folder);
}

const std::string& JournalFolder::Path() const { return m_folder.Path(); }

std::vector<std::string> JournalFolder::RunsNewestFirst() const {
    // A folder that cannot be listed counts as empty.
    std::vector<std::string> runs = m_folder.FileNames().value_or(std::vector<std::string>());
    std::erase_if(runs, [](const std::string& name) { return !IsRunFileName(name); });
    std::sort(runs.begin(), runs.end(), [](const std::string& a, const std::string& b) {
        const int byTime = a.compare(0, kTimeLength, b, 0, kTimeLength);
        // The fixed-width times compare as text. On a tie, the larger process id comes first,
        // compared as a number, so 10 sorts before 9.
        return byTime != 0 ? byTime > 0 : ProcessOf(a) > ProcessOf(b);
    });
    return runs;
}

void JournalFolder::KeepNewest(std::size_t keep) {
    const std::vector<std::string> runs = RunsNewestFirst();
    // Nothing is removed when keep is at least the number of runs.
    for (std::size_t i = keep; i < runs.size(); ++i) m_folder.Remove(runs[i]);
}

PrivateFailure JournalFolder::StartRun(std::chrono::system_clock::time_point start,
                                       RunJournal& journal) {
    // One fewer than kKeptRuns, so with the new file the folder holds at most kKeptRuns runs.
    KeepNewest(kKeptRuns - 1);
    const std::string name = RunFileName(start, CurrentProcessId());
    PrivateFile file;
    const PrivateFailure failure = m_folder.Create(name, file);
    // The journal is handed a file only when one was made. On failure the journal is left as it
    // was.
    if (failure == PrivateFailure::None) journal.Begin(std::move(file), name);
    return failure;
}

std::optional<JsonLines> JournalFolder::ReadRun(std::string_view name) const {
    // Refusing other names keeps reads inside the journal's own files.
    if (!IsRunFileName(name)) return std::nullopt;
    const std::optional<std::string> text = m_folder.Read(name);
    return text ? std::optional(ReadJsonLines(*text)) : std::nullopt;
}

}  // namespace kelvex
