/*
 * Parses the arguments, then runs the parsed command; this works because m_command is declared
 * before m_outcome.
 */
#include "app/CPurgeApp.h"

namespace kelvex {

CPurgeApp::CPurgeApp(const std::vector<std::string>& arguments, IFileSystem& fileSystem,
                     IRunWatcher* watcher)
    : m_command(ParseCommandLine(arguments)),
      m_outcome(RunCommand(m_command, fileSystem, watcher)) {}

}  // namespace kelvex
