#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvex {

// The options every Linux program answers, beside the program's own syntax: --help and -h
// print HelpText(), --version prints "kelvex 3.1"; both on standard output, with or
// without a display. Returns the exit status when the first argument is one of them.
std::optional<int> AnswerStandardOption(const std::vector<std::string>& arguments,
                                        std::ostream& out);

// "kelvex: REASON": said on standard error before the usage text when the command line is
// refused (PurgeCommand::rejection). What is not printable in the reason, which may quote
// any argument, is shown escaped (Printable), so the line stays one line and cannot steer
// the terminal.
std::string RejectionLine(std::string_view reason);

// The text with control characters, line separators and bytes that are not UTF-8 shown as
// GNU ls shows them in a name (\n, \033, \302\233, \377), so that it stays on its line and
// cannot steer the terminal.
std::string Printable(std::string_view text);

// Said on standard error when the program is started without arguments and no window can
// open: "kelvex: CAUSE, so no window can open." (CAUSE e.g. "cannot open display :1"), then
// a line that points to the command mode's help.
std::string NoWindowText(std::string_view cause);

}  // namespace kelvex
