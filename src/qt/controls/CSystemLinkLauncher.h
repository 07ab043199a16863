#pragma once

#include "qt/controls/ILinkLauncher.h"

namespace kelvex {

// Opens addresses with Qt's desktop services and, failing that, with the handler that
// xdg-mime names for http addresses.
class CSystemLinkLauncher : public ILinkLauncher {
public:
    bool OpenWithDesktop(const QString& address) override;
    std::optional<QString> WebHandlerCommand() override;
    int Start(const QStringList& arguments) override;

    // The one launcher of the program.
    static CSystemLinkLauncher& Instance();
};

}  // namespace kelvex
