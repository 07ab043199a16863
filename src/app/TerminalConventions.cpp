/*
 * Formats the short texts the program prints on a terminal: the answers to --help and --version,
 * the line for a refused command, and the notice when no window can open. A reason that may quote
 * arguments goes through EscapedNonPrintable first.
 */
#include "app/TerminalConventions.h"

#include <ostream>

#include "app/CommandTable.h"
#include "app/ConsoleOutcome.h"
#include "app/HelpTexts.h"
#include "app/PrintableText.h"
#include "app/ProgramTexts.h"

namespace kelvex {

std::string Printable(std::string_view text) { return EscapedNonPrintable(text); }

std::optional<int> AnswerStandardOption(const std::vector<std::string>& arguments,
                                        std::ostream& out) {
    // Only the first argument is looked at. An empty list, or an unknown first argument, answers
    // nothing and lets parsing go on.
    const OptionRow* option = arguments.empty() ? nullptr : FindOption(arguments.front());
    if (option == nullptr) return std::nullopt;
    switch (option->answer) {
        case OptionAnswer::Usage:  // ParseCommandLine's, as a window may show it
            return std::nullopt;
        case OptionAnswer::Help:
            out << HelpText() << std::flush;
            return kExitSuccess;
        case OptionAnswer::Version:
            out << "kelvex " << kVersionText << '\n' << std::flush;
            return kExitSuccess;
    }
    // Any answer value outside the cases above also answers nothing.
    return std::nullopt;
}

std::string RejectionLine(std::string_view reason) { return "kelvex: " + Printable(reason) + "\n"; }

std::string NoWindowText(std::string_view cause) {
    return "kelvex: " + std::string(cause) +
           ", so no window can open.\n"
           "kelvex: the command mode needs no display: see kelvex --help\n";
}

}  // namespace kelvex
