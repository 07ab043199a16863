/*
 * Decides whether a window could open now from DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, then
 * probes the chosen server. X11 is probed with an xcb connection, and Wayland by connecting to the
 * compositor's Unix socket. A named platform other than xcb or wayland counts as reachable without
 * any probe.
 */
#include "platform/process/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/files/FileDescriptor.h"

namespace kelvex {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Connects and introduces itself as a client would, authorisation included.
bool XServerAnswers() {
    // A null name makes xcb read DISPLAY itself. xcb_connect hands back a connection object even
    // when it fails, so the error is read from that object, which is then disconnected in either
    // case.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The compositor's socket: WAYLAND_DISPLAY itself when absolute, else under XDG_RUNTIME_DIR.
bool WaylandAnswers(const std::string& display) {
    const std::string folder = Variable("XDG_RUNTIME_DIR");
    // front() needs a non-empty name, and every caller checks that first. A relative name with no
    // XDG_RUNTIME_DIR has no socket to reach.
    if (display.front() != '/' && folder.empty()) return false;
    const std::string path = display.front() == '/' ? display : folder + "/" + display;
    sockaddr_un address{};
    // sun_path must hold the path and its terminating zero, so a path that long cannot be
    // addressed.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return socket.IsOpen() && ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address),
                                        sizeof address) == 0;
}

}  // namespace

Display FindDisplay() {
    const std::string x11 = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    const std::string platform = Variable("QT_QPA_PLATFORM");
    // Only the text before the first colon names the platform, so "xcb:opts" gives "xcb". With no
    // colon, find gives npos and the whole value is kept.
    const std::string_view chosen = std::string_view(platform).substr(0, platform.find(':'));
    if (!platform.empty() && chosen != "xcb" && chosen != "wayland") return {platform, true};
    if (chosen == "xcb") return {x11, !x11.empty() && XServerAnswers()};
    if (chosen == "wayland") return {wayland, !wayland.empty() && WaylandAnswers(wayland)};
    // Without a platform named, X11 serves where its server answers, else Wayland.
    const bool reachable =
        (!x11.empty() && XServerAnswers()) || (!wayland.empty() && WaylandAnswers(wayland));
    // DISPLAY is reported whenever it is set, even if only Wayland answered.
    return {x11.empty() ? wayland : x11, reachable};
}

}  // namespace kelvex
