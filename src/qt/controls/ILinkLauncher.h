#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvex {

// Launcher codes in the numbering of the link label's error table: above 32 means opened.
inline constexpr int kLaunchSucceeded = 33;
inline constexpr int kLaunchFileNotFound = 2;
inline constexpr int kLaunchAccessDenied = 5;
inline constexpr int kLaunchNoAssociation = 31;

inline constexpr bool LaunchSucceeded(int code) { return code > 32; }

// What opening a web address needs from the desktop. The link label goes through it so that
// tests can make every step fail.
class ILinkLauncher {
public:
    virtual ~ILinkLauncher() = default;
    // Hands the address to the desktop's own opener; true when it took it.
    virtual bool OpenWithDesktop(const QString& address) = 0;
    // The command line ("Exec" value) of the desktop's default handler for web addresses.
    virtual std::optional<QString> WebHandlerCommand() = 0;
    // Starts the program arguments[0] with the rest as its arguments, without a shell.
    virtual int Start(const QStringList& arguments) = 0;
};

}  // namespace kelvex
