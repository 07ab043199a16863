#include "app/TerminalConventions.h"

#include <ostream>

#include "app/ConsoleOutcome.h"
#include "app/HelpTexts.h"
#include "app/PrintableText.h"
#include "app/ProgramTexts.h"

namespace kelvex {

std::string Printable(std::string_view text) { return EscapedNonPrintable(text); }

std::optional<int> AnswerStandardOption(const std::vector<std::string>& arguments,
                                        std::ostream& out) {
    if (arguments.empty()) return std::nullopt;
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        out << HelpText() << std::flush;
        return kExitSuccess;
    }
    if (first == "--version") {
        out << "kelvex " << kVersionText << '\n' << std::flush;
        return kExitSuccess;
    }
    return std::nullopt;
}

std::string RejectionLine(std::string_view reason) { return "kelvex: " + Printable(reason) + "\n"; }

std::string NoWindowText(std::string_view cause) {
    return "kelvex: " + std::string(cause) +
           ", so no window can open.\n"
           "kelvex: the command mode needs no display: see kelvex --help\n";
}

}  // namespace kelvex
