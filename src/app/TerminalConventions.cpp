#include "app/TerminalConventions.h"

#include <ostream>

#include "app/ConsoleOutcome.h"
#include "app/HelpTexts.h"
#include "app/ProgramTexts.h"

namespace kelvex {

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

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
