#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvex {

// The options every Linux program answers, beside the program's own syntax: --help and -h
// print the usage text, --version prints "kelvex 3.1"; both on standard output, with or
// without a display. Returns the exit status when the first argument is one of them.
std::optional<int> AnswerStandardOption(const std::vector<std::string>& arguments,
                                        std::ostream& out);

// "kelvex: /x/y: no such directory": said on standard error before the usage text when a
// command names no directory. Control characters in the name are shown as \xHH, so the
// line stays one line and cannot steer the terminal.
std::string MissingDirectoryLine(std::string_view directory);

// The text with control characters shown as \xHH, so that it stays on its line and cannot
// steer the terminal.
std::string Printable(std::string_view text);

// Said on standard error when the window mode was asked for on a display that does not answer.
std::string UnreachableDisplayLine(std::string_view display);

}  // namespace kelvex
