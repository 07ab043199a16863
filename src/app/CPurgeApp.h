#pragma once

#include <string>
#include <vector>

#include "app/PurgeCommand.h"
#include "app/PurgeOutcome.h"
#include "app/RunWatcher.h"
#include "platform/files/FileSystem.h"

namespace kelvex {

// The program's command line, decided and, for a valid command, run at once: what was
// asked (Command()) and what became of it (Outcome()).
class CPurgeApp {
public:
    // `arguments` excludes the program itself. The command's run goes through `watcher`,
    // when given, which may show its progress and stop it.
    explicit CPurgeApp(const std::vector<std::string>& arguments,
                       IFileSystem& fileSystem = SystemFileSystem(),
                       IRunWatcher* watcher = nullptr);

    const PurgeCommand& Command() const { return m_command; }
    const PurgeOutcome& Outcome() const { return m_outcome; }

private:
    PurgeCommand m_command;
    PurgeOutcome m_outcome;
};

}  // namespace kelvex
