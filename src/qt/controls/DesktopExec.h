#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvex {

// The value of the "Exec" key in the [Desktop Entry] group of a desktop file's text.
std::optional<QString> DesktopEntryExec(const QString& desktopFileText);

// The argument vector that opens `address` with the handler command `exec`: the command is
// cut at its first field code (at the opening quote when the code is quoted), split into
// arguments by the desktop-entry quoting rules, and the address appended as one argument of
// its own, so that no address can ever add arguments or commands.
QStringList HandlerArguments(const QString& exec, const QString& address);

}  // namespace kelvex
