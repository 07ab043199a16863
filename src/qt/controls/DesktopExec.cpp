/*
 * Turns a desktop file's text into an argument list for opening an address: DesktopEntryExec pulls
 * out the Exec value, HandlerArguments cuts it before its first field code, SplitExec splits the
 * rest by the quoting rules, and the address is appended last as a single argument.
 */
#include "qt/controls/DesktopExec.h"

namespace kelvex {

namespace {

// Position of the first field code (%f, %u, ...; "%%" is a literal percent), or -1.
qsizetype FirstFieldCode(const QString& exec) {
    // A '%' in the last position has no code letter and is not reported.
    for (qsizetype i = 0; i + 1 < exec.size(); ++i) {
        if (exec[i] != u'%') continue;
        if (exec[i + 1] == u'%') {
            // Skipping the second '%' keeps "%%u" from being read as the code %u.
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QStringList SplitExec(const QString& command) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character literally; a backslash at the
            // very end is kept as is.
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < command.size()) {
                current += command[++i];
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (c == u' ' || c == u'\t') {
            // Runs of blanks make no empty arguments, but a pair of quotes does, since the opening
            // quote sets inArgument.
            if (inArgument) arguments << current;
            current.clear();
            inArgument = false;
        } else {
            // Outside quotes, "%%" becomes one '%'.
            current +=
                (c == u'%' && i + 1 < command.size() && command[i + 1] == u'%') ? command[++i] : c;
            inArgument = true;
        }
    }
    if (inArgument) arguments << current;
    return arguments;
}

}  // namespace

std::optional<QString> DesktopEntryExec(const QString& desktopFileText) {
    bool inEntryGroup = false;
    for (const QString& rawLine : desktopFileText.split(u'\n')) {
        // Trimming also drops a trailing CR, so files with CR LF line ends read the same.
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            inEntryGroup = (line == QLatin1String("[Desktop Entry]"));
            continue;
        }
        if (!inEntryGroup) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Exec")) continue;
        // The first Exec key of the group wins; an empty value gives an empty string, not nullopt.
        return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

QStringList HandlerArguments(const QString& exec, const QString& address) {
    QString command = exec;
    const qsizetype code = FirstFieldCode(command);
    if (code >= 0) {
        // Example: for firefox "%u" the cut falls at the quote, leaving firefox and then the
        // address; for browser --new-window %U it leaves browser and --new-window.
        const bool quotedCode = code > 0 && command[code - 1] == u'"';
        command.truncate(quotedCode ? code - 1 : code);
    }
    QStringList arguments = SplitExec(command);
    // With nothing before the field code there is no program to run, so no address is added.
    if (arguments.isEmpty()) return arguments;
    arguments << address;
    return arguments;
}

}  // namespace kelvex
