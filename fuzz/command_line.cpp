// The command line built from any bytes (arguments separated by zero bytes), run against an
// in-memory file system that removes nothing real. The outcome must be one of the three
// modes, a command may run only with its required switches, the counts must be the
// removals the engine really made, and the exit status must tell what stayed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/CPurgeApp.h"
#include "app/ConsoleOutcome.h"

namespace {

// Every directory holds the same few entries, three levels deep; removals and renames are
// only counted.
class FakeFileSystem final : public kelvex::IFileSystem {
public:
    int removals = 0;

    std::unique_ptr<kelvex::IDirectory> OpenDirectory(const std::string&) override {
        return std::make_unique<Directory>(*this, 0);
    }

private:
    class Directory final : public kelvex::IDirectory {
    public:
        Directory(FakeFileSystem& owner, int depth) : m_owner(owner), m_depth(depth) {}

        bool List(std::vector<kelvex::DirEntry>& entries) override {
            entries.clear();
            for (const char* name : {"a.prt.1", "a.prt.2", "a.prt", "trail.txt.1", "trail.txt.2",
                                     "x.log", "x.txt", "y.bom"}) {
                entries.push_back({name, kelvex::EntryKind::File});
            }
            entries.push_back({"sub", kelvex::EntryKind::Directory});
            entries.push_back({"out", kelvex::EntryKind::LinkToDirectory});
            return true;
        }
        std::unique_ptr<kelvex::IDirectory> OpenChild(std::string_view name) override {
            if (name != "sub" || m_depth == 2) return nullptr;
            return std::make_unique<Directory>(m_owner, m_depth + 1);
        }
        std::optional<std::time_t> LastWriteTime(std::string_view) override { return 1700000000; }
        std::optional<kelvex::EntryFacts> Facts(std::string_view) override {
            return kelvex::EntryFacts{{}, 0, 1700000000};
        }
        kelvex::Failure Remove(std::string_view) override {
            ++m_owner.removals;
            return kelvex::Failure::None;
        }
        kelvex::Failure MoveToTrash(std::string_view) override {
            ++m_owner.removals;
            return kelvex::Failure::None;
        }
        bool RenameNoReplace(std::string_view, std::string_view) override { return true; }

    private:
        FakeFileSystem& m_owner;
        int m_depth;
    };
};

using kelvex::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!input.empty()) {
        std::size_t start = 0;
        for (std::size_t end; (end = input.find('\0', start)) != std::string::npos;
             start = end + 1) {
            arguments.push_back(input.substr(start, end - start));
        }
        arguments.push_back(input.substr(start));
    }

    FakeFileSystem fileSystem;
    const kelvex::CPurgeApp app(arguments, fileSystem);
    const kelvex::PurgeCommand& command = app.Command();
    const kelvex::PurgeOutcome& outcome = app.Outcome();
    Check(int{command.guiMode} + int{command.ShowsUsage()} + int{outcome.commandRan} == 1);
    const bool ranPurge = outcome.commandRan && command.kind == kelvex::RunKind::Purge;
    const bool ranDelete = outcome.commandRan && command.kind == kelvex::RunKind::Delete;
    const bool ranTrail = outcome.commandRan && command.kind == kelvex::RunKind::Trail;
    Check(!ranPurge || (command.hasVersions && command.hasDays));
    Check(!ranDelete || command.hasExtensions);
    Check(!ranTrail || command.hasVersions);
    Check(!command.hasVersions || command.versionsToKeep >= 1);
    Check(command.daysToKeep >= 0);
    // A listing removes nothing: its counts are the files it would remove.
    Check(fileSystem.removals == (command.listOnly ? 0 : outcome.removedCount));
    Check(outcome.commandRan || fileSystem.removals == 0);

    std::ostringstream out;
    std::ostringstream err;
    const int status = kelvex::ReportToConsole(command, outcome, out, err);
    // The fake's deepest "sub" cannot be opened: a recursive run says so with status 1.
    const bool somethingStayed = outcome.commandRan && outcome.leftovers.Any();
    Check(status == (command.helpRequested                     ? kelvex::kExitSuccess
                     : command.ShowsUsage() || command.guiMode ? kelvex::kExitUsage
                     : somethingStayed                         ? kelvex::kExitSomethingStayed
                                                               : kelvex::kExitSuccess));
    return 0;
}
