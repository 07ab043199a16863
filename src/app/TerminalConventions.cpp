#include "app/TerminalConventions.h"

#include <ostream>

#include "app/ConsoleOutcome.h"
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
        out << UsageText() << std::flush;
        return kExitSuccess;
    }
    if (first == "--version") {
        out << "kelvex " << kVersionText << '\n' << std::flush;
        return kExitSuccess;
    }
    return std::nullopt;
}

std::string MissingDirectoryLine(std::string_view directory) {
    return "kelvex: " + Printable(directory) + ": no such directory\n";
}

std::string UnreachableDisplayLine(std::string_view display) {
    return "kelvex: cannot open display " + Printable(display) + "\n";
}

}  // namespace kelvex
