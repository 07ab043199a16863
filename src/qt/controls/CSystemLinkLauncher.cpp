/*
 * Implements ILinkLauncher for the desktop: Qt's URL opener first, then a lookup of the default
 * http handler through xdg-mime and its desktop file, and a detached start of the chosen program
 * with checks that map failures to launcher codes.
 */
#include "qt/controls/CSystemLinkLauncher.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "qt/controls/DesktopExec.h"

namespace kelvex {

namespace {

constexpr int kQueryTimeoutMs = 5000;

}  // namespace

CSystemLinkLauncher& CSystemLinkLauncher::Instance() {
    // Created on the first call and shared by every label that keeps the default services.
    static CSystemLinkLauncher launcher;
    return launcher;
}

bool CSystemLinkLauncher::OpenWithDesktop(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

std::optional<QString> CSystemLinkLauncher::WebHandlerCommand() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/http")});
    // A hang of up to 5 seconds, a crash or a non-zero exit all mean no handler.
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return std::nullopt;
    }
    const QString desktopId = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (desktopId.isEmpty()) return std::nullopt;
    // xdg-mime prints a desktop file id, which is looked up in the standard application
    // directories.
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return DesktopEntryExec(QString::fromUtf8(file.readAll()));
}

int CSystemLinkLauncher::Start(const QStringList& arguments) {
    if (arguments.isEmpty()) return kLaunchFileNotFound;
    const QString& command = arguments.front();
    // A command containing a slash is taken as a path; a bare name is searched for on PATH.
    const QString program =
        command.contains(u'/') ? command : QStandardPaths::findExecutable(command);
    const QFileInfo info(program);
    if (program.isEmpty() || !info.exists()) return kLaunchFileNotFound;
    if (!info.isExecutable()) return kLaunchAccessDenied;
    // startDetached runs without a shell, so each list element reaches the program as one
    // argument.
    if (!QProcess::startDetached(program, arguments.mid(1))) return kLaunchFileNotFound;
    return kLaunchSucceeded;
}

}  // namespace kelvex
